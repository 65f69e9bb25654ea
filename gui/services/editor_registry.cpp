/*
 * Copies the editor list into editor kinds when the registry is made. Factories are attached later
 * by command, and lookups scan the kinds in list order.
 */
#include "gui/services/editor_registry.h"

namespace zid::gui {

EditorRegistry::EditorRegistry() {
    // Every kind starts with an empty factory until setFactory gives it one.
    for (const EditorEntry& entry : editorList())
        kinds_.push_back(EditorKind{entry.command,
                                    entry.menuText,
                                    entry.captionText,
                                    entry.separatorBefore,
                                    entry.secondBandOnly,
                                    entry.inEditMenu,
                                    {}});
}

const EditorKind* EditorRegistry::find(int command) const {
    // A command of 0 never matches, and with duplicate commands the first kind wins.
    for (const EditorKind& kind : kinds_)
        if (kind.command == command && command != 0) return &kind;
    return nullptr;
}

void EditorRegistry::setFactory(int command, std::function<QWidget*(AppContext&)> factory) {
    // Sets every kind with that command; an unknown command changes nothing.
    for (EditorKind& kind : kinds_)
        if (kind.command == command) kind.factory = std::move(factory);
}

}  // namespace zid::gui
