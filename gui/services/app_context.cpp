#include "gui/services/app_context.h"

#include "gui/services/prompts.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

QString AppContext::text(int n) const {
    return toQString(texts.text(n));
}

}  // namespace zid::gui
