/*
 * Builds the program's MDI main window and runs its life: the constructor connects the shared
 * AppContext (texts, change notifier, prompts, settings store) and the undo history to the frame's
 * slots, then builds handlers, actions, window keys, menus, toolbar and status bar in that order.
 * Each QAction triggers runCommand with its command number, which opens an editor window, runs a
 * channel function or calls a handler. Open editors are kept in editors_ by command, so asking
 * again activates the open window instead of making a second one. The floating tree navigator is
 * kept off new windows' title bars, and closing asks to quit and to save before the placement is
 * stored and all windows close.
 */
#include "gui/shell/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include "core/link/serial_system.h"
#include "core/model/model_tables.h"
#include "gui/channels/channel_function_dialogs.h"
#include "gui/channels/channel_target.h"
#include "gui/link/fleet_dialog.h"
#include "gui/print/print_runner.h"
#include "gui/services/help_window.h"
#include "gui/services/mnemonics.h"
#include "gui/services/prompts.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/app_icons.h"
#include "gui/shell/focus_keeper.h"
#include "gui/shell/mdi_placement.h"
#include "gui/shell/records_dialogs.h"
#include "gui/shell/startup.h"
#include "gui/shell/tree_navigator.h"

namespace zid::gui {

namespace {

// Pairs a command number with the number of its label in the language texts, which context_.text()
// looks up.
struct CommandText {
    int command;
    int text;
};

// Every command with a menu entry, and the language text of its label.
constexpr CommandText kCommands[] = {
    {cmd::kNew, 31},          {cmd::kOpen, 32},
    {cmd::kSave, 33},         {cmd::kSaveAs, 34},
    {cmd::kPrint, 35},        {cmd::kPrintPreview, 36},
    {cmd::kExit, 38},         {cmd::kModelInformation, 40},
    {cmd::kRead, 60},         {cmd::kWrite, 61},
    {cmd::kTestMode, 62},     {cmd::kMemoryMap, 63},
    {cmd::kComPort, 67},      {cmd::kTreeView, 69},
    {cmd::kToolBar, 70},      {cmd::kStatusBar, 71},
    {cmd::kCascade, 73},      {cmd::kTileHorizontal, 74},
    {cmd::kTileVertical, 75}, {cmd::kArrangeIcons, 76},
    {cmd::kCloseAll, 77},     {cmd::kHelpTopics, 79},
    {cmd::kAbout, 80},
};

}  // namespace

// The build order matters: the undo history must exist before buildActions sets its icons, actions
// must exist before the menus and toolbar fetch them through action(), and portPane_ from
// buildStatusBar must exist before renewState writes to it.
CMainFrame::CMainFrame(AppContext& context, EditorRegistry& registry)
    : context_(context), registry_(registry) {
    setObjectName("CMainFrame");
    // The help window reads the language texts through this pointer, and the destructor sets it
    // back to null.
    HelpWindow::useTexts(&context_.texts);
    new FocusKeeper(this);
    // Lets code that holds only the context run a menu command through this frame, with the same
    // enable check and undo checkpoints as a menu choice.
    context_.runCommand = [this](int command) { runCommand(command); };
    setAcceptDrops(true);
    setWindowIcon(programIcon());
    // Edits are committed when the focus moves; the marker follows at once.
    connect(qApp, &QApplication::focusChanged, this, [this] { updateModifiedMarker(); });
    // The notifier's channelsChanged signal is connected twice: here for the unsaved marker, and
    // after the build for the command states.
    connect(context_.notifier.get(), &ChangeNotifier::channelsChanged, this,
            &CMainFrame::updateModifiedMarker);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    // A window that reaches beyond the area (a tiled form at its minimum size) scrolls.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // Created before buildActions, which sets icons on its undo and redo actions.
    history_ = new UndoHistory(context_, this);
    connect(history_, &UndoHistory::restored, this, &CMainFrame::afterUndo);
    // When the undo stack reaches or leaves its clean state, the title's marker follows.
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, &CMainFrame::updateModifiedMarker);
    printing_ = new PrintRunner(context_, this);
    buildHandlers();
    buildActions();
    buildWindowKeys();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // The signal also fires with null when no window is active; only a real window has its
    // shortcuts trimmed, but the command states are renewed either way.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window) yieldShortcuts(window);
        updateCommandStates();
    });
    connect(context_.notifier.get(), &ChangeNotifier::channelsChanged, this,
            &CMainFrame::updateCommandStates);
    renewState();
    // Only a starting size; main() applies the stored placement afterwards.
    resize(1024, 700);
}

