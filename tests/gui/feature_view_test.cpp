/*
 * Drives the optional-features and scan-information forms, the model information dialog and the
 * key-assignment grid through key presses, clicks and combo activations, then checks the bytes
 * stored in the main image and the enabled, focused or displayed state that follows. Each test
 * builds its own program, so no state carries from one slot to the next. Widgets are found by
 * object name. The group-to-channel test is data driven: its _data slot supplies the editor
 * command, the edit ids, the byte offsets and an enabling byte. The model information test scripts
 * its dialog from a timer that fires after the dialog is up.
 */
#include "gui/features/feature_view.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/channels/channel_cells.h"
#include "gui/features/key_view.h"
#include "gui/grid/flex_grid.h"
#include "gui/shell/model_info_dialog.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

class FeatureViewTest : public QObject {
    Q_OBJECT

  private:
    // A fresh test program with the main window shown and active and the Optional Features editor
    // open.
    struct Window {
        test::Program program;
        CFeatureView* view = nullptr;
        Window() {
            program.frame->show();
            // Later setFocus calls only give focus inside the active window, so the key clicks
            // would miss the edits without this.
            QApplication::setActiveWindow(program.frame.get());
            // qobject_cast gives null when the editor widget is not a CFeatureView, which the
            // first test checks with QVERIFY.
            view = qobject_cast<CFeatureView*>(
                program.frame->openEditor(cmd::kOptionalFeatures)->widget());
        }
        // Reads one byte of the main image. For example, after "12" is typed into edit 1329,
        // byte(0x18) is 12.
        std::uint8_t byte(std::size_t offset) { return program.context.image.mainByte(offset); }
        template <typename T>
        T* find(const char* id) {
            return view->findChild<T*>(id);
        }
        // selectAll makes the typed text replace the old value instead of appending to it, and
        // Return commits it to the image.
        void type(QLineEdit* edit, const QString& text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    };

  private slots:
    void typingAndSpinningStoreTheBytes() {
        Window w;
        QVERIFY(w.view);
        auto* squelch = w.find<QLineEdit>("1329");
        w.type(squelch, "12");
        QCOMPARE(w.byte(0x18), std::uint8_t(12));
        // 99 is outside 0..15, so the edit shows the top of the range, 15.
        w.type(squelch, "99");  // clamped silently
        QCOMPARE(squelch->text(), QString("15"));
        // The arrow keys step as the arrows do, committing what was typed first; 0..15 wraps.
        QTest::keyClick(squelch, Qt::Key_Up);
        // The edit held 15, so Up wraps it to 0.
        QCOMPARE(w.byte(0x18), std::uint8_t(0));
        QTest::keyClick(squelch, Qt::Key_Down);
        // From 0, Down wraps back to 15.
        QCOMPARE(w.byte(0x18), std::uint8_t(15));
        squelch->selectAll();
        QTest::keyClick(squelch, Qt::Key_7);
        // Lets the typed 7 reach the edit before the arrow, so Up commits 7 and then steps it to
        // 8.
        QCoreApplication::processEvents();
        QTest::keyClick(squelch, Qt::Key_Up);
        QCOMPARE(w.byte(0x18), std::uint8_t(8));
        QCOMPARE(squelch->text(), QString("8"));
        // The stepped value stays selected, so the next digit typed replaces it.
        QCOMPARE(squelch->selectedText(), QString("8"));

        auto* channelSize = w.find<QLineEdit>("1182");
        w.type(channelSize, "3");
        // 3 typed into 1182 lands at 0x10, and 1185 is recomputed as 8 - 3 = 5.
        QCOMPARE(w.byte(0x10), std::uint8_t(3));
        QCOMPARE(w.find<QLineEdit>("1185")->text(), QString("5"));  // the pair adds up to 8

        // The power-on edit is on the second page.
        w.view->tabs()->setCurrentIndex(1);
        auto* powerOn = w.find<QLineEdit>("1058");
        // The starting value shows the off text, the same text that 0xFF shows below.
        QCOMPARE(powerOn->text(), w.program.context.text(263));
        // The up arrow steps from the off value to 0.
        QTest::mouseClick(w.view->findChild<QToolButton*>("1241up"), Qt::LeftButton);
        QCOMPARE(w.byte(0x12), std::uint8_t(0));
        QCOMPARE(powerOn->text(), QString("0"));
        // The off text ("Off") can be typed: its first letter is enough.
        w.type(powerOn, "off");
        // The off value is stored as 0xFF.
        QCOMPARE(w.byte(0x12), std::uint8_t(0xFF));
        QCOMPARE(powerOn->text(), w.program.context.text(263));
    }

