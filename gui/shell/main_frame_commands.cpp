// Command routing of the main window: which command runs what, which ones are enabled for
// the active window, and the shortcuts the child windows must leave to the menus.
#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "core/model/model_tables.h"
#include "gui/channels/channel_function_dialogs.h"
#include "gui/channels/channel_target.h"
#include "gui/link/link_commands.h"
#include "gui/print/print_runner.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/mdi_placement.h"

namespace zid::gui {

// Only commands with a handler here, an editor window or a channel function do anything;
// every other one stays disabled until it is built.
void CMainFrame::buildHandlers() {
    using namespace cmd;
    handlers_ = {
        {kNew, [this] { fileNew(); }},
        {kOpen, [this] { fileOpen(); }},
        {kSave, [this] { fileSave(); }},
        {kSaveAs, [this] { fileSaveAs(); }},
        {kExit, [this] { close(); }},
        {kRead, [this] { readFromRadio(); }},
        {kWrite, [this] { writeToRadio(); }},
        {kModelInformation, [this] { modelInformation(); }},
        {kComPort, [this] { communicationPort(); }},
        {kTreeView, [this] { showTree(); }},
        {kToolBar, [this] { toolBar_->setVisible(action(kToolBar)->isChecked()); }},
        {kStatusBar, [this] { statusBar()->setVisible(action(kStatusBar)->isChecked()); }},
        {kCascade, [this] { cascadeWindows(*mdi_); }},
        {kTileHorizontal, [this] { tile(Qt::Vertical); }},
        {kTileVertical, [this] { tile(Qt::Horizontal); }},
        {kArrangeIcons, [this] { arrangeIcons(); }},
        {kCloseAll, [this] { closeAllWindows(); }},
        {kHelpTopics, [this] { showHelp(0); }},
        {kAbout, [this] { about(); }},
        {kTestMode, [this] { runLinkCommandAndRenew(kTestMode); }},
        {kMemoryMap, [this] { runLinkCommandAndRenew(kMemoryMap); }},
        {kPrint, [this] { printing_->print(); }},
        {kPrintPreview, [this] { printing_->previewEverything(); }},
    };
}

// The memory map may have changed the configuration: the title and views follow.
void CMainFrame::runLinkCommandAndRenew(int command) {
    if (runLinkCommand(context_, this, command)) renewState();
}

bool CMainFrame::commandBuilt(int command) const {
    if (handlers_.count(command) || isChannelFunction(command)) return true;
    const EditorKind* kind = registry_.find(command);
    return kind && kind->factory;
}

ChannelTarget* CMainFrame::activeChannelTarget() const {
    // The current window stays current while a dialog or another program has the focus.
    QMdiSubWindow* window = mdi_->currentSubWindow();
    return window ? dynamic_cast<ChannelTarget*>(window->widget()) : nullptr;
}

void CMainFrame::updateCommandStates() {
    const bool secondBand = hasSecondBand(context_.image);
    const ChannelTarget* target = activeChannelTarget();
    for (auto& [command, a] : actions_) {
        bool enabled = commandBuilt(command);
        if (isChannelFunction(command))
            enabled = channelFunctionOffered(context_, target, command);
        else if (const EditorKind* kind = registry_.find(command); kind && kind->secondBandOnly)
            enabled = enabled && secondBand;
        else if (command == cmd::kTestMode)
            enabled = enabled && !secondBand;
        a->setEnabled(enabled);
    }
}

void CMainFrame::runCommand(int command) {
    updateCommandStates();   // the state may have changed since the menu was drawn
    history_->checkpoint();  // the edits before the command are a step of their own
    const QAction* a = action(command);
    if (a && !a->isEnabled()) return;
    if (isChannelFunction(command)) {
        runChannelCommand(command);
    } else if (registry_.find(command)) {
        openEditor(command);
    } else if (const auto it = handlers_.find(command); it != handlers_.end()) {
        it->second();
    }
    history_->checkpoint();  // a command's edit is one step
    updateCommandStates();
}

void CMainFrame::runChannelCommand(int command) {
    ChannelTarget* target = activeChannelTarget();
    if (!channelFunctionOffered(context_, target, command)) return;
    if (command != cmd::kChannelEdit && command != cmd::kGroupEdit) {
        runChannelFunction(context_, this, target, command);
        return;
    }
    // The edit windows open on the group and channel of the window they were asked from.
    target->commitEdit();
    const int g = target->group(), c = target->channel();
    QMdiSubWindow* window = openEditor(command);
    auto* opened = window ? dynamic_cast<ChannelTarget*>(window->widget()) : nullptr;
    if (opened && opened != target) opened->showChannel(g, std::max(c, 0));
}

// A child window's own keys (Ctrl+W closes it on some platforms) would make the menu's
// shortcut ambiguous, and then neither works: the menu's, from the language file, win. The
// keys the child keeps (Ctrl+F4) act only in that child, not in every open one at once; its
// system menu lists them with the main window's Ctrl+F6 and Ctrl+Shift+F6.
void CMainFrame::yieldShortcuts(QMdiSubWindow* window) {
    QList<QKeySequence> taken;
    for (const auto& [command, a] : actions_) taken += a->shortcuts();
    for (QAction* a : windowKeys_) taken += a->shortcuts();
    QMenu* menu = window->systemMenu();
    // Ctrl+F4 closes the window on every desktop, not only where the platform's close key is it.
    if (menu)
        for (QAction* a : menu->actions())
            if (a->text() == QCoreApplication::translate("QMdiSubWindow", "&Close") &&
                !a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)))
                a->setShortcuts(a->shortcuts() << QKeySequence(Qt::CTRL | Qt::Key_F4));
    QList<QAction*> own = window->findChildren<QAction*>();
    if (menu) own += menu->actions();
    for (QAction* a : own) {
        if (windowKeys_.contains(a) || a->isSeparator()) continue;
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A menu action's keys work only for the widgets it is added to: the window too.
        if (!window->actions().contains(a)) window->addAction(a);
        QList<QKeySequence> kept;
        for (const QKeySequence& key : a->shortcuts())
            if (!taken.contains(key)) kept << key;
        if (kept.size() != a->shortcuts().size()) a->setShortcuts(kept);
    }
    if (menu && !menu->actions().contains(windowKeys_.front())) {
        menu->addSeparator();
        menu->addActions(windowKeys_);
    }
}

}  // namespace zid::gui
