/*
 * Gives the context's language texts as Qt strings, either plain or with their conversions filled
 * in from arguments.
 */
#include "gui/services/app_context.h"

#include "gui/services/prompts.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

QString AppContext::text(int n) const {
    return languageText(texts, n);
}

QString AppContext::text(int n, const std::vector<TextArg>& args) const {
    return QString::fromStdString(formatText(texts.text(n), args));
}

}  // namespace zid::gui
