#include "channels/editors.h"

#include "channels/ch_info_view.h"

namespace zid::gui {

void registerChannelEditors(EditorRegistry& registry) {
    registry.setFactory(cmd::kChannelInformation, [](AppContext& context) { return new CChInfoView(context); });
}

}  // namespace zid::gui