    void listsChecksAndEnableRules() {
        Window w;
        auto* qt = w.find<QCheckBox>("1099");
        auto* ste = w.find<QCheckBox>("1100");
        QVERIFY(qt->isChecked());
        QVERIFY(ste->isEnabled());
        // Unchecking 1099 clears byte 0x3F, and the enable rule then disables 1100.
        qt->click();
        QCOMPARE(w.byte(0x3F), std::uint8_t(0));
        QVERIFY(!ste->isEnabled());

        auto* logic = w.find<QComboBox>("1012");
        auto* seconds = w.find<QLineEdit>("1330");
        logic->setCurrentIndex(logic->findText(w.program.context.text(295)));
        // setCurrentIndex alone does not emit activated, so it is emitted here to run the view's
        // handler, as a user's choice would.
        emit logic->activated(logic->currentIndex());
        // Choosing text 295 stores 0 at 0x39 and disables edit 1330.
        QCOMPARE(w.byte(0x39), std::uint8_t(0));
        QVERIFY(!seconds->isEnabled());

        QVERIFY(!w.find<QComboBox>("1018")->isEnabled());  // TX Audio Monitor needs a second head
        QVERIFY(!w.find<QLineEdit>("1387")->isEnabled());  // no home function assigned
    }

    // Tab from a group edit commits the group first: the channel edit it enables is the
    // next stop, and the next digit lands there.
    void tabFromAGroupGoesToTheChannelItEnables_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("channelId");
        QTest::addColumn<int>("reference");  // offset of the group byte; the channel's follows
        // enableOffset and enableValue name a byte written before the view opens, so that the
        // group edit starts enabled.
        QTest::addColumn<int>("enableOffset");
        QTest::addColumn<int>("enableValue");
        // Home needs a key with a home function (17 Home Channel on key 0).
        QTest::newRow("home") << int(cmd::kOptionalFeatures) << "1387"
                              << "1388" << 0x54 << 0x0300 << 17;
        // Priority 1 group/channel need Priority 1 set to neither 0 nor 2.
        QTest::newRow("priority 1") << int(cmd::kScanInformation) << "1385"
                                    << "1386" << 0x50 << 0x0000 << 1;
    }
    void tabFromAGroupGoesToTheChannelItEnables() {
        QFETCH(int, command);
        QFETCH(QString, groupId);
        QFETCH(QString, channelId);
        QFETCH(int, reference);
        QFETCH(int, enableOffset);
        QFETCH(int, enableValue);
        test::Program p;
        // Creates a channel at group index 1, channel index 2, so that typing group 2 and channel
        // 3 later names a channel that exists.
        ChannelCells(p.context.image, p.context.texts)
            .setCellText("150.0", 1, 2, ChannelColumn::Receive, false);  // group 2, channel 3
        // This is written before the editor opens, so the form reads it when it builds.
        p.context.image.mainByte(static_cast<std::size_t>(enableOffset)) =
            static_cast<std::uint8_t>(enableValue);
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        auto* view = qobject_cast<CFeatureView*>(p.frame->openEditor(command)->widget());
        auto* group = view->findChild<QLineEdit*>(groupId);
        auto* channel = view->findChild<QLineEdit*>(channelId);
        QVERIFY(group->isEnabled());
        // The channel edit stays disabled until a group is committed.
        QVERIFY(!channel->isEnabled());
        group->setFocus();
        QApplication::processEvents();
        // Sends each key to whatever has the focus now, then runs the event loop, so the focus
        // move caused by Tab is in place before the next key.
        auto press = [](auto key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
        };
        press('2');
        press(Qt::Key_Tab);
        // Tab committed group 2 first, which enabled the channel edit before focus moved on.
        QVERIFY(channel->isEnabled());
        QCOMPARE(QApplication::focusWidget(), channel);
        press('3');
        press(Qt::Key_Tab);
        // The stored values are one less than the typed ones: group 2 is stored as 1 at reference,
        // and channel 3 as 2 at reference + 1.
        QCOMPARE(int(p.context.image.mainByte(static_cast<std::size_t>(reference))), 1);
        QCOMPARE(int(p.context.image.mainByte(static_cast<std::size_t>(reference) + 1)), 2);
        QCOMPARE(group->text(), QString("2"));
        QCOMPARE(channel->text(), QString("3"));
    }

