// The editor windows as a person sees them in the main window: fully inside the area when
// they open, forms that scroll rather than hide their buttons, tiling that keeps them legible.
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "gui/channels/ch_info_view.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/qt_paths.h"
#include "gui/shell/splash_window.h"
#include "gui/shell/startup.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

class WindowLayoutTest : public QObject {
    Q_OBJECT

  private:
    static QList<int> editorCommands(const EditorRegistry& registry) {
        QList<int> commands;
        for (const gui::EditorKind& kind : registry.kinds())
            if (kind.command != 0 && kind.factory && !kind.secondBandOnly) commands << kind.command;
        return commands;
    }

  private slots:
    void editorsOpenInsideTheArea_data() {
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("default") << QSize(1024, 700);
        QTest::newRow("1400x900") << QSize(1400, 900);
        QTest::newRow("small") << QSize(800, 560);
    }
    void editorsOpenInsideTheArea() {
        QFETCH(QSize, frameSize);
        test::Program p;
        p.frame->resize(frameSize);
        p.frame->show();
        QApplication::processEvents();
        const QList<int> commands = editorCommands(p.registry);
        QVERIFY(commands.size() >= 5);
        for (int command : commands) {
            QMdiSubWindow* window = p.frame->openEditor(command);
            QVERIFY(window);
            QApplication::processEvents();
            const QRect area = p.frame->mdiArea()->viewport()->rect();
            QVERIFY2(area.contains(window->geometry()),
                     qPrintable(QString("%1 at %2,%3 %4x%5 outside %6x%7")
                                    .arg(command)
                                    .arg(window->x())
                                    .arg(window->y())
                                    .arg(window->width())
                                    .arg(window->height())
                                    .arg(area.width())
                                    .arg(area.height())));
            // Its Close button, when it has one, can be reached.
            if (auto* close = window->widget()->findChild<QPushButton*>("1011")) {
                const QRect button(close->mapTo(p.frame->mdiArea()->viewport(), QPoint()),
                                   close->size());
                QVERIFY2(area.contains(button), qPrintable(QString::number(command)));
            }
        }
    }

    // Tiled, a window keeps its minimum size; what no longer fits makes the area scroll.
    void tilingKeepsFormsLegible() {
        test::Program p;
        p.frame->resize(800, 560);
        p.frame->show();
        QApplication::processEvents();
        for (int command : editorCommands(p.registry)) p.frame->openEditor(command);
        p.frame->runCommand(cmd::kTileHorizontal);
        QApplication::processEvents();
        int bottom = 0;
        for (QMdiSubWindow* w : p.frame->mdiArea()->subWindowList()) {
            QVERIFY(w->height() >= w->minimumSizeHint().height());
            QVERIFY(w->width() >= w->minimumSizeHint().width());
            bottom = std::max(bottom, w->geometry().bottom());
        }
        QVERIFY(bottom > p.frame->mdiArea()->viewport()->height());
        QVERIFY(p.frame->mdiArea()->verticalScrollBar()->maximum() > 0);
    }

