/*
 * Builds the table of editor window kinds. Each kind ties a command to its menu and caption text
 * numbers, a second-band-only flag, another flag, and a factory that setFactory fills in later.
 * Entries with command 0 are placeholders that find never returns. The two editors appended last
 * clear the fourth flag.
 */
#include "app/editor_registry.h"

namespace zid::gui {

namespace {
// Every kind built here has the fifth flag set and no factory.
EditorKind kind(int command, int menuText, int captionText, bool secondBandOnly = false) {
    return EditorKind{command, menuText, captionText, secondBandOnly, true, {}};
}
}  // namespace

EditorRegistry::EditorRegistry() {
    using namespace cmd;
    kinds_ = {
        kind(kChannelInformation, 56, 256),
        kind(0, 0, 0),
        kind(kOptionalFeatures, 44, 245),
        kind(kKeyAssignment, 43, 244),
        kind(kScanInformation, 45, 246),
        kind(0, 0, 0),
        kind(kTwoTone, 47, 248),
        kind(kDtmf, 46, 247),
        kind(kZendral, 48, 249),
        kind(0, 0, 0),
        kind(kEmergency, 52, 252),
        kind(kOst, 51, 251),
        kind(0, 0, 0),
        kind(kFunctionPort, 53, 253),
        kind(kRemoteList, 54, 254),
        kind(kRepeaterList, 55, 255, true),
        kind(0, 0, 0),
        kind(kTestFrequency, 49, 250),
        kind(kEmbeddedMessage, 50, 167),
    };
    // Opened from the channel windows, not from the Edit menu.
    kinds_.push_back(EditorKind{kChannelEdit, 22, 22, false, false, {}});
    kinds_.push_back(EditorKind{kGroupEdit, 21, 21, false, false, {}});
}

const EditorKind* EditorRegistry::find(int command) const {
    // The command != 0 test keeps a lookup of 0 from matching the placeholders.
    for (const EditorKind& kind : kinds_)
        if (kind.command == command && command != 0) return &kind;
    return nullptr;
}

void EditorRegistry::setFactory(int command, std::function<QWidget*(AppContext&)> factory) {
    // Sets the factory on every kind with this command. An unknown command changes nothing, and
    // command 0 would reach all placeholders.
    for (EditorKind& kind : kinds_)
        if (kind.command == command) kind.factory = std::move(factory);
}

}  // namespace zid::gui
