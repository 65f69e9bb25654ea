#pragma once
// The editor windows: one kind per command, at most one window of each kind.
#include <QString>
#include <functional>
#include <vector>

#include "core/features/editor_list.h"

class QWidget;

namespace zid::gui {

struct AppContext;

// An entry of the editor list and the way its window is made.
struct EditorKind {
    int command;      // menu command that opens the window
    int menuText;     // language text of the Edit menu entry
    int captionText;  // language text of the window caption and tree label
    bool separatorBefore = false;
    bool secondBandOnly = false;
    bool inEditMenu = true;
    // Makes the window's widget; none yet for kinds whose editor is not built.
    std::function<QWidget*(AppContext&)> factory;
};

// The editor list as it stands when the registry is made, in its order.
class EditorRegistry {
  public:
    EditorRegistry();
    const std::vector<EditorKind>& kinds() const { return kinds_; }
    const EditorKind* find(int command) const;
    void setFactory(int command, std::function<QWidget*(AppContext&)> factory);

  private:
    std::vector<EditorKind> kinds_;
};

namespace cmd {
inline constexpr int kNew = 200, kOpen = 201, kSave = 202, kSaveAs = 203, kExit = 207;
inline constexpr int kPrint = 32794, kPrintPreview = 57609;
inline constexpr int kModelInformation = 32771;
// The editors' commands are those of the editor list.
using namespace zid::command;
inline constexpr int kRead = 40060, kWrite = 40061, kTestMode = 40064, kMemoryMap = 40006;
inline constexpr int kComPort = 40011, kTreeView = 40008, kToolBar = 59392, kStatusBar = 59393;
inline constexpr int kCascade = 57650, kTileHorizontal = 57651, kTileVertical = 57652,
                     kArrangeIcons = 57649;
inline constexpr int kCloseAll = 40012;
inline constexpr int kHelpTopics = 40069, kAbout = 40096;
// Channel Function menu.
inline constexpr int kChannelCopy = 32798, kFrequencyCopy = 32799, kToneCopy = 32800,
                     kGroupJump = 32801;
inline constexpr int kGroupCopy = 32802, kChannelInsert = 32804, kChannelDelete = 32805;
inline constexpr int kGroupUp = 32808, kGroupDown = 32809;
}  // namespace cmd

}  // namespace zid::gui
