#pragma once
// The Channel Function menu's commands and their small dialogs.
#include "app/app_context.h"

class QWidget;

namespace zid::gui {

// Runs a Channel Function command on the current group and channel; true when it was one.
bool runChannelFunction(AppContext& context, QWidget* parent, int command);
// Whether a Channel Function command is offered for the current group and channel.
bool channelFunctionOffered(const AppContext& context, int command);

}  // namespace zid::gui
