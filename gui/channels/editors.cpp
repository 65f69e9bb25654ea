/*
 * Fills the editor registry with a factory for each channel window and each feature window, keyed
 * by command. A factory builds the window on the given AppContext when its command is chosen. Four
 * factories are fixed, and the rest come from featureViews(), one CFeatureView per table.
 */
#include "gui/channels/editors.h"

#include "gui/channels/ch_edit_view.h"
#include "gui/channels/ch_info_view.h"
#include "gui/channels/gr_edit_view.h"
#include "gui/features/feature_view.h"
#include "gui/features/key_view.h"

namespace zid::gui {

void registerChannelEditors(EditorRegistry& registry) {
    registry.setFactory(cmd::kChannelInformation,
                        [](AppContext& context) { return new CChInfoView(context); });
    registry.setFactory(cmd::kChannelEdit,
                        [](AppContext& context) { return new CChEditView(context); });
    registry.setFactory(cmd::kGroupEdit,
                        [](AppContext& context) { return new CGrEditView(context); });
    registry.setFactory(cmd::kKeyAssignment,
                        [](AppContext& context) { return new CKeyView(context); });
    // Every feature editor whose tables exist.
    for (const FeatureViewTable& table : featureViews())
        registry.setFactory(table.command, [&table](AppContext& context) {
            return new CFeatureView(context, table);
        });
}

}  // namespace zid::gui