CMainFrame::~CMainFrame() {
    // The windows go after this object's members; nothing of theirs may call back.
    mdi_->disconnect(this);
    context_.notifier->disconnect(this);
    qApp->disconnect(this);  // focus moves while the children are destroyed
    history_->detach();
    HelpWindow::useTexts(nullptr);
    // The editors' selectionChanged callbacks capture this frame, so they are cleared before the
    // windows outlive the members they would call into.
    for (QMdiSubWindow* window : mdi_->subWindowList())
        if (auto* target = dynamic_cast<ChannelTarget*>(window->widget()))
            target->selectionChanged = nullptr;
}

// Null for a command with no action; buildActions dereferences the result directly, so those
// commands must be listed in kCommands.
QAction* CMainFrame::action(int command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::buildActions() {
    auto add = [&](int command, const QString& label) {
        QString text = label;
        QKeySequence shortcut;
        // "&New\tCtrl+N": the part after the tab is the key.
        const qsizetype tab = text.indexOf('\t');
        // A label without a tab is used whole and gets no shortcut.
        if (tab >= 0) {
            shortcut = QKeySequence(text.mid(tab + 1));
            text = text.left(tab);
        }
        auto* a = new QAction(text, this);
        // The command number as text names the action, so it can be found by that number.
        a->setObjectName(QString::number(command));
        if (!shortcut.isEmpty()) a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        // A command added twice keeps only the later action in the map.
        actions_[command] = a;
        return a;
    };
    for (const CommandText& c : kCommands) add(c.command, context_.text(c.text));
    const CommandText functions[] = {
        {cmd::kChannelCopy, 1109},   {cmd::kFrequencyCopy, 1110}, {cmd::kToneCopy, 1111},
        {cmd::kGroupJump, 1112},     {cmd::kGroupCopy, 1113},     {cmd::kChannelInsert, 1114},
        {cmd::kChannelDelete, 1115}, {cmd::kGroupUp, 1116},       {cmd::kGroupDown, 1117}};
    for (const CommandText& c : functions) add(c.command, context_.text(c.text));
    // Editor kinds with command 0 get no action and so no menu entry.
    for (const EditorKind& kind : registry_.kinds())
        if (kind.command != 0) add(kind.command, context_.text(kind.menuText));
    // Both bars start visible, so their toggles start checked; the handlers read isChecked() after
    // the toggle.
    action(cmd::kToolBar)->setCheckable(true);
    action(cmd::kToolBar)->setChecked(true);
    action(cmd::kStatusBar)->setCheckable(true);
    action(cmd::kStatusBar)->setChecked(true);
    action(cmd::kNew)->setIcon(standardIcon(style(), QStyle::SP_FileIcon));
    action(cmd::kOpen)->setIcon(standardIcon(style(), QStyle::SP_DialogOpenButton));
    action(cmd::kSave)->setIcon(standardIcon(style(), QStyle::SP_DialogSaveButton));
    action(cmd::kPrint)->setIcon(printerIcon());
    // Print keeps Ctrl+P whether or not its language text names the key.
    if (action(cmd::kPrint)->shortcut().isEmpty())
        action(cmd::kPrint)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    action(cmd::kRead)->setIcon(standardIcon(style(), QStyle::SP_ArrowDown));
    action(cmd::kWrite)->setIcon(standardIcon(style(), QStyle::SP_ArrowUp));
    action(cmd::kAbout)->setIcon(standardIcon(style(), QStyle::SP_MessageBoxInformation));
    // The desktop theme's undo and redo icons are used where they exist, the style's arrows
    // otherwise.
    history_->undoAction()->setIcon(
        QIcon::fromTheme("edit-undo", standardIcon(style(), QStyle::SP_ArrowBack)));
    history_->redoAction()->setIcon(
        QIcon::fromTheme("edit-redo", standardIcon(style(), QStyle::SP_ArrowForward)));
}

void CMainFrame::buildMenus() {
    QMenuBar* bar = menuBar();
    // Each menu gets its title from the language texts and an object name by which it can be
    // found.
    auto menu = [&](int text, const char* name) {
        QMenu* m = bar->addMenu(context_.text(text));
        m->setObjectName(name);
        return m;
    };
    QMenu* file = menu(30, "menuFile");
    file->addActions(
        {action(cmd::kNew), action(cmd::kOpen), action(cmd::kSave), action(cmd::kSaveAs)});
    file->addSeparator();
    // The chosen backup opens only when a path was picked and askToSaveChanges() did not cancel,
    // so unsaved work is never dropped.
    auto* backups = file->addAction(context_.text(1100), this, [this] {
        const QString path = chooseBackup(this, context_);
        if (!path.isEmpty() && askToSaveChanges()) openPath(path);
    });
    backups->setObjectName("openBackup");
    file->addAction(context_.text(1101), this, [this] { compareWith(this, context_); })
        ->setObjectName("compareWith");
    file->addSeparator();
    auto* exportCsv = file->addAction(context_.text(1102), this, [this] { exportChannels(); });
    exportCsv->setObjectName("exportChannels");
    auto* importCsv = file->addAction(context_.text(1103), this, [this] { importChannels(); });
    importCsv->setObjectName("importChannels");
    file->addSeparator();
    file->addActions({action(cmd::kPrint), action(cmd::kPrintPreview)});
    file->addAction(context_.text(1104), this, [this] { printing_->exportPdf(); })
        ->setObjectName("exportPdf");
    file->addAction(context_.text(1105), this, [this] { printing_->setup(this); })
        ->setObjectName("printSetup");
    file->addSeparator();
    // Refilled each time it is about to show, so it reflects the settings at that moment; it is
    // also filled once now.
    recentMenu_ = file->addMenu(context_.text(1106));
    recentMenu_->setObjectName("menuRecentFiles");
    connect(recentMenu_, &QMenu::aboutToShow, this, &CMainFrame::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    file->addAction(action(cmd::kExit));
    menu(39, "menuModel")->addAction(action(cmd::kModelInformation));
    editMenu_ = menu(42, "menuEdit");
    buildEditMenu();
    // The channel function entries are enabled per the current channel window, so their states are
    // renewed just before the menu shows.
    functionMenu_ = bar->addMenu(context_.text(1108));
    functionMenu_->setObjectName("menuChannelFunction");
    functionMenu_->addActions(
        {action(cmd::kChannelCopy), action(cmd::kFrequencyCopy), action(cmd::kToneCopy)});
    functionMenu_->addSeparator();
    functionMenu_->addActions({action(cmd::kGroupJump), action(cmd::kGroupCopy)});
    functionMenu_->addSeparator();
    functionMenu_->addActions({action(cmd::kChannelInsert), action(cmd::kChannelDelete)});
    functionMenu_->addSeparator();
    // The group and channel edit actions come from the editor registry's kinds, not from the
    // functions table.
    functionMenu_->addActions({action(cmd::kGroupEdit), action(cmd::kChannelEdit),
                               action(cmd::kGroupUp), action(cmd::kGroupDown)});
    connect(functionMenu_, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    QMenu* program = menu(59, "menuProgram");
    program->addActions(
        {action(cmd::kRead), action(cmd::kWrite), action(cmd::kTestMode), action(cmd::kMemoryMap)});
    addFleetWriteEntry(program, context_, this);
    menu(66, "menuSetup")->addAction(action(cmd::kComPort));
    menu(68, "menuView")
        ->addActions({action(cmd::kTreeView), action(cmd::kToolBar), action(cmd::kStatusBar)});
    windowMenu_ = menu(72, "menuWindow");  // the commands, then the open windows
    // Refilled at each show, so the list of open windows is current.
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::fillWindowMenu);
    fillWindowMenu();
    menu(78, "menuHelp")->addActions({action(cmd::kHelpTopics), action(cmd::kAbout)});
    // Mnemonics are given to the menu titles, with the mnemonic characters of texts 13 and 14
    // passed along.
    giveMnemonics(bar, QString(mnemonicOf(context_.text(13))) + mnemonicOf(context_.text(14)));
}

// Rebuilt from scratch on each renewState, because whether second-band-only editors are listed
// depends on the current image.
void CMainFrame::buildEditMenu() {
    editMenu_->clear();
    editMenu_->addActions({history_->undoAction(), history_->redoAction()});
    editMenu_->addSeparator();
    const bool secondBand = hasSecondBand(context_.image);
    for (const EditorKind& kind : registry_.kinds()) {
        if (!kind.inEditMenu) continue;
        // A kind's separator is added even when the kind itself is skipped for a one-band image.
        if (kind.separatorBefore) editMenu_->addSeparator();
        if (!kind.secondBandOnly || secondBand) editMenu_->addAction(action(kind.command));
    }
    // The mnemonics are given again, since the entries change with each rebuild.
    giveMnemonics(editMenu_);
}

void CMainFrame::buildToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("toolBar");
    toolBar_->setMovable(false);
    const CommandText tips[] = {{cmd::kNew, 86},   {cmd::kOpen, 87}, {cmd::kSave, 88},
                                {cmd::kPrint, 89}, {cmd::kRead, 90}, {cmd::kWrite, 91},
                                {cmd::kAbout, 7}};
    // Gives the order New, Open, Save | Undo, Redo | Print | Read, Write | About: at Print, one
    // separator goes before undo and redo and another before Print itself.
    for (const CommandText& t : tips) {
        if (t.command == cmd::kPrint) {
            toolBar_->addSeparator();
            toolBar_->addActions({history_->undoAction(), history_->redoAction()});
        }
        if (t.command == cmd::kPrint || t.command == cmd::kRead || t.command == cmd::kAbout)
            toolBar_->addSeparator();
        toolBar_->addAction(action(t.command));
        // The tooltip is set on the toolbar's button, so the menu entry of the same action is left
        // without it.
        if (QWidget* button = toolBar_->widgetForAction(action(t.command)))
            button->setToolTip(context_.text(t.text));
    }
}

void CMainFrame::buildStatusBar() {
    portPane_ = new QLabel(this);
    portPane_->setObjectName("portPane");
    datePane_ = new QLabel(this);
    datePane_->setObjectName("datePane");
    timePane_ = new QLabel(this);
    timePane_->setObjectName("timePane");
    // The port pane stretches; date and time stay at the right edge.
    statusBar()->addWidget(portPane_, 1);
    statusBar()->addPermanentWidget(datePane_);
    statusBar()->addPermanentWidget(timePane_);
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &CMainFrame::updateClock);
    // Ticks every second; the direct call below fills the panes before the first tick.
    clock_->start(1000);
    updateClock();
}