    void keyboard() {
        Window w;
        QCOMPARE(w.view->tabs()->currentIndex(), 0);
        // With two pages, Ctrl+Tab steps from the first page to the second and then wraps back to
        // the first.
        QTest::keyClick(w.view, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.view->tabs()->currentIndex(), 1);
        QTest::keyClick(w.view, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.view->tabs()->currentIndex(), 0);
        // A field has its own help context, and the view's own context is the one for the window.
        QCOMPARE(w.view->helpContextOf(w.find<QLineEdit>("1329")), 103);
        QCOMPARE(w.view->helpContextOf(w.view), 32);
    }

    void modelInformationOkAndCancel() {
        Window w;
        ChannelCells(w.program.context.image, w.program.context.texts)
            .setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        // A snapshot taken after the channel is added; the final check expects the image not to be
        // modified after the model change.
        w.program.context.image.takeSnapshot();
        // The timer fires while runCommand has the dialog up, so the dialog is driven from inside
        // it.
        QTimer::singleShot(50, [&] {
            auto* dialog = w.program.frame->findChild<CModelInfoDlg*>();
            QVERIFY(dialog);
            auto* model = dialog->findChild<QComboBox*>("1016");
            model->setCurrentIndex(model->findText("LX-130"));
            // Emitted by hand, as setCurrentIndex does not emit it; choosing LX-130 refills band
            // list 1017.
            emit model->activated(model->currentIndex());
            QCOMPARE(dialog->findChild<QComboBox*>("1017")->currentText(),
                     QString("445-495 MHz (R)"));
            // The next question is answered Cancel, so the accept is refused and nothing is
            // re-initialised yet.
            w.program.prompts->answers = {Answer::Cancel};
            dialog->accept();
            QVERIFY(dialog->isVisible());  // Cancel in the confirmation keeps the dialog open
            QVERIFY(ChannelCells(w.program.context.image, w.program.context.texts)
                        .store()
                        .channelExists(0, 0));
            dialog->findChild<QRadioButton*>("1005")->click();  // Dual Band
            QVERIFY(dialog->findChild<QComboBox*>("1018")->isEnabled());
            QCOMPARE(dialog->findChild<QComboBox*>("1018")->currentText(), QString("LX-120"));
            // Ok this time: the dialog closes and the configuration is re-initialised.
            w.program.prompts->answers = {Answer::Ok};
            dialog->accept();
        });
        w.program.frame->runCommand(cmd::kModelInformation);
        // The confirmation asked joins text 219 and text 226 with a newline.
        QCOMPARE(w.program.prompts->asked.last(),
                 w.program.context.text(219) + "\n" + w.program.context.text(226));
        QVERIFY(w.program.frame->windowTitle().contains(
            "[ LX-130 UHF : 445-495 MHz (R) ] [ LX-120 VHF"));
        // The channel made before is gone after the re-initialisation.
        QVERIFY(!ChannelCells(w.program.context.image, w.program.context.texts)
                     .store()
                     .channelExists(0, 0));
        QVERIFY(!w.program.context.image.isModified());
        // The Edit menu follows the second band (the window itself is not built yet).
        QVERIFY(w.program.frame->findChild<QMenu*>("menuEdit")
                    ->actions()
                    .contains(w.program.frame->action(cmd::kRepeaterList)));
    }

    void scanInformationWindow() {
        test::Program p;
        p.frame->show();
        auto* view =
            qobject_cast<CFeatureView*>(p.frame->openEditor(cmd::kScanInformation)->widget());
        QVERIFY(view);
        QVERIFY(!view->tabs()->tabBar()->isVisible());  // a single page
        auto* priority2 = view->findChild<QComboBox*>("1228");
        auto* priority1 = view->findChild<QComboBox*>("1446");
        auto* lookBack = view->findChild<QLineEdit*>("1240");
        QVERIFY(!lookBack->isEnabled());
        // Picks the item whose data is 2; activated is emitted so the view stores it and
        // re-applies its rules.
        priority2->setCurrentIndex(priority2->findData(2));
        emit priority2->activated(priority2->currentIndex());
        QCOMPARE(int(p.context.image.mainByte(0x01)), 2);
        QCOMPARE(priority1->findData(2), -1);                // item 2 left out of the other list
        auto* revert = view->findChild<QComboBox*>("1236");  // renamed after Priority 2
        QCOMPARE(revert->itemText(revert->findData(0)), p.context.text(436));
        QVERIFY(lookBack->isEnabled());
        auto* dwell = view->findChild<QLineEdit*>("1048");
        dwell->setFocus();
        dwell->selectAll();
        QTest::keyClicks(dwell, "7");
        QTest::keyClick(dwell, Qt::Key_Return);
        // The typed 7 ends as "5.0" on screen and 50 in the byte: ten per shown unit, held at 5.0.
        QCOMPARE(int(p.context.image.mainByte(0x06)), 50);
        QCOMPARE(dwell->text(), QString("5.0"));
    }

