// Zendral, Emergency Information, Operator Selectable Tone and Embedded Message as a person
// uses them: one key at a time, the event loop running between keys.
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QClipboard>
#include <QtTest>

#include "core/channels/channel_cells.h"
#include "gui/features/feature_view.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/editor_registry.h"
#include "gui/services/prompts.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

namespace {

struct Window {
    test::Program program;
    CFeatureView* view = nullptr;
    explicit Window(int command, const std::function<void(RadioImage&)>& before = {}) {
        if (before) before(program.context.image);
        program.frame->show();
        QApplication::setActiveWindow(program.frame.get());
        view = qobject_cast<CFeatureView*>(program.frame->openEditor(command)->widget());
        QApplication::processEvents();
    }
    RadioImage& image() { return program.context.image; }
    int byte(std::size_t offset) { return image().mainByte(offset); }
    template <typename T>
    T* find(const char* id) {
        return view->findChild<T*>(id);
    }
    static void press(QWidget* target, int key) {
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QApplication::processEvents();
    }
    // Types into a field as a person does, then leaves it with Enter.
    void type(const char* id, const QString& text) {
        auto* edit = find<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QApplication::processEvents();
        if (text.isEmpty()) press(edit, Qt::Key_Backspace);
        for (QChar ch : text) {
            QTest::keyClick(edit, ch.toLatin1());
            QApplication::processEvents();
        }
        press(edit, Qt::Key_Return);
    }
};

}  // namespace

class FeatureEditorsTest : public QObject {
    Q_OBJECT

