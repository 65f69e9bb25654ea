#pragma once
// The Channel Function menu's commands and their small dialogs.
#include "gui/channels/channel_target.h"
#include "gui/services/app_context.h"

class QWidget;

namespace zid::gui {

// Whether a command is one of the Channel Function menu's (Group Edit and Channel Edit too).
bool isChannelFunction(int command);
// Whether a Channel Function command is offered on the group and channel of `target`, the
// active channel window (none: nothing is offered).
bool channelFunctionOffered(const AppContext& context, const ChannelTarget* target, int command);
// Runs a Channel Function command (but Group Edit and Channel Edit, which open windows) on
// the group and channel of `target`; true when it was one of them.
bool runChannelFunction(AppContext& context, QWidget* parent, ChannelTarget* target, int command);

}  // namespace zid::gui
