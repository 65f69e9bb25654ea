#include "app/app_context.h"

#include "app/prompts.h"

namespace zid::gui {

QString AppContext::text(int n) const {
    const std::string_view t = texts.text(n);
    return QString::fromLocal8Bit(t.data(), static_cast<qsizetype>(t.size()));
}

}  // namespace zid::gui