void CMainFrame::updateClock() {
    // The default QLocale gives the formats of the user's locale settings.
    const QLocale locale;
    datePane_->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    timePane_->setText(locale.toString(QTime::currentTime(), QLocale::LongFormat));
    updateModifiedMarker();  // the tick stands in for idle processing
}

QString CMainFrame::titleText() const {
    // "[*]" right after the caption, wherever the language's title puts it.
    const std::string caption = std::string(kProgramCaption) + "[*]";
    // Text 1121 takes five arguments for two bands and text 1120 four for one, in the order the
    // language text expects.
    const std::string fileLabel = context_.text(96).toStdString();
    const std::string& file = context_.file.fileName;
    if (hasSecondBand(context_.image))
        return context_.text(1121, {caption, modelDescription(context_.image, 0),
                                    modelDescription(context_.image, 1), fileLabel, file});
    return context_.text(1120, {caption, modelDescription(context_.image, 0), fileLabel, file});
}

QString CMainFrame::portPaneText() const {
    // The port as the user chose it: a device path, or "sim".
    const std::string& path = context_.link.devicePath();
    // Without a device path the port shows as a number, e.g. port number 3 gives "COM3".
    if (path.empty()) return QString("COM%1").arg(context_.link.portNumber());
    return QString::fromStdString(path);
}

