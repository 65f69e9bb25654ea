#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <functional>

#include "app/model_info_dialog.h"
#include "channels/ch_info_view.h"
#include "channels/channel_cells.h"
#include "grid/flex_grid.h"
#include "gui_support.h"
#include "link/memory_map_dialog.h"

using namespace zid;
using namespace zid::gui;

namespace {

// One key to whatever has the focus (the main window when nothing has), then the event
// loop, as a person types.
void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = QApplication::activeWindow();
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(k), modifiers);
    QApplication::processEvents();
}

void type(const QString& text) {
    for (QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, c.toLatin1());
        QApplication::processEvents();
    }
}

void undo() {
    key(Qt::Key_Z, Qt::ControlModifier);
}

// Runs `step` once the next modal dialog of type D is up.
template <typename D>
void whenShown(std::function<void(D&)> step) {
    QTimer::singleShot(50, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                d->activateWindow();
                QApplication::processEvents();
                step(*d);
                return;
            }
        QFAIL("no dialog");
    });
}

struct Fixture {
    test::Program program;
    Fixture() {
        program.frame->show();
        activate();
        grid()->setFocus();
        QApplication::processEvents();
    }
    // The main window is active again once a dialog is gone, as the window manager makes it.
    void activate() {
        QApplication::setActiveWindow(program.frame.get());
        QApplication::processEvents();
    }
    AppContext& context() { return program.context; }
    CMainFrame& frame() { return *program.frame; }
    const ImageCopy& image() { return program.context.image.working(); }
    CMSFlexGrid* grid() {
        QMdiSubWindow* sub = frame().openEditor(cmd::kChannelInformation);
        return qobject_cast<CChInfoView*>(sub->widget())->grid();
    }
    ChannelCells cells() { return ChannelCells(context().image, context().texts); }
    // Channels put in as set-up, not as the edit under test.
    void channels(std::initializer_list<int> numbers) {
        for (int c : numbers) cells().setCellText("150." + std::to_string(c), 0, c, 0, false);
        emit context().notifier->channelsChanged();
        QApplication::processEvents();
    }
    void click(int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
        CMSFlexGrid* g = grid();
        const QRect r = g->visualRect(g->tableModel()->index(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, m, r.center());
        QApplication::processEvents();
    }
    QLineEdit* formField(const char* id) {
        QMdiSubWindow* sub = frame().openEditor(cmd::kOptionalFeatures);
        auto* edit = sub->widget()->findChild<QLineEdit*>(id);
        edit->setFocus();
        edit->selectAll();
        QApplication::processEvents();
        return edit;
    }
    QAction* undoAction() { return frame().undoHistory().undoAction(); }
    QAction* redoAction() { return frame().undoHistory().redoAction(); }
};

struct EditKind {
    const char* name;
    std::function<void(Fixture&)> setUp;
    std::function<void(Fixture&)> edit;
};

const EditKind kEdits[] = {
    {"grid cell", nullptr,
     [](Fixture& f) {
         f.click(3);
         type("151.5");
         key(Qt::Key_Return);
     }},
    {"paste of rows",
     [](Fixture& f) {
         f.channels({0, 1});
     },
     [](Fixture& f) {
         f.click(0);
         f.click(1, Qt::ShiftModifier);
         key(Qt::Key_C, Qt::ControlModifier);
         f.click(10);
         key(Qt::Key_V, Qt::ControlModifier);
     }},
    {"delete",
     [](Fixture& f) {
         f.channels({0, 1, 2});
     },
     [](Fixture& f) {
         f.click(1);
         key(Qt::Key_Delete);
     }},
    {"channel insert",
     [](Fixture& f) {
         f.channels({0, 1, 4});
     },
     [](Fixture& f) {
         f.click(1);
         f.frame().action(cmd::kChannelInsert)->trigger();
         QApplication::processEvents();
     }},
    {"form row", nullptr,
     [](Fixture& f) {
         f.formField("1329");
         type("12");
         key(Qt::Key_Return);
     }},
    {"model information", nullptr,
     [](Fixture& f) {
         whenShown<CModelInfoDlg>([&f](CModelInfoDlg& dialog) {
             auto* model = dialog.findChild<QComboBox*>("1016");
             model->setCurrentIndex(model->findText("LX-130"));
             emit model->activated(model->currentIndex());
             f.program.prompts->answers = {Answer::Ok};
             dialog.accept();
         });
         f.frame().runCommand(cmd::kModelInformation);
         f.activate();
     }},
    {"CSV import",
     [](Fixture& f) {
         QFile csv(f.program.path("in.csv"));
         QVERIFY(csv.open(QIODevice::WriteOnly));
         f.channels({2});
         f.program.prompts->files = {csv.fileName()};
         csv.close();
         QVERIFY(f.frame().exportChannels());
         f.cells().setCellText("", 0, 2, 0, false);
         f.cells().setCellText("160.0", 0, 7, 0, false);
         emit f.context().notifier->channelsChanged();
         QApplication::processEvents();
     },
     [](Fixture& f) {
         f.program.prompts->files = {f.program.path("in.csv")};
         QVERIFY(f.frame().importChannels());
         QApplication::processEvents();
     }},
    {"memory map", nullptr,
     [](Fixture& f) {
         whenShown<CDeckHeadDlg>([](CDeckHeadDlg& choose) {
             whenShown<CMemoryMapDlg>([](CMemoryMapDlg& map) {
                 map.grid()->setFocus();
                 key(Qt::Key_A);
                 key(Qt::Key_Return);
                 map.findChild<QPushButton*>("1051")->click();
             });
             choose.findChild<QPushButton*>("1012")->click();
         });
         f.frame().runCommand(cmd::kMemoryMap);
         f.activate();
     }},
};

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    void everyKindOfEditUndoesAndRedoes_data() {
        QTest::addColumn<int>("kind");
        for (std::size_t i = 0; i < std::size(kEdits); ++i)
            QTest::newRow(kEdits[i].name) << static_cast<int>(i);
    }

    void everyKindOfEditUndoesAndRedoes() {
        QFETCH(int, kind);
        const EditKind& e = kEdits[kind];
        Fixture f;
        if (e.setUp) e.setUp(f);
        const ImageCopy before = f.image();
        const std::string titleBefore = f.frame().windowTitle().toStdString();
        e.edit(f);
        const ImageCopy after = f.image();
        QVERIFY(after != before);
        QVERIFY(f.undoAction()->isEnabled());
        QVERIFY(!f.redoAction()->isEnabled());

        undo();
        QVERIFY(f.image() == before);
        QCOMPARE(f.frame().windowTitle().toStdString(), titleBefore);
        QVERIFY(f.redoAction()->isEnabled());
        key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(f.image() == after);
        QVERIFY(!f.redoAction()->isEnabled());
        undo();
        QVERIFY(f.image() == before);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.image() == after);
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
