#pragma once
// A window that shows channels keeps its own group and channel; the Channel Function
// commands work on those of the active window, never on another window's.
#include <functional>

namespace zid::gui {

class ChannelTarget {
  public:
    virtual ~ChannelTarget() = default;
    virtual int group() const = 0;
    // The channel index, or -1 in a window that shows a whole group.
    virtual int channel() const = 0;
    virtual void showGroup(int g) = 0;
    // Shows channel c of group g (a group window shows the group).
    virtual void showChannel(int g, int c) = 0;
    // Closes an open cell editor, keeping what was typed.
    virtual void commitEdit() {}

    // Told whenever the group or channel shown changes.
    std::function<void()> selectionChanged;

  protected:
    void announceSelection() {
        if (selectionChanged) selectionChanged();
    }
};

}  // namespace zid::gui
