#pragma once
// The main window's Test Mode and Memory Map commands.
class QWidget;

namespace zid::gui {

struct AppContext;

// Runs the command when it is one of these; false for any other command.
bool runLinkCommand(AppContext& context, QWidget* parent, int command);

}  // namespace zid::gui
