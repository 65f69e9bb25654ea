#pragma once
#include <QString>

namespace zid::gui {

class CMainFrame;

// Renders the main window and every dialog and window of the program into dir/NAME.png.
int renderScreenshots(CMainFrame& frame, const QString& dir);

}  // namespace zid::gui
