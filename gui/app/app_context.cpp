/*
 * Looks up a numbered text and converts it to a QString.
 */
#include "app/app_context.h"

#include "app/prompts.h"
#include "app/qt_text.h"

namespace zid::gui {

QString AppContext::text(int n) const {
    return toQString(texts.text(n));
}

}  // namespace zid::gui