    void keyGridEditingAndHighlight() {
        test::Program p;
        p.frame->show();
        auto* view = qobject_cast<CKeyView*>(p.frame->openEditor(cmd::kKeyAssignment)->widget());
        QVERIFY(view);
        CMSFlexGrid* grid = view->grid();
        // The tester checks the table model's invariants on every change and reports failures as
        // QtTest failures.
        QAbstractItemModelTester tester(grid->tableModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The key names are fixed; only the functions take the in-cell list.
        QVERIFY(!(grid->tableModel()->flags(grid->tableModel()->index(2, 0)) & Qt::ItemIsEditable));
        QVERIFY(grid->tableModel()->flags(grid->tableModel()->index(2, 1)) & Qt::ItemIsEditable);
        grid->setCurrentIndex(grid->tableModel()->index(2, 1));
        QCOMPARE(view->highlightedKey(), 4);  // the third row of a 7-key head
        // Opens the in-cell list on the current function cell.
        QVERIFY(grid->beginEdit());
        auto* list = qobject_cast<QComboBox*>(grid->cellEditor());
        QVERIFY(list);
        const int monitor = list->findText(p.context.text(313));
        list->setCurrentIndex(monitor);
        // Return commits the choice. Row 2 is key 4, so the byte written is 0x0300 + 4, not + 2.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(int(p.context.image.mainByte(0x0300 + 4)), 3);
        QCOMPARE(
            grid->tableModel()->data(grid->tableModel()->index(2, 1), Qt::DisplayRole).toString(),
            p.context.text(313));
        QVERIFY(!view->findChild<QTabBar*>("1407")->isVisible());  // one head: no tabs

        // A letter typed on a row opens the list on the first function that starts with it.
        p.frame->activateWindow();
        grid->setFocus();
        grid->setCurrentIndex(grid->tableModel()->index(3, 1));
        // T opens the list on the first function starting with T; Return then takes it for row 3,
        // that is, key 5.
        QTest::keyClick(grid, Qt::Key_T);
        QApplication::processEvents();
        QVERIFY(grid->editing());
        QTest::keyClick(grid->cellEditor(), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(int(p.context.image.mainByte(0x0300 + 5)), 6);  // TX Power

        // Ctrl+C on that row, Ctrl+V on the first, Delete on the second.
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(grid, k, m);
            QApplication::processEvents();
        };
        // Clicks the centre of the function cell of a row, which moves the current row as a user's
        // click does.
        auto click = [&](int row) {
            const QRect r = grid->visualRect(grid->tableModel()->index(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QApplication::processEvents();
        };
        // Copies the row 3 function, value 6.
        key(Qt::Key_C, Qt::ControlModifier);
        click(0);
        key(Qt::Key_V, Qt::ControlModifier);
        // Pasted on row 0, the 6 lands at key 0's byte.
        QCOMPARE(int(p.context.image.mainByte(0x0300 + 0)), 6);
        click(1);
        key(Qt::Key_Delete);
        // Delete empties the row 1 key to 0xFF and leaves the pasted row 0 untouched.
        QCOMPARE(int(p.context.image.mainByte(0x0300 + 1)), 0xFF);
        QCOMPARE(int(p.context.image.mainByte(0x0300 + 0)), 6);

        // A second head of the 13-key type: its grid has 13 rows.
        p.context.image.mainByte(0x3EE7) |= 0x18;  // bits 0x1000 and 0x0800 of the word
        // Rebuilds the grid for the second head, which now reads as the 13-key type.
        view->showHead(1);
        QCOMPARE(grid->tableModel()->rowCount(), 13);
        QCOMPARE(grid->tableModel()->data(grid->tableModel()->index(12, 0), Qt::DisplayRole),
                 QVariant(p.context.text(478)));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn.
QTEST_MAIN(FeatureViewTest)
#include "feature_view_test.moc"
