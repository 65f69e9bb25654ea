#pragma once
// The Print button of test mode: the adjustment values on one page.
class QWidget;

namespace zid {
class TestModeSession;
}

namespace zid::gui {

struct AppContext;

// Reads the adjustment values again, then prints them after the printer dialog.
void printTestModeData(AppContext& context, TestModeSession& session, QWidget* parent);

}  // namespace zid::gui
