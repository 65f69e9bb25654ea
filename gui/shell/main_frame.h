#pragma once
// The MDI main window: menus, toolbar, status bar, title, and every command of the program.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

#include "gui/services/app_context.h"
#include "gui/services/editor_registry.h"
#include "gui/services/undo_history.h"
#include "gui/shell/tree_navigator.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace zid::gui {

class ChannelTarget;
class PrintRunner;

// The file dialogs' filter of data files, "VRT-58M Data Files (*.dat)" in English.
QString dataFileFilter(const AppContext& context);

class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    CMainFrame(AppContext& context, EditorRegistry& registry);
    ~CMainFrame() override;

    AppContext& context() { return context_; }
    QMdiArea* mdiArea() const { return mdi_; }
    const EditorRegistry& registry() const { return registry_; }
    QAction* action(int command) const;
    // Runs a menu command as if the user chose it; a disabled command does nothing.
    void runCommand(int command);
    // Whether the command has a window or an action built for it yet.
    bool commandBuilt(int command) const;
    // The channel window whose group and channel the Channel Function commands use: the
    // active MDI child when it shows channels, else none.
    ChannelTarget* activeChannelTarget() const;
    // Enables each command for the active window, the bands and what is built.
    void updateCommandStates();

    // Opens the editor of a command, or activates it when it is open.
    QMdiSubWindow* openEditor(int command);
    // The keys go to the window once the event that opened it is done.
    void giveKeyboardTo(QMdiSubWindow* window);
    QMdiSubWindow* editorWindow(int command) const;
    void closeAllWindows();
    bool closingAllWindows() const { return closingAll_; }

    // File commands; each returns whether it went through.
    bool fileNew();
    bool fileOpen();
    bool openPath(const QString& path);
    bool fileSave();
    bool fileSaveAs();
    // Asks whether to save changes; false when the user cancels, or chose Yes and the
    // save did not happen (unsaved work is never dropped).
    bool askToSaveChanges();
    // Channels as CSV (File menu).
    bool exportChannels();
    bool importChannels();

    // Radio commands.
    bool readFromRadio();
    void writeToRadio();
    void communicationPort();
    void modelInformation();

    // Renews the title, the port pane and the enable rules after the model or file changed.
    void renewState();
    QString titleText() const;
    QString portPaneText() const;
    CTreeNavigator* treeNavigator() const { return tree_; }
    UndoHistory& undoHistory() { return *history_; }
    // The title's unsaved-changes marker follows the image.
    void updateModifiedMarker();
    // Most recent first; kept in the settings.
    QStringList recentFiles() const;
    void addRecentFile(const QString& path);
    void showHelp(int context);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void runLinkCommandAndRenew(int command);
    void buildHandlers();
    void runChannelCommand(int command);
    void yieldShortcuts(QMdiSubWindow* window);
    void buildActions();
    void buildMenus();
    void buildEditMenu();
    void buildToolBar();
    void buildStatusBar();
    void updateClock();
    void showTree();
    void keepClearOfTree(QMdiSubWindow& window);
    void tile(Qt::Orientation direction);
    void arrangeIcons();
    void about();
    void acceptLoadedImage();
    bool saveToPath(const QString& path);
    void padNamesForSaving();
    // Whether the transfer copy may be taken: one made with the larger capacity, in a run
    // without it, is taken only when the user agrees to what the standard capacity deletes.
    bool takesWithStandardCapacity(const std::string& subject);
    void rememberFolderOf(const QString& path);
    QString dataFilter() const;
    QString channelListFilter() const;
    void fillWindowMenu();
    // Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous editor window, from
    // whatever control of it has the keys.
    void buildWindowKeys();
    void stepWindow(bool forward);
    void fillRecentMenu();
    void afterUndo(bool modelChanged);

    AppContext& context_;
    EditorRegistry& registry_;
    QMdiArea* mdi_ = nullptr;
    PrintRunner* printing_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::map<int, QPointer<QMdiSubWindow>> editors_;
    QMenu* editMenu_ = nullptr;
    QMenu* functionMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QList<QAction*> windowKeys_;
    QToolBar* toolBar_ = nullptr;
    QLabel* portPane_ = nullptr;
    QLabel* datePane_ = nullptr;
    QLabel* timePane_ = nullptr;
    QTimer* clock_ = nullptr;
    QPointer<CTreeNavigator> tree_;
    UndoHistory* history_ = nullptr;
    bool closingAll_ = false;
    bool confirmedClose_ = false;
};

}  // namespace zid::gui
