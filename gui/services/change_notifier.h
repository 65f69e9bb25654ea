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
};

}  // namespace zid::gui
