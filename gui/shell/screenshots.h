#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace zid::gui {

class CMainFrame;

// Each window as it is shown, with the name of its picture.
using ShownWindow = std::function<void(QWidget& window, const QString& name)>;

// Renders the main window and every dialog and window of the program into dir/NAME.png;
// `shown`, when given, sees each window as it is drawn (the checks of a language's words).
int renderScreenshots(CMainFrame& frame, const QString& dir, const ShownWindow& shown = {});

}  // namespace zid::gui
