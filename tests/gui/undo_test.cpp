/*
 * Tests undo and redo in the main window by driving it with keys and mouse clicks, as a person
 * would. `Fixture` builds a `test::Program`, shows the frame and puts the focus on the channel
 * grid. `kEdits` lists one kind of edit per row, each with an optional set-up, and one data-driven
 * test checks undo and redo for every row. The other tests cover the modified flag around saves,
 * the file name across a model change, a failed save, undo while typing, the 100-step limit and
 * the Edit menu and toolbar. Each helper runs the event loop after every key, so the window has
 * reacted before the next check.
 */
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
#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "core/channels/channel_cells.h"
#include "gui/channels/ch_info_view.h"
#include "gui/grid/flex_grid.h"
#include "gui/link/memory_map_dialog.h"
#include "gui/shell/model_info_dialog.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

namespace {

// One key to whatever has the focus (the main window when nothing has), then the event
// loop, as a person types.
void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // With no focus widget, for example just after a dialog has closed, the key goes to the active
    // window so the frame's shortcuts still get it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = QApplication::activeWindow();
    // A failed QVERIFY is recorded and returns from this helper only.
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(k), modifiers);
    QApplication::processEvents();
}

void type(const QString& text) {
    for (QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Each character is sent as its Latin-1 key. The texts typed here are digits, letters,
        // dots and signs.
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
    // A command that opens a modal dialog does not return until the dialog closes. This timer
    // fires inside the dialog's own event loop, so it must be armed before the command is run.
    QTimer::singleShot(50, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                // The dialog is made active so that keys typed in `step` reach it and not the main
                // window.
                d->activateWindow();
                QApplication::processEvents();
                step(*d);
                return;
            }
        // No visible dialog of type D after 50 ms fails the test.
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
    // Each call runs openEditor for Channel Information and takes the grid from the view it
    // returns, so the grid is there even after other editors have been opened.
    CMSFlexGrid* grid() {
        QMdiSubWindow* sub = frame().openEditor(cmd::kChannelInformation);
        return qobject_cast<CChInfoView*>(sub->widget())->grid();
    }
    ChannelCells cells() { return ChannelCells(context().image, context().texts); }
    // Channels put in as set-up, not as the edit under test.
    void channels(std::initializer_list<int> numbers) {
        // Channel c gets receive frequency "150.c" on row c. For example, 4 gives "150.4" on row
        // 4.
        for (int c : numbers) cells().setCellText("150." + std::to_string(c), 0, c, ChannelColumn::Receive, false);
        // The change is announced through the notifier. The tests show that such a change counts
        // as one undoable step.
        emit context().notifier->channelsChanged();
        QApplication::processEvents();
    }
    void click(int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
        CMSFlexGrid* g = grid();
        // The click lands in the middle of column 1 of the row.
        const QRect r = g->visualRect(g->tableModel()->index(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, m, r.center());
        QApplication::processEvents();
    }
    QLineEdit* formField(const char* id) {
        QMdiSubWindow* sub = frame().openEditor(cmd::kOptionalFeatures);
        auto* edit = sub->widget()->findChild<QLineEdit*>(id);
        edit->setFocus();
        // Selecting all makes the typed text replace the current value instead of adding to it.
        edit->selectAll();
        QApplication::processEvents();
        return edit;
    }
    // Model Information: band 1 becomes another model, confirmed.
    void changeModel(const QString& model) {
        // The handler is armed before runCommand because the Model Information dialog is modal.
        whenShown<CModelInfoDlg>([this, model](CModelInfoDlg& dialog) {
            auto* list = dialog.findChild<QComboBox*>("1016");
            list->setCurrentIndex(list->findText(model));
            // setCurrentIndex does not emit activated, which Qt sends only for a choice made by
            // the user. It is emitted here so the dialog reacts as if the user had picked the
            // model.
            emit list->activated(list->currentIndex());
            // This answer is queued for the prompt that confirms the change once the dialog is
            // accepted.
            program.prompts->answers = {Answer::Ok};
            dialog.accept();
        });
        frame().runCommand(cmd::kModelInformation);
        activate();
    }
    QAction* undoAction() { return frame().undoHistory().undoAction(); }
    QAction* redoAction() { return frame().undoHistory().redoAction(); }
};

// `setUp` runs before the test takes its "before" image, so its changes are not part of the edit
// whose undo is checked.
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
         // A shift-click selects rows 0 to 1. Those rows are copied and then pasted at row 10.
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
    {"model information", nullptr, [](Fixture& f) { f.changeModel("LX-130"); }},
    {"CSV import",
     [](Fixture& f) {
         QFile csv(f.program.path("in.csv"));
         // The file is only created here. It is closed before the export writes to it through the
         // queued file prompt.
         QVERIFY(csv.open(QIODevice::WriteOnly));
         f.channels({2});
         f.program.prompts->files = {csv.fileName()};
         csv.close();
         QVERIFY(f.frame().exportChannels());
         // After the export, channel 2 is cleared and channel 7 is set, so importing the file
         // changes the image.
         f.cells().setCellText("", 0, 2, ChannelColumn::Receive, false);
         f.cells().setCellText("160.0", 0, 7, ChannelColumn::Receive, false);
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
         // The memory map handler is armed inside the first dialog's handler, before the 1012
         // click opens the next modal dialog.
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
        // One data row is added per `kEdits` entry, named after it and carrying its index.
        for (std::size_t i = 0; i < std::size(kEdits); ++i)
            QTest::newRow(kEdits[i].name) << static_cast<int>(i);
    }

    void everyKindOfEditUndoesAndRedoes() {
        QFETCH(int, kind);
        const EditKind& e = kEdits[kind];
        Fixture f;
        if (e.setUp) e.setUp(f);
        // The image and title are taken after set-up, so they show the state just before the edit.
        const ImageCopy before = f.image();
        const std::string titleBefore = f.frame().windowTitle().toStdString();
        e.edit(f);
        const ImageCopy after = f.image();
        QVERIFY(after != before);
        QVERIFY(f.undoAction()->isEnabled());
        // A new edit leaves nothing to redo.
        QVERIFY(!f.redoAction()->isEnabled());

        undo();
        QVERIFY(f.image() == before);
        // Undo also has to give back the window title, which shows the modified state.
        QCOMPARE(f.frame().windowTitle().toStdString(), titleBefore);
        QVERIFY(f.redoAction()->isEnabled());
        key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(f.image() == after);
        QVERIFY(!f.redoAction()->isEnabled());
        undo();
        QVERIFY(f.image() == before);
        // Ctrl+Shift+Z is the second redo shortcut and must do the same as Ctrl+Y.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.image() == after);
    }

    // The modified state follows the saved state: undo back to it is unmodified, undo past it
    // is modified; a file opened or a new configuration has nothing to take back.
    void savedStateIsClean() {
        Fixture f;
        // Byte 0x18 is where field 1329 stores its value: typing 9 there stores 9 in this byte, as
        // a later test checks.
        const std::uint8_t original = f.image().main[0x18];
        f.formField("1329");
        type("12");
        key(Qt::Key_Return);
        QVERIFY(f.frame().isWindowModified());
        f.program.prompts->files = {f.program.path("saved.dat")};
        QVERIFY(f.frame().fileSaveAs());
        QVERIFY(!f.frame().isWindowModified());
        QLineEdit* squelch = f.formField("1329");
        type("13");
        key(Qt::Key_Return);
        QVERIFY(f.frame().isWindowModified());
        undo();
        // Undo back to the saved state clears the modified flag. The next undo goes past that
        // state and sets the flag again.
        QVERIFY(!f.frame().isWindowModified());
        QCOMPARE(squelch->text(), QString("12"));
        undo();
        QVERIFY(f.frame().isWindowModified());
        QCOMPARE(f.image().main[0x18], original);
        key(Qt::Key_Y, Qt::ControlModifier);
        // Redo onto the saved state clears the flag once more.
        QVERIFY(!f.frame().isWindowModified());

        QVERIFY(f.undoAction()->isEnabled());
        QVERIFY(f.frame().openPath(f.program.path("saved.dat")));
        // Opening a file empties the history, and so does New.
        QVERIFY(!f.undoAction()->isEnabled());
        f.channels({5});
        QVERIFY(f.undoAction()->isEnabled());
        // The first answer confirms New. "No" declines to save the pending change.
        f.program.prompts->answers = {Answer::Ok, Answer::No};  // no save of the change
        QVERIFY(f.frame().fileNew());
        QVERIFY(!f.undoAction()->isEnabled());
        QVERIFY(!f.redoAction()->isEnabled());
    }

    // A model change names the file anew; its undo gives the old name back, so that Save
    // goes on writing the file the configuration came from.
    void modelChangeUndoesTheFileName() {
        Fixture f;
        f.program.prompts->files = {f.program.path("t1.dat")};
        QVERIFY(f.frame().fileSaveAs());
        QCOMPARE(f.context().file.fileName, std::string("t1.dat"));
        f.changeModel("LX-130");
        // The model change renames the file to "vrt58m.dat".
        QCOMPARE(f.context().file.fileName, std::string("vrt58m.dat"));
        undo();
        QCOMPARE(f.context().file.fileName, std::string("t1.dat"));
        QVERIFY(f.frame().windowTitle().contains("t1.dat"));
        QVERIFY(!f.frame().isWindowModified());
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.context().file.fileName, std::string("vrt58m.dat"));
        // An ordinary edit after a Save As keeps the name the file was saved under.
        undo();
        f.program.prompts->files = {f.program.path("t2.dat")};
        QVERIFY(f.frame().fileSaveAs());
        f.formField("1329");
        type("9");
        key(Qt::Key_Return);
        undo();
        QCOMPARE(f.context().file.fileName, std::string("t2.dat"));
    }

    // A save that fails after the version was stamped into the image leaves no step of
    // its own: the first undo takes the user's edit back.
    void failedSaveLeavesNoStep() {
        Fixture f;
        writeText(f.program.context.image.mainSpan(layout::kVersionStamp, 5), "V0000");
        f.program.context.image.takeSnapshot();
        const std::uint8_t original = f.image().main[0x18];
        f.formField("1329");
        type("12");
        key(Qt::Key_Return);
        // Writing the file fails part-way, once the image has been stamped.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        f.program.prompts->files = {f.program.path("full.dat")};
        const bool written = f.frame().fileSaveAs();
        // The limit and the handler are put back before any check can return early.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!written);
        // The image held "V0000", so a '2' in this byte shows that the stamp was written before
        // the save failed.
        QCOMPARE(f.image().main[layout::kVersionStamp + 1], std::uint8_t('2'));  // stamped
        QVERIFY(f.frame().isWindowModified());
        // A single undo already reaches the state before the user's edit, so the failed save left
        // no step of its own.
        undo();
        QCOMPARE(f.image().main[0x18], original);
    }

    // Ctrl+Z in the middle of typing takes the typed value back first, then the edit before.
    void undoWhileTypingEndsTheTypingFirst() {
        Fixture f;
        const ImageCopy start = f.image();
        f.channels({0});
        const ImageCopy withChannel = f.image();
        QLineEdit* squelch = f.formField("1329");
        const QString shown = squelch->text();
        type("9");
        // Typing alone stores nothing until the field is left or Enter is pressed.
        QCOMPARE(f.image().main[0x18], start.main[0x18]);  // not stored yet
        undo();
        // The first undo only ends the typing. The image still holds the channel because the typed
        // value was never stored, the field shows its old text again and keeps the focus.
        QVERIFY(f.image() == withChannel);
        QCOMPARE(squelch->text(), shown);
        QCOMPARE(QApplication::focusWidget(), squelch);
        undo();
        QVERIFY(f.image() == start);
        key(Qt::Key_Y, Qt::ControlModifier);
        // The first redo brings the channel back. The second stores the 9 that was typed.
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(f.image().main[0x18]), 9);
        QCOMPARE(squelch->text(), QString("9"));
    }

    // The last 100 edits can be taken back; older ones are gone.
    void keepsTheLastHundredSteps() {
        Fixture f;
        constexpr int kEditsMade = 105;
        ImageCopy afterFifth;
        for (int i = 0; i < kEditsMade; ++i) {
            // Each step flips a different byte, 0x100 + i, so all 105 steps leave different
            // images.
            f.context().image.mainByte(0x100 + static_cast<std::size_t>(i)) ^= 0xFF;
            emit f.context().notifier->channelsChanged();
            QApplication::processEvents();
            // 105 steps minus the 100 that are kept leaves the first five out of reach, so the
            // oldest state undo can reach is the one after the fifth step.
            if (i == 4) afterFifth = f.image();
        }
        int undone = 0;
        // The bound on `undone` ends the loop if undo never becomes disabled, so the test cannot
        // hang.
        while (f.undoAction()->isEnabled() && undone <= kEditsMade) {
            undo();
            ++undone;
        }
        QCOMPARE(undone, 100);
        QVERIFY(f.image() == afterFifth);
    }

    // The Edit menu and the toolbar offer the commands only when there is something to do;
    // opening a window, which only shows the configuration, is no edit.
    void commandsAndWindowsThatOnlyShow() {
        Fixture f;
        const QList<QAction*> edit = f.frame().findChild<QMenu*>("menuEdit")->actions();
        QCOMPARE(edit.at(0), f.undoAction());
        QCOMPARE(edit.at(1), f.redoAction());
        QCOMPARE(f.undoAction()->text(), QString("&Undo"));
        QCOMPARE(f.redoAction()->text(), QString("&Redo"));
        QCOMPARE(f.undoAction()->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(f.redoAction()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        const QList<QAction*> tools = f.frame().findChild<QToolBar*>("toolBar")->actions();
        QVERIFY(tools.contains(f.undoAction()) && tools.contains(f.redoAction()));
        // Every editor command that is built is run. Opening these windows must leave both actions
        // disabled.
        for (const gui::EditorKind& kind : f.program.registry.kinds())
            if (kind.command && f.frame().commandBuilt(kind.command)) {
                f.frame().runCommand(kind.command);
                QApplication::processEvents();
            }
        QVERIFY(!f.undoAction()->isEnabled());
        QVERIFY(!f.redoAction()->isEnabled());
        f.formField("1329");
        type("7");
        key(Qt::Key_Return);
        QVERIFY(f.undoAction()->isEnabled());
        undo();
        QVERIFY(!f.undoAction()->isEnabled());
        QVERIFY(f.redoAction()->isEnabled());
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