void CMainFrame::renewState() {
    QString title = titleText();
    if (!title.contains("[*]")) title += " [*]";  // a title without the caption still shows "*"
    setWindowTitle(title);
    updateModifiedMarker();
    portPane_->setText(portPaneText());
    // The edit menu and the enable states depend on the bands, which may have changed with the
    // model.
    buildEditMenu();
    updateCommandStates();
}

QMdiSubWindow* CMainFrame::editorWindow(int command) const {
    const auto it = editors_.find(command);
    // Editor windows delete themselves on close, so their QPointer reads null and a closed editor
    // yields nullptr while its map entry stays.
    return it == editors_.end() ? nullptr : it->second.data();
}

// Once the menu or the tree that opened a window has handed the focus back, the keys go
// to that window, not to the one that had them before.
void CMainFrame::giveKeyboardTo(QMdiSubWindow* window) {
    // Tied to the window, the queued call is dropped if the window is destroyed first, and it
    // gives focus only when the window is still active.
    QTimer::singleShot(0, window, [this, window] {
        if (mdi_->activeSubWindow() == window) focusSubWindow(*window);
    });
}

QMdiSubWindow* CMainFrame::openEditor(int command) {
    const EditorKind* kind = registry_.find(command);
    // Returns null for an unknown command, for a second-band-only editor on a one-band image, for
    // a kind without a factory, and when the factory makes no view.
    if (!kind || (kind->secondBandOnly && !hasSecondBand(context_.image))) return nullptr;
    if (QMdiSubWindow* open = editorWindow(command)) {
        if (open->isMinimized()) open->showNormal();
        mdi_->setActiveSubWindow(open);
        giveKeyboardTo(open);
        return open;
    }
    if (!kind->factory) return nullptr;
    QWidget* view = kind->factory(context_);
    if (!view) return nullptr;
    // Taken before the view is wrapped in a subwindow.
    const QSize wanted = view->size();
    QMdiSubWindow* window = mdi_->addSubWindow(view);
    // A 400x300 view, for instance, gets a 412x336 window.
    window->resize(wanted + QSize(12, 36));  // the view's own size plus the frame
    // Deleted on close, which clears its entry's QPointer in editors_.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QString("editor%1").arg(command));
    window->setWindowTitle(context_.text(kind->captionText));
    yieldShortcuts(window);
    if (auto* target = dynamic_cast<ChannelTarget*>(view))
        target->selectionChanged = [this] { updateCommandStates(); };
    window->setWindowIcon(editorIcon(command));
    editors_[command] = window;
    window->show();
    // Placement runs after show: first inside the area, then clear of the tree.
    fitIntoArea(*window, *mdi_);
    keepClearOfTree(*window);
    mdi_->setActiveSubWindow(window);
    giveKeyboardTo(window);
    return window;
}