  private slots:
    void zendralIdentityRebuildsItsRecords() {
        Window w(32791);
        QVERIFY(w.view);
        QVERIFY(!w.view->tabs()->tabBar()->isVisible());
        w.image().mainByte(0x0340 + 0x08 + 8) = 0x00;  // spoil the first record's fleet byte
        w.type("1174", "50");
        QCOMPARE(w.byte(0x0343), 1);  // fleet 100
        QCOMPARE(w.find<QLineEdit>("1174")->text(), QString("100"));
        QCOMPARE(w.byte(0x0340 + 0x08 + 8), 1);
        QCOMPARE(w.byte(0x3B1E + 8), 1);  // and the derived block with it
        w.type("1175", "4999");
        QCOMPARE(int(w.image().word(0x0344)), 4000);
        QCOMPARE(w.byte(0x0340 + 0x16 + 9), 0xFA);
        // The ID spins too: Up from the top wraps to the bottom, and the records follow.
        auto* id = w.find<QLineEdit>("1175");
        id->setFocus();
        QApplication::processEvents();
        Window::press(id, Qt::Key_Up);
        QCOMPARE(int(w.image().word(0x0344)), 1);  // ID 1000
        QCOMPARE(id->text(), QString("1000"));
        QCOMPARE(w.byte(0x0340 + 0x16 + 10), 0x10);  // ID 1 in its high nibble

        w.type("1178", "5");
        QCOMPARE(int(w.image().word(0x0346)), 90);
        QTest::mouseClick(w.view->findChild<QToolButton*>("1000up"), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(int(w.image().word(0x0346)), 100);
        QCOMPARE(w.find<QLineEdit>("1178")->text(), QString("10"));
        w.type("1178", "");
        QCOMPARE(int(w.image().word(0x0346)), 490);
        QCOMPARE(w.view->helpContextOf(w.find<QLineEdit>("1175")), 603);
    }

    // A real message box as the window opens: once it is answered with Enter, the keys go
    // to the window that opened, not to the one that was active before it.
    void keysGoToTheWindowThatOpenedAfterItsMessage() {
        test::Program p;
        p.context.prompts = std::make_unique<QtPrompts>();
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        QVERIFY(QTest::qWaitForWindowActive(p.frame.get()));
        QMdiSubWindow* channels = p.frame->openEditor(cmd::kChannelInformation);
        QVERIFY(channels);
        QApplication::processEvents();
        bool answered = false;
        std::function<void()> answer = [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                QTimer::singleShot(20, answer);
                return;
            }
            QTest::keyClick(box, Qt::Key_Return);
            answered = true;
        };
        QTimer::singleShot(20, answer);
        QMdiSubWindow* emergency = p.frame->openEditor(32781);
        QTRY_VERIFY(answered);
        // The window manager activates the main window again once the box is gone.
        QApplication::setActiveWindow(p.frame.get());
        QApplication::processEvents();
        QTRY_VERIFY(emergency->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(emergency->mdiArea()->activeSubWindow(), emergency);
    }

    // A window opened from the menu takes the keyboard from the one that had it.
    void aWindowOpenedFromTheMenuTakesTheKeys() {
        test::Program p;
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        QVERIFY(QTest::qWaitForWindowActive(p.frame.get()));
        QMdiSubWindow* channels = p.frame->openEditor(cmd::kChannelInformation);
        QTRY_VERIFY(channels->isAncestorOf(QApplication::focusWidget()));
        p.frame->action(cmd::kScanInformation)->trigger();
        QMdiSubWindow* scan = p.frame->editorWindow(cmd::kScanInformation);
        QVERIFY(scan);
        QTRY_VERIFY(scan->isAncestorOf(QApplication::focusWidget()));
    }

    void emergencyMessageEnableRulesAndRefusal() {
        Window w(32781);
        // No key holds the emergency function: the message once, the channel edits off.
        QTRY_COMPARE(w.program.prompts->asked.size(), 1);
        QCOMPARE(w.program.prompts->asked.first(), w.program.context.text(224));
        QVERIFY(!w.find<QLineEdit>("1261")->isEnabled());
        QVERIFY(!w.find<QLineEdit>("1044")->isEnabled());

        // Emergency Type: step the list with the keyboard from None (first) to DTMF.
        auto* type = w.find<QComboBox>("1253");
        auto* dtmf = w.find<QLineEdit>("1249");
        auto* fleet = w.find<QLineEdit>("1050");
        QCOMPARE(w.byte(0x3A81), 0xFF);
        QVERIFY(!dtmf->isEnabled());
        QVERIFY(!fleet->isEnabled());
        QVERIFY(w.find<QLineEdit>("1241")->isEnabled());
        type->setFocus();
        Window::press(type, Qt::Key_Down);
        QCOMPARE(w.byte(0x3A81), 0);
        QVERIFY(dtmf->isEnabled());
        Window::press(type, Qt::Key_Down);
        QCOMPARE(w.byte(0x3A81), 1);
        QVERIFY(!dtmf->isEnabled());
        QVERIFY(fleet->isEnabled());
        w.type("1050", "120");
        QCOMPARE(w.byte(0x3A8F), 21);

        w.type("1241", "0");  // Active Time: 0 becomes 1
        QCOMPARE(w.byte(0x3A88), 1);
        QCOMPARE(w.find<QLineEdit>("1241")->text(), QString("1"));
        w.type("1241", "");
        QCOMPARE(w.byte(0x3A88), 3);

        // Mode type 1 (the default) keeps the locator tones off; the type is copied to the
        // common settings.
        auto* mode = w.find<QComboBox>("1251");
        auto* locator = w.find<QLineEdit>("1243");
        QVERIFY(!locator->isEnabled());
        mode->setFocus();
        Window::press(mode, Qt::Key_Up);
        QCOMPARE(w.byte(0x3A8D), 0);
        QCOMPARE(w.byte(0x005E), 0);
        QVERIFY(locator->isEnabled());
        Window::press(mode, Qt::Key_Down);
        QCOMPARE(w.byte(0x3A8D), 1);
        QCOMPARE(w.byte(0x005E), 1);
        QVERIFY(!locator->isEnabled());
        QCOMPARE(w.program.prompts->asked.size(), 1);  // the opening message stayed single
    }

    void emergencyGroupThatDoesNotExistIsRefused() {
        Window w(32781, [](RadioImage& image) {
            image.mainByte(0x0300 + 4) = 14;  // the emergency function on a key
            ChannelCells(image, LanguageTexts::placeholder())
                .setCellText("150.0", 1, 0, ChannelColumn::Receive, false);  // group 2
        });
        QTest::qWait(20);
        QVERIFY(w.program.prompts->asked.isEmpty());  // a key holds the function: no message
        auto* group = w.find<QLineEdit>("1261");
        QVERIFY(group->isEnabled());
        w.type("1261", "9");
        QCOMPARE(w.program.prompts->asked.last(), w.program.context.text(241));
        QCOMPARE(w.byte(0x56), 0xFF);
        QCOMPARE(group->text(), QString());
        w.type("1261", "2");
        QCOMPARE(w.byte(0x56), 1);
        QVERIFY(w.find<QLineEdit>("1044")->isEnabled());
    }

    void ostGridEntries() {
        Window w(32789);
        CMSFlexGrid* grid = w.view->grid(0);
        QVERIFY(grid);
        // Tab from the grid goes on to Close and Help, then round to the first control.
        grid->setFocus();
        QApplication::processEvents();
        Window::press(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.find<QWidget>("1011"));
        Window::press(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.find<QWidget>("111"));
        Window::press(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.view->isAncestorOf(QApplication::focusWidget()));
        Window::press(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.find<QWidget>("111"));
        QAbstractItemModelTester tester(grid->tableModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto target = [grid]() -> QWidget* {
            QWidget* editor = grid->cellEditor();
            if (!editor) return grid;
            if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
                return combo->lineEdit();
            return editor;
        };
        auto type = [&](const QString& text) {
            for (QChar ch : text) {
                QTest::keyClick(target(), ch.toLatin1());
                QApplication::processEvents();
            }
            QTest::keyClick(target(), Qt::Key_Return);
            QApplication::processEvents();
        };
        auto cell = [grid](int row, int column) {
            return grid->tableModel()->index(row, column).data().toString();
        };
        grid->setFocus();
        // The first typed letter opens the name editor and is kept; letters become capitals.
        grid->setCurrentIndex(grid->tableModel()->index(1, 1));
        type("base 1");
        QCOMPARE(cell(1, 1), QString("BASE 1"));
        QCOMPARE(w.image().nameByte(0x1A10), std::uint8_t('B'));
        QCOMPARE(w.image().nameByte(0x1A10 + 15), std::uint8_t(' '));
        grid->setCurrentIndex(grid->tableModel()->index(1, 2));
        type("67");
        QCOMPARE(cell(1, 2), QString("67.0"));
        QCOMPARE(int(w.image().word(0x0224)), 0x029E);
        grid->setCurrentIndex(grid->tableModel()->index(1, 3));
        type("D023I");
        QCOMPARE(int(w.image().word(0x0226)), 0xA813);
        // Enter opens the tone's editor on its text; five blanks mean no tone.
        grid->setCurrentIndex(grid->tableModel()->index(1, 2));
        QTest::keyClick(grid, Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(grid->editing());
        QTest::keyClick(target(), Qt::Key_A, Qt::ControlModifier);
        type("     ");
        QCOMPARE(int(w.image().word(0x0224)), 0xFFFF);
        QCOMPARE(cell(1, 2), w.program.context.text(262));

        auto* direct = w.find<QCheckBox>("1403");
        direct->click();
        QCOMPARE(w.byte(0x1A), 1);
        QCOMPARE(w.view->helpContextOf(direct), 40);
    }

    void embeddedMessageLines() {
        Window w(32788);
        w.type("1010", "Hello, World!");
        QCOMPARE(w.byte(0x3E80), int('H'));
        QCOMPARE(w.byte(0x3E80 + 13), int(' '));
        QCOMPARE(w.byte(0x3E80 + 31), int(' '));
        w.type("1009", "   ");
        for (std::size_t i = 0; i < 32; ++i) QCOMPARE(w.byte(0x3EA0 + i), 0xFF);
        QCOMPARE(w.find<QLineEdit>("1009")->text(), QString());
        QCOMPARE(w.find<QLineEdit>("1010")->maxLength(), 32);

        // Characters the radio cannot hold in one byte are not taken, typed or pasted.
        auto* line = w.find<QLineEdit>("1009");
        line->setFocus();
        line->selectAll();
        QApplication::processEvents();
        QTest::keyClick(line, 'A');
        QApplication::processEvents();
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString(QChar(0xE4)));
        QApplication::sendEvent(line, &umlaut);
        QApplication::processEvents();
        QGuiApplication::clipboard()->setText(QString::fromUtf8("b\u00e9c\u20ac d\nnext line"));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(line->text(), QString("Abc d"));
        Window::press(line, Qt::Key_Return);
        QCOMPARE(w.byte(0x3EA0 + 1), int('b'));
        QCOMPARE(w.byte(0x3EA0 + 4), int('d'));
    }
};

QTEST_MAIN(FeatureEditorsTest)
#include "feature_editors_test.moc"
