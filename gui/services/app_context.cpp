#include "gui/services/app_context.h"

#include "gui/services/prompts.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

QString AppContext::text(int n) const {
    // Language files are UTF-8 whatever the system's own encoding.
    const std::string_view t = texts.text(n);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString AppContext::text(int n, const std::vector<TextArg>& args) const {
    return QString::fromStdString(formatText(texts.text(n), args));
}

}  // namespace zid::gui