    // Cascaded, every title bar shows: each window a step lower and to the right of the one
    // behind it, the active one in front and still active.
    void cascadeShowsEveryTitle() {
        test::Program p;
        p.frame->resize(1024, 700);
        p.frame->show();
        QApplication::processEvents();
        const QList<int> commands = editorCommands(p.registry);
        for (int command : commands.mid(0, 6)) p.frame->openEditor(command);
        QMdiSubWindow* active = p.frame->openEditor(commands.front());
        p.frame->runCommand(cmd::kCascade);
        QApplication::processEvents();
        QMdiArea* area = p.frame->mdiArea();
        QCOMPARE(area->activeSubWindow(), active);
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stack.back(), active);
        for (qsizetype i = 1; i < stack.size(); ++i) {
            // The one in front starts lower and further right: the title behind it shows.
            QVERIFY(stack[i]->y() > stack[i - 1]->y());
            QVERIFY(stack[i]->x() > stack[i - 1]->x());
            QVERIFY(area->viewport()->rect().contains(stack[i]->geometry()));
            QVERIFY(stack[i]->width() >= stack[i]->minimumSizeHint().width());
        }
    }

    // The title carries Qt's unsaved-changes marker, set by an edit and cleared by a save.
    void titleMarksUnsavedChanges() {
        test::Program p;
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        QVERIFY(p.frame->windowTitle().contains("[*]"));
        QVERIFY(!p.frame->isWindowModified());
        auto* view =
            qobject_cast<CChInfoView*>(p.frame->openEditor(cmd::kChannelInformation)->widget());
        CMSFlexGrid* grid = view->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->tableModel()->index(0, 1));
        for (char ch : QByteArray("150")) {
            QTest::keyClick(QApplication::focusWidget(), ch);
            QApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(p.frame->isWindowModified());
        p.prompts->files = {p.path("marked.dat")};
        QVERIFY(p.frame->fileSaveAs());
        QVERIFY(!p.frame->isWindowModified());
    }

    // The Window menu lists the open windows; choosing one activates it. Each has an icon
    // of its own, and Print has one.
    void windowMenuAndIcons() {
        test::Program p;
        p.frame->show();
        QMdiSubWindow* channels = p.frame->openEditor(cmd::kChannelInformation);
        QMdiSubWindow* features = p.frame->openEditor(cmd::kOptionalFeatures);
        auto* menu = p.frame->menuBar()->findChild<QMenu*>("menuWindow");
        QVERIFY(menu);
        emit menu->aboutToShow();
        QStringList titles;
        QAction* first = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith("window")) {
                titles << a->text();
                if (!first) first = a;
                QCOMPARE(a->isChecked(), a->text().endsWith(features->windowTitle()));
            }
        QCOMPARE(titles,
                 (QStringList{"&1 " + channels->windowTitle(), "&2 " + features->windowTitle()}));
        first->trigger();
        QCOMPARE(p.frame->mdiArea()->activeSubWindow(), channels);

        const QImage a = channels->windowIcon().pixmap(16).toImage();
        const QImage b = features->windowIcon().pixmap(16).toImage();
        QVERIFY(!a.isNull() && !b.isNull());
        QVERIFY(a != b);
        QVERIFY(!p.frame->action(cmd::kPrint)->icon().isNull());
    }

    // Files opened or saved come first in File > Recent Files, and open from there.
    void recentFiles() {
        test::Program p;
        p.prompts->files = {p.path("one.dat")};
        QVERIFY(p.frame->fileSaveAs());
        p.prompts->files = {p.path("two.dat")};
        QVERIFY(p.frame->fileSaveAs());
        QCOMPARE(p.frame->recentFiles(), (QStringList{p.path("two.dat"), p.path("one.dat")}));
        QVERIFY(p.frame->openPath(p.path("one.dat")));
        QCOMPARE(p.frame->recentFiles().first(), p.path("one.dat"));
        auto* recent = p.frame->menuBar()->findChild<QMenu*>("menuRecentFiles");
        emit recent->aboutToShow();
        QAction* second = recent->findChild<QAction*>("recent2");
        QVERIFY(second);
        QCOMPARE(second->text(), QString("&2 two.dat"));
        second->trigger();
        QVERIFY(p.frame->windowTitle().endsWith("[ File : two.dat ]"));
    }

    // A message at start-up closes the splash rather than hiding under it.
    void aModalMessageClosesTheSplash() {
        test::Program p;
        QPointer<CSplashWnd> splash = CSplashWnd::showSplash(p.context);
        QApplication::processEvents();
        QDialog message;
        message.setModal(true);
        message.show();
        QApplication::processEvents();
        QVERIFY(!splash || !splash->isVisible());
    }

    // The file dialogs start in a folder that exists.
    void dataFolderExists() {
        QTemporaryDir dir;
        QCOMPARE(dataFolder(dir.path().toStdString()), dir.path() + "/");
        const QString fallback = dataFolder(dir.filePath("gone/away").toStdString());
        QVERIFY(QDir(fallback).exists());
        QVERIFY(fallback.endsWith('/'));
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
