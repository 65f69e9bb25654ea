// The Function Port, Remote and Repeater Channel List and Test Frequency windows, driven a
// key at a time as a person types.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "core/channels/channel_cells.h"
#include "core/features/configuration.h"
#include "core/text/language.h"
#include "gui/features/feature_view.h"
#include "gui/grid/flex_grid.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

namespace {
// VHF 143-179 MHz on the first deck, UHF 445-495 MHz on the second.
ModelRecordBytes dualBand() {
    // Starts from the default record and overrides only two of its bytes; every other field keeps
    // its default.
    ModelRecordBytes r = defaultModelRecord();
    r[7] = 0x40;
    r[8] = 6;
    return r;
}
}  // namespace

class PortListViewsTest : public QObject {
    Q_OBJECT

  private:
    // Bundles a test program with one editor window. Constructing it opens the window, and the
    // helpers below drive it through whatever widget has the focus, running the event loop after
    // each step.
    struct Window {
        test::Program program;
        CFeatureView* view = nullptr;
        // A configuration for `record`, with `setUp` applied, and the window of `command`.
        Window(int command, const ModelRecordBytes& record,
               const std::function<void(RadioImage&)>& setUp = nullptr) {
            // setUp runs after the configuration is built, so its edits land on the built image
            // that the window then opens.
            RadioImage& image = program.context.image;
            setModelRecord(image, record);
            buildNewConfiguration(image);
            if (setUp) setUp(image);
            program.frame->show();
            // The frame is shown and made the active window so that QApplication::focusWidget(),
            // which key() and type() send to, is inside it.
            QApplication::setActiveWindow(program.frame.get());
            // view stays null when openEditor gives no sub-window or its widget is not a
            // CFeatureView; the tests use this to see that a command opened no window.
            if (QMdiSubWindow* sub = program.frame->openEditor(command))
                view = qobject_cast<CFeatureView*>(sub->widget());
            QApplication::processEvents();
        }
        std::uint8_t byte(std::size_t offset) { return program.context.image.mainByte(offset); }
        // Returns the grid of a page and gives it the focus, so the next key() or type() reaches
        // that grid.
        CMSFlexGrid* grid(int page) {
            CMSFlexGrid* g = view->grid(page);
            g->setFocus();
            return g;
        }
        // Reads what the cell displays (DisplayRole), as a person sees it, not the stored byte.
        QString cell(CMSFlexGrid* g, int row, int column) {
            return g->tableModel()
                ->data(g->tableModel()->index(row, column), Qt::DisplayRole)
                .toString();
        }
        // One key to whatever has the focus, then the event loop.
        void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            // QVERIFY in a void helper returns only from key(); the calling test goes on and fails
            // at its own next check.
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, k, m);
            QApplication::processEvents();
        }
        // Each character is sent as its Latin-1 key, with the event loop run after each one so the
        // grid can react per key (open an editor, move to another cell) as it would for a typist.
        void type(const QString& text) {
            for (const QChar c : text) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QApplication::processEvents();
            }
        }
        // Sets the current cell without a key press, then refocuses the grid so the next key lands
        // on that cell.
        void go(CMSFlexGrid* g, int row, int column) {
            g->setCurrentIndex(g->tableModel()->index(row, column));
            g->setFocus();
            QApplication::processEvents();
        }
    };

  private slots:
    void functionPortMovesAnOutputAndSharesAnInput() {
        // One head, one deck: function 2 sits on port 0.
        Window w(cmd::kFunctionPort, defaultModelRecord(),
                 [](RadioImage& i) { i.mainByte(0x0332) = 0; });
        QVERIFY(w.view);
        CMSFlexGrid* inputs = w.grid(0);
        // Seven input rows here, and six output rows on the next page, for the one-head, one-deck
        // default record.
        QCOMPARE(inputs->tableModel()->rowCount(), 7);
        QCOMPARE(w.cell(inputs, 0, 0), QString("Head 1 Input Port 1"));
        // Ctrl+Tab to the outputs.
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        // The current tab is mapped back to its page, and page 1 holds the outputs.
        QCOMPARE(w.view->pageOfTab(w.view->tabs()->currentIndex()), 1);
        CMSFlexGrid* outputs = w.grid(1);
        QCOMPARE(outputs->tableModel()->rowCount(), 6);
        // Row 0 (port 0) shows language text 544, the function that setUp placed there by zeroing
        // byte 0x0332.
        QCOMPARE(w.cell(outputs, 0, 1), w.program.context.text(544));
        w.go(outputs, 0, 1);
        // Three Downs from row 0 reach row 3, checked next.
        for (int i = 0; i < 3; ++i) w.key(Qt::Key_Down);
        QCOMPARE(outputs->currentIndex().row(), 3);
        w.key(Qt::Key_Return);
        // Return on the cell opens a drop-down editor whose current entry is row 3's present
        // function, text 530.
        auto* list = qobject_cast<QComboBox*>(outputs->cellEditor());
        QVERIFY(list);
        QCOMPARE(list->currentText(), w.program.context.text(530));
        for (int i = 0; i < 3; ++i) w.key(Qt::Key_Down);  // None, 0, 1, 2
        w.key(Qt::Key_Return);
        // The chosen entry is stored as 3 in byte 0x0332, and the two ports swap: row 0 now shows
        // 530 and row 3 shows 544.
        QCOMPARE(int(w.byte(0x0332)), 3);
        QCOMPARE(w.cell(outputs, 0, 1), w.program.context.text(530));
        QCOMPARE(w.cell(outputs, 3, 1), w.program.context.text(544));

        // Home Channel on an input enables Home Group in Optional Features.
        QMdiSubWindow* optional = w.program.frame->openEditor(cmd::kOptionalFeatures);
        // The Home Group edit is found by its object name "1387"; it starts disabled.
        auto* home = optional->widget()->findChild<QLineEdit*>("1387");
        QVERIFY(!home->isEnabled());
        w.program.frame->openEditor(cmd::kFunctionPort);
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        // With two pages, Ctrl+Tab from the outputs wraps back to the inputs on page 0.
        QCOMPARE(w.view->pageOfTab(w.view->tabs()->currentIndex()), 0);
        w.go(inputs, 2, 1);
        w.key(Qt::Key_Return);
        // Return on input row 2, column 1 opens its editor; the eight Downs below pick the entry
        // stored as 7 in byte 0x0320.
        QVERIFY(inputs->editing());
        for (int i = 0; i < 8; ++i) w.key(Qt::Key_Down);
        w.key(Qt::Key_Return);
        QCOMPARE(int(w.byte(0x0320)), 7);
        // The Optional Features window, still open, updates as soon as the input takes that entry.
        QVERIFY(home->isEnabled());
    }

    void remoteListTakesGroupThenChannel() {
        // No remote option: the window says so when it opens.
        {
            Window none(cmd::kRemoteList, defaultModelRecord());
            QVERIFY(none.view);
            // QTRY_VERIFY keeps running the event loop until text 238 is recorded, since the
            // message can come after the constructor returns.
            QTRY_VERIFY(none.program.prompts->asked.contains(none.program.context.text(238)));
            // Without the option, the entry cells are not editable.
            QVERIFY(!(none.view->grid(0)->tableModel()->flags(
                          none.view->grid(0)->tableModel()->index(0, 1)) &
                      Qt::ItemIsEditable));
            // ... and its rows look it: greyed, where rows that take an entry are not.
            QVERIFY(none.view->grid(0)->tableModel()->index(0, 1).data(Qt::BackgroundRole).isValid());
        }
        // setUp gives three channels a receive frequency and sets bits in byte 0x3EE7.
        Window w(cmd::kRemoteList, defaultModelRecord(), [](RadioImage& i) {
            ChannelCells cells(i, LanguageTexts::builtinEnglish());
            // The pairs are zero-based group and channel indexes; the comment gives them
            // one-based.
            for (const auto& [g, c] : {std::pair{0, 0}, {0, 1}, {2, 4}})  // 1/1, 1/2 and 3/5
                cells.setCellText("150.0", g, c, ChannelColumn::Receive, false);
            i.mainByte(0x3EE7) |= 0xA3;  // 15 entries
        });
        QApplication::processEvents();
        // With the option set, opening raises no message.
        QVERIFY(w.program.prompts->asked.isEmpty());
        CMSFlexGrid* g = w.grid(0);
        QCOMPARE(g->tableModel()->rowCount(), 15);
        QVERIFY(!g->tableModel()->index(0, 1).data(Qt::BackgroundRole).isValid());
        w.go(g, 0, 1);
        w.type("1");
        w.key(Qt::Key_Tab);  // commits and moves to the channel
        QCOMPARE(g->currentIndex().column(), 2);
        w.type("2");
        w.key(Qt::Key_Return);
        // Row r keeps its group at 0x0380 + 2r and its channel at the byte after it, so row 0 uses
        // 0x0380 and 0x0381. The typed 1 and 2 are stored as 1 and 2.
        QCOMPARE(int(w.byte(0x0380)), 1);
        QCOMPARE(int(w.byte(0x0381)), 2);
        // The same pair again: refused with its message.
        w.go(g, 1, 1);
        w.type("1");
        w.key(Qt::Key_Tab);
        w.type("2");
        w.key(Qt::Key_Return);
        QCOMPARE(w.program.prompts->asked.last(), w.program.context.text(239));
        // Row 1 uses 0x0382 and 0x0383. The refused channel leaves 0x0383 at 0xFF, the value a
        // cleared channel also gets.
        QCOMPARE(int(w.byte(0x0383)), 0xFF);
        // A channel typed without a group goes to the group cell.
        w.go(g, 2, 2);
        // A digit typed in the channel cell of a row with no group opens the editor on the group
        // cell, and the digit goes there.
        w.type("3");
        QVERIFY(g->editing());
        QCOMPARE(g->currentIndex().column(), 1);
        w.key(Qt::Key_Return);
        // Row 2 is at 0x0384, and its channel byte 0x0385 stays 0xFF.
        QCOMPARE(int(w.byte(0x0384)), 3);
        QCOMPARE(int(w.byte(0x0385)), 0xFF);
        // A group that does not exist.
        w.go(g, 3, 1);
        // Only groups 1 and 3 have channels here, so group 9 is refused with text 241 and row 3's
        // byte 0x0386 stays 0xFF.
        w.type("9");
        w.key(Qt::Key_Return);
        QCOMPARE(w.program.prompts->asked.last(), w.program.context.text(241));
        QCOMPARE(int(w.byte(0x0386)), 0xFF);
        // A new group clears the channel.
        w.go(g, 0, 1);
        w.type("3");
        w.key(Qt::Key_Return);
        // Changing row 0's group sets its channel byte back to 0xFF, and the channel cell shows
        // empty.
        QCOMPARE(int(w.byte(0x0380)), 3);
        QCOMPARE(int(w.byte(0x0381)), 0xFF);
        QCOMPARE(w.cell(g, 0, 2), QString());
    }

    void repeaterListOnlyWithASecondBand() {
        Window single(cmd::kRepeaterList, defaultModelRecord());
        // With one band, the command opens no window.
        QVERIFY(!single.view);
        Window dual(cmd::kRepeaterList, dualBand(), [](RadioImage& i) {
            // Group index 1, channel index 0, entered below as group 2, channel 1.
            ChannelCells(i, LanguageTexts::builtinEnglish())
                .setCellText("150.0", 1, 0, ChannelColumn::Receive, false);
        });
        QVERIFY(dual.view);
        CMSFlexGrid* g = dual.grid(0);
        QCOMPARE(g->tableModel()->rowCount(), 2);
        // A single page keeps the tab bar hidden.
        QVERIFY(!dual.view->tabs()->tabBar()->isVisible());
        dual.go(g, 1, 1);
        dual.type("2");
        dual.key(Qt::Key_Tab);
        dual.type("1");
        dual.key(Qt::Key_Return);
        // Row 1's pair is stored at 0x005A and 0x005B.
        QCOMPARE(int(dual.byte(0x005A)), 2);
        QCOMPARE(int(dual.byte(0x005B)), 1);
    }

    void testFrequencyPerDeck() {
        Window single(cmd::kTestFrequency, defaultModelRecord());
        QVERIFY(single.view);
        QVERIFY(!single.view->tabs()->tabBar()->isVisible());
        CMSFlexGrid* g = single.grid(0);
        // One row per test channel. Deck 1 keeps 8 bytes per channel from 0x3F00, so row 8
        // (channel 9) starts at 0x3F00 + 8 × 8 = 0x3F40.
        QCOMPARE(g->tableModel()->rowCount(), 16);
        // Channel 9 has no receive frequency: typing into its transmit starts the receive.
        single.go(g, 8, 2);
        // Typing into the empty channel's transmit cell moves the edit to the receive cell. The
        // first "1" goes there, and "50.5" completes 150.5, shown as 150.50000.
        single.type("1");
        QCOMPARE(g->currentIndex().column(), 1);
        single.type("50.5");
        single.key(Qt::Key_Tab);
        QCOMPARE(single.cell(g, 8, 1), QString("150.50000"));
        QCOMPARE(g->currentIndex().column(), 2);
        single.type("200");  // inside the VHF range, outside the band
        single.key(Qt::Key_Return);
        // 200 is refused with text 223, and the transmit bytes from 0x3F44 stay 0xFF.
        QCOMPARE(single.program.prompts->asked.last(), single.program.context.text(223));
        QCOMPARE(int(single.byte(0x3F00 + 8 * 8 + 4)), 0xFF);
        // The refusal leaves the editor open, so 151 is typed straight in without moving back to
        // the cell.
        single.type("151");
        single.key(Qt::Key_Return);
        // For 151 the test expects 0x15 at 0x3F47 and 0x10 at 0x3F46.
        QCOMPARE(int(single.byte(0x3F00 + 8 * 8 + 7)), 0x15);
        QCOMPARE(int(single.byte(0x3F00 + 8 * 8 + 6)), 0x10);
        // Emptying the receive frequency takes the transmit one with it: none stays hidden.
        single.go(g, 8, 1);
        // Delete and Return empty the receive cell; all 8 bytes of the record, transmit included,
        // go back to 0xFF.
        single.key(Qt::Key_Delete);
        single.key(Qt::Key_Return);
        QCOMPARE(single.cell(g, 8, 1), QString());
        for (std::size_t i = 0; i < 8; ++i) QCOMPARE(int(single.byte(0x3F00 + 8 * 8 + i)), 0xFF);
        QCOMPARE(single.cell(g, 0, 1), QString("161.10000"));  // another channel keeps its own

        Window dual(cmd::kTestFrequency, dualBand());
        // The second band adds a second page, so the tab bar shows.
        QVERIFY(dual.view->tabs()->tabBar()->isVisible());
        // Called only to give the window focus, so that Ctrl+Tab reaches it.
        dual.grid(0);
        dual.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(dual.view->pageOfTab(dual.view->tabs()->currentIndex()), 1);
        CMSFlexGrid* deck2 = dual.grid(1);
        dual.go(deck2, 15, 1);
        dual.type("460.5");
        dual.key(Qt::Key_Return);
        // Deck 2 keeps 8 bytes per channel from 0x3E00, so row 15 starts at 0x3E78. For 460.5 the
        // test expects 0x46 at offset 3 and 0x05 at offset 2.
        QCOMPARE(int(dual.byte(0x3E00 + 15 * 8 + 3)), 0x46);
        QCOMPARE(int(dual.byte(0x3E00 + 15 * 8 + 2)), 0x05);
    }
};

QTEST_MAIN(PortListViewsTest)
#include "port_list_views_test.moc"