// A state put back by undo or redo: another model's windows are opened anew, as after
// Model Information; the others show the state.
void CMainFrame::afterUndo(bool modelChanged) {
    // With another model, the old windows close first, and Channel Information opens only after
    // the title, menus and states are renewed.
    if (modelChanged) closeAllWindows();
    renewState();
    if (modelChanged) openEditor(cmd::kChannelInformation);
}

// The tree floats over the area: a window opening under it moves right of it, so that its
// title bar (and its system menu) stays in reach.
void CMainFrame::keepClearOfTree(QMdiSubWindow& window) {
    if (!tree_ || !tree_->isVisible()) return;
    // The tree is a separate window, so its frame is mapped from screen into viewport coordinates
    // to compare with the child window.
    const QRect tree(mdi_->viewport()->mapFromGlobal(tree_->frameGeometry().topLeft()),
                     tree_->frameGeometry().size());
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const QRect top(window.geometry().topLeft(), QSize(window.width(), titleBar));
    if (!top.intersects(tree)) return;
    // E.g. a tree whose right edge is 199 moves the window to x 200, unless 200 plus the window's
    // minimum width exceeds the viewport width; then it stays where it is.
    const int x = tree.right() + 1;
    if (x + window.minimumSizeHint().width() > mdi_->viewport()->width()) return;
    window.move(x, window.y());
    fitIntoArea(window, *mdi_);
}

