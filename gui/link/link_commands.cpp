/*
 * Maps a main-window command number to the Memory Map or Test Mode flow, and tells the caller
 * whether the number was one handled here.
 */
#include "gui/link/link_commands.h"

#include "gui/link/memory_map_dialog.h"
#include "gui/link/test_mode_dialog.h"
#include "gui/services/editor_registry.h"

namespace zid::gui {

bool runLinkCommand(AppContext& context, QWidget* parent, int command) {
    switch (command) {
        case cmd::kMemoryMap:
            showMemoryMap(context, parent);
            return true;
        case cmd::kTestMode:
            runTestMode(context, parent);
            return true;
        default:
            return false;
    }
}

}  // namespace zid::gui
