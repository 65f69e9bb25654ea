#include "link/link_commands.h"

#include "app/editor_registry.h"
#include "link/memory_map_dialog.h"
#include "link/test_mode_dialog.h"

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