void CMainFrame::closeAllWindows() {
    // Set while the windows close, so code they run can ask closingAllWindows() and tell this from
    // a single close.
    closingAll_ = true;
    // Closing runs each window's own close handling, and the editors delete themselves.
    for (QMdiSubWindow* window : mdi_->subWindowList()) window->close();
    editors_.clear();
    // The tree, which floats outside the area, closes with the windows.
    if (tree_) tree_->close();
    closingAll_ = false;
}

// Stacks the open windows one under the other (Qt::Vertical) or side by side.
void CMainFrame::tile(Qt::Orientation direction) {
    tileWindows(*mdi_, direction);
}

// Lines the minimised windows up along the bottom edge.
void CMainFrame::arrangeIcons() {
    // Each minimised window goes right of the previous one along the viewport's bottom: two
    // 160-wide icons land at x 0 and x 160.
    int x = 0;
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (!w->isMinimized()) continue;
        w->move(x, mdi_->viewport()->height() - w->height());
        x += w->width();
    }
}

void CMainFrame::showTree() {
    // Only one tree at a time; as it deletes itself on close, the QPointer turns null and the next
    // call makes a new tree.
    if (tree_) return;
    tree_ = new CTreeNavigator(*this, registry_);
    tree_->setAttribute(Qt::WA_DeleteOnClose);
    // Placed at the frame's top-left, 26 pixels lower, and lower by the toolbar's height while the
    // toolbar shows.
    tree_->move(geometry().topLeft() +
                QPoint(0, 26 + (toolBar_->isVisible() ? toolBar_->height() : 0)));
    tree_->show();
    tree_->activateWindow();  // a keyboard user goes on in the tree
}

void CMainFrame::about() {
    CAboutDlg dialog(context_, this);
    dialog.exec();
}

void CMainFrame::showHelp(int contextNumber) {
    HelpWindow::show(this, contextNumber);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // With confirmedClose_ set, both questions are skipped.
    if (!confirmedClose_) {
        const Answer quit =
            context_.prompts->ask(this, context_.text(138), context_.text(139), Icon::Question,
                                  {Answer::Yes, Answer::No}, Answer::Yes);
        // A No to quitting, or a cancelled or failed save, leaves the window open.
        if (quit != Answer::Yes || !askToSaveChanges()) {
            event->ignore();
            return;
        }
    }
    // The placement is stored before the windows close.
    storeWindowPlacement(*this, *context_.store);
    closeAllWindows();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted; what they point to is checked only on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const auto urls = event->mimeData()->urls();
    // Only the first URL is used, and only when it is a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // The file opens only when askToSaveChanges() did not cancel.
    if (askToSaveChanges()) openPath(urls.first().toLocalFile());
}

}  // namespace zid::gui
