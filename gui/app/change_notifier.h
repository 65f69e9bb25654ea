#pragma once
// Tells the open windows that the configuration changed under them.
#include <QObject>

namespace zid::gui {

class ChangeNotifier : public QObject {
    Q_OBJECT
  signals:
    // Channel data, groups or references changed (the windows showing them refresh).
    void channelsChanged();
    // The whole image was replaced or re-derived.
    void imageReplaced();
    // A command moved the channel windows to another group.
    void groupSelected(int group);
};

}  // namespace zid::gui
