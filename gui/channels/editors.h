#pragma once
#include "gui/services/editor_registry.h"

namespace zid::gui {

// Puts the channel windows into the registry.
void registerChannelEditors(EditorRegistry& registry);

}  // namespace zid::gui
