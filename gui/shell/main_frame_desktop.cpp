// What a desktop program is expected to have beyond the commands: the unsaved-changes
// marker in the title, the list of open windows in the Window menu, and recent files.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "gui/services/prompts.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/mdi_placement.h"

namespace zid::gui {

namespace {
// Name of the store section that holds the recent files, one key per slot from File1 to File4.
constexpr char kRecentSection[] = "RecentFiles";
// Number of recent-file slots. recentFiles reads keys File1 up to this count, and addRecentFile
// rewrites every one of them, writing empty strings into the slots the list no longer fills.
constexpr int kRecentCount = 4;
}  // namespace

// Qt shows the title's unsaved-changes marker where the window title has its [*] placeholder. The
// flag follows the image, so it must be called again after anything that changes isModified, as
// saveToPath does after a save.
void CMainFrame::updateModifiedMarker() {
    setWindowModified(context_.image.isModified());
}

void CMainFrame::fillWindowMenu() {
    // clear() deletes the per-window entries the menu owns, with their connections. The
    // windowKeys_ actions survive it because their parent is the frame.
    windowMenu_->clear();
    windowMenu_->addActions({action(cmd::kCascade), action(cmd::kTileHorizontal),
                             action(cmd::kTileVertical), action(cmd::kArrangeIcons),
                             action(cmd::kCloseAll)});
    windowMenu_->addSeparator();
    windowMenu_->addActions(windowKeys_);
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    // The separator is added only when there are windows, so an empty MDI area leaves no separator
    // hanging at the end.
    if (!windows.isEmpty()) windowMenu_->addSeparator();
    int n = 0;
    for (QMdiSubWindow* window : windows) {
        ++n;
        // Only the first nine windows get a numbered mnemonic, for example "&3 Channels"; the
        // tenth and later show their bare title.
        const QString label =
            n < 10 ? QString("&%1 %2").arg(n).arg(window->windowTitle()) : window->windowTitle();
        QAction* entry = windowMenu_->addAction(label);
        entry->setObjectName(QString("window%1").arg(n));
        entry->setCheckable(true);
        // The check mark marks the window that is active while the menu is being built.
        entry->setChecked(window == mdi_->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, window] {
            // A minimised window is restored first, so choosing it brings it back into view.
            if (window->isMinimized()) window->showNormal();
            mdi_->setActiveSubWindow(window);
        });
    }
}

// Creates the Ctrl+F6 and Ctrl+Shift+F6 actions once. Each one is added to the frame and also
// collected in windowKeys_, which fillWindowMenu lists in the menu.
void CMainFrame::buildWindowKeys() {
    auto add = [this](const QString& text, const char* name, const QKeySequence& key,
                      bool forward) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, forward] { stepWindow(forward); });
        addAction(a);  // works with the menus closed
        windowKeys_ << a;
    };
    add(context_.text(1118), "nextWindow", QKeySequence(Qt::CTRL | Qt::Key_F6), true);
    add(context_.text(1119), "previousWindow", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
        false);
}

void CMainFrame::stepWindow(bool forward) {
    if (forward)
        mdi_->activateNextSubWindow();
    else
        mdi_->activatePreviousSubWindow();
    // activateNext/PreviousSubWindow changes only the active window. focusSubWindow then moves the
    // keyboard into it, and it is skipped when the area has no active window.
    if (QMdiSubWindow* window = mdi_->activeSubWindow()) focusSubWindow(*window);
}

QStringList CMainFrame::recentFiles() const {
    QStringList files;
    // Empty or missing slots are skipped, so the list closes its gaps: File1 empty and File2
    // "a.dat" give ["a.dat"].
    for (int i = 1; i <= kRecentCount; ++i) {
        const auto file = context_.store->readString(kRecentSection, "File" + std::to_string(i));
        if (file && !file->empty()) files << QString::fromStdString(*file);
    }
    return files;
}

void CMainFrame::addRecentFile(const QString& path) {
    QStringList files = recentFiles();
    // An absolute path makes the same file match its stored entry however it was named. removeAll
    // and then prepend move it to the front: [b, a, c] plus a gives [a, b, c].
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    // After a prepend the list can hold five entries. Only the first four are written, so the
    // oldest drops out, and slots past the list's end are cleared.
    for (int i = 1; i <= kRecentCount; ++i)
        context_.store->writeString(kRecentSection, "File" + std::to_string(i),
                                    i <= files.size() ? files[i - 1].toStdString() : std::string());
}

void CMainFrame::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recentFiles();
    int n = 0;
    for (const QString& file : files) {
        ++n;
        // The entry shows only the file name; the full path goes into the tool tip and status tip.
        QAction* entry =
            recentMenu_->addAction(QString("&%1 %2").arg(n).arg(QFileInfo(file).fileName()));
        entry->setObjectName(QString("recent%1").arg(n));
        entry->setToolTip(file);
        entry->setStatusTip(file);
        connect(entry, &QAction::triggered, this, [this, file] {
            // The path captured at fill time is opened only when the save-changes question did not
            // end in Cancel or a failed save.
            if (askToSaveChanges()) openPath(file);
        });
    }
    // With no recent files, one disabled entry stands in so the submenu is never blank.
    if (files.isEmpty()) recentMenu_->addAction(context_.text(1107))->setEnabled(false);
}

}  // namespace zid::gui
