#pragma once
// Every editor window in one list: the command that opens it, its texts and help page, its
// place in the Edit menu and the tree and what it prints; each is drawn among the
// screenshots. The menu, the tree, the print selection, the Print Out List, the screenshots
// and zid-cli all read this list, so an editor is added here and nowhere else.
#include <optional>
#include <vector>

namespace zid {

struct FeatureViewTable;

// The commands that open the editors.
namespace command {
inline constexpr int kChannelInformation = 32773, kOptionalFeatures = 32774, kKeyAssignment = 32776,
                     kScanInformation = 32812, kTwoTone = 32780, kDtmf = 32779, kZendral = 32791,
                     kEmergency = 32781, kOst = 32789, kFunctionPort = 32784, kRemoteList = 32785,
                     kRepeaterList = 32786, kTestFrequency = 32787, kEmbeddedMessage = 32788;
inline constexpr int kGroupEdit = 32806, kChannelEdit = 32807;
}  // namespace command

// What an editor contributes to the print-out: a box in the Print Out List and the pages of
// one kind (none for the areas printed in the header).
struct EditorPrintArea {
    unsigned bit;      // its bit in the print selection
    int checkBoxId;    // control id of its box in the Print Out List
    int labelText;     // language text of the box and of the area's caption on paper
    int pageKind;      // order of its pages in the print-out
    const char* name;  // how the terminal names it
};

struct EditorEntry {
    int command;      // menu command that opens the window
    int menuText;     // language text of the Edit menu entry
    int captionText;  // language text of the window caption and tree label
    int help;         // help context of the window
    std::optional<EditorPrintArea> print = std::nullopt;  // none: it prints nothing of its own
    bool printsNone = false;       // says so, where print is empty on purpose
    bool separatorBefore = false;  // a separator above it in the Edit menu
    bool secondBandOnly = false;
    bool inEditMenu = true;  // false: opened from other windows, not from the Edit menu
    FeatureViewTable (*table)() = nullptr;  // its table, for the editors shown as a form
};

// In screenshot order; the Edit menu and the tree show the entries that are in the menu.
const std::vector<EditorEntry>& editorList();
const EditorEntry* editorEntry(int command);

// An editor added to the end of the list while the object lives (tests of the list).
class ScopedEditorEntry {
  public:
    explicit ScopedEditorEntry(EditorEntry entry);
    ~ScopedEditorEntry();
    ScopedEditorEntry(const ScopedEditorEntry&) = delete;
    ScopedEditorEntry& operator=(const ScopedEditorEntry&) = delete;

  private:
    int command_;
};

}  // namespace zid
