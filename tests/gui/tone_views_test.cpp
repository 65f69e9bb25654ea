// The 2-Tone and DTMF windows driven from the keyboard, one key at a time.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "gui/features/feature_view.h"
#include "gui/grid/flex_grid.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

class ToneViewsTest : public QObject {
    Q_OBJECT

  private:
    struct Window {
        test::Program program;
        CFeatureView* view = nullptr;
        explicit Window(int command, std::function<void(RadioImage&)> prepare = {}) {
            if (prepare) prepare(program.context.image);
            program.frame->show();
            QApplication::setActiveWindow(program.frame.get());
            view = qobject_cast<CFeatureView*>(program.frame->openEditor(command)->widget());
        }
        int byte(std::size_t offset) { return program.context.image.mainByte(offset); }
        // Pages that repeat their rows name their controls alike: look on the tab's page.
        template <typename T>
        T* on(int tab, const char* id) {
            return view->tabs()->widget(tab)->findChild<T*>(id);
        }
    };

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    static void typeKeys(const QString& keys) {
        for (QChar c : keys) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QApplication::processEvents();
        }
    }
    static void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }

  private slots:
    void twoToneTypingListsAndTabs() {
        Window w(cmd::kTwoTone);
        QVERIFY(w.view);
        QCOMPARE(w.view->tabs()->count(), 3);
        auto* toneA = w.on<QLineEdit>(0, "1080");
        auto* toneC = w.on<QLineEdit>(0, "1083");
        QVERIFY(toneA->isEnabled());
        QVERIFY(!toneC->isEnabled());  // A - B uses no C

        focus(toneA);
        typeKeys("1000");
        press(Qt::Key_Tab);
        QCOMPARE(w.byte(0x80 + 0x15), 0x00);
        QCOMPARE(w.byte(0x80 + 0x16), 0x00);
        QCOMPARE(w.byte(0x80 + 0x17), 0x01);
        QCOMPARE(toneA->text(), QString("1000.0"));
        focus(toneA);
        typeKeys("3000");  // clamped silently
        press(Qt::Key_Return);
        QCOMPARE(toneA->text(), QString("2840.0"));
        QTest::mouseClick(w.on<QToolButton>(0, "1079up"), Qt::LeftButton);  // wraps round
        QApplication::processEvents();
        QCOMPARE(toneA->text(), QString("288.5"));
        QCOMPARE(w.byte(0x80 + 0x15), 0x85);

        // Decoder 2 set to C from the keyboard: C is enabled, decoder 1 loses C.
        auto* decoder2 = w.on<QComboBox>(0, "1072");
        auto* decoder1 = w.on<QComboBox>(0, "1071");
        QCOMPARE(decoder2->findData(4), -1);
        focus(decoder2);
        press(Qt::Key_C);
        QCOMPARE(w.byte(0x80 + 0x62), 3);
        QVERIFY(toneC->isEnabled());
        QVERIFY(w.on<QComboBox>(0, "1075")->isEnabled());
        QCOMPARE(decoder1->findData(3), -1);

        // The next code has its own values and rules.
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.view->tabs()->currentIndex(), 1);
        QCOMPARE(w.on<QLineEdit>(1, "1080")->text(), QString("321.7"));
        QVERIFY(!w.on<QLineEdit>(1, "1083")->isEnabled());
        QVERIFY(w.on<QComboBox>(1, "1071")->findData(3) >= 0);
        QCOMPARE(w.view->helpContextOf(w.on<QLineEdit>(1, "1081")), 36);
        // A format chosen here narrows this code's other list, not the first code's.
        focus(w.on<QComboBox>(1, "1072"));
        press(Qt::Key_B);  // the first item starting with B: "B - C"
        QCOMPARE(w.byte(0x80 + 0x62 + 6), 6);
        QCOMPARE(w.on<QComboBox>(1, "1071")->findData(6), -1);
        QVERIFY(decoder1->findData(6) >= 0);
        QVERIFY(w.on<QLineEdit>(1, "1083")->isEnabled());

        // Transpond on code 2: both bytes of that code rewritten.
        auto* transpond = w.on<QCheckBox>(1, "1497");
        focus(transpond);
        press(Qt::Key_Space);
        QCOMPARE(w.byte(0x80 + 0x64 + 6), 1);
        QCOMPARE(w.byte(0x80 + 0x72 + 1), 3);
        QCOMPARE(w.byte(0x80 + 0x72), 1);
    }

    void dtmfEncoderAndAutoDialGrid() {
        Window w(cmd::kDtmf);
        QCOMPARE(w.view->tabs()->count(), 3);  // Auto Dial on: the list is there
        auto* speed = w.on<QLineEdit>(0, "1116");
        focus(speed);
        typeKeys("9");
        press(Qt::Key_Return);
        QCOMPARE(w.byte(0x40), 1);
        QCOMPARE(w.byte(0x41), 6);  // 0 ms with offset 6 in place of 8
        QCOMPARE(speed->text(), QString("8"));
        QCOMPARE(QApplication::focusWidget(), w.on<QLineEdit>(0, "1054"));  // Enter moved on

        // Manual Dial off clears and disables Keypad Auto PTT.
        auto* keypad = w.on<QCheckBox>(0, "1403");
        QVERIFY(keypad->isChecked());
        focus(w.on<QCheckBox>(0, "1331"));
        press(Qt::Key_Space);
        QCOMPARE(w.byte(0x47), 0);
        QCOMPARE(w.byte(0x46), 0);
        QVERIFY(!keypad->isChecked());
        QVERIFY(!keypad->isEnabled());

        // To the auto-dial tab; a number typed into the third entry.
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.view->pageOfTab(w.view->tabs()->currentIndex()), 2);
        CMSFlexGrid* grid = w.view->grid(2);
        QVERIFY(grid);
        grid->setFocus();
        grid->setCurrentIndex(grid->tableModel()->index(2, 1));
        QApplication::processEvents();
        typeKeys("1*");
        QVERIFY(grid->editing());
        typeKeys(" 2#");  // the space cannot be typed
        press(Qt::Key_Return);
        const auto& records = w.program.context.image.working().records;
        QCOMPARE(int(records[32]), int('1'));
        QCOMPARE(int(records[33]), int('E'));
        QCOMPARE(int(records[34]), int('2'));
        QCOMPARE(int(records[35]), int('F'));
        QCOMPARE(int(records[36]), 0);
        QCOMPARE(
            grid->tableModel()->data(grid->tableModel()->index(2, 1), Qt::DisplayRole).toString(),
            QString("1*2#"));
        // Esc in the editor puts the number back.
        typeKeys("5");
        press(Qt::Key_Escape);
        QCOMPARE(
            grid->tableModel()->data(grid->tableModel()->index(2, 1), Qt::DisplayRole).toString(),
            QString("1*2#"));
        QCOMPARE(int(records[32]), int('1'));
    }

    void dtmfWithoutAutoDialAndUnderDirectOst() {
        Window w(cmd::kDtmf, [](RadioImage& image) {
            image.mainByte(0x48) = 0;  // Auto Dial off
            image.mainByte(0x1A) = 1;  // Direct OST on
            image.mainByte(0x4A) = 0;  // Call Alert 0, Transpond off
            image.mainByte(0x5C) = 0;
        });
        QCOMPARE(w.view->tabs()->count(), 2);
        QVERIFY(!w.on<QCheckBox>(0, "1404")->isEnabled());
        QVERIFY(!w.on<QCheckBox>(0, "1403")->isEnabled());
        QVERIFY(!w.on<QCheckBox>(0, "1405")->isEnabled());
        // The decoder tab: a code typed and stored padded.
        press(Qt::Key_Tab, Qt::ControlModifier);
        // Call Alert 0 and 2 may read alike; the list shows the item of the value held.
        QCOMPARE(w.on<QComboBox>(1, "1005")->currentData().toInt(), 0);
        auto* primary = w.on<QLineEdit>(1, "1100");
        QCOMPARE(primary->text(), QString("159D"));
        focus(primary);
        typeKeys("12");
        press(Qt::Key_Tab);
        QCOMPARE(w.byte(0x60), int('1'));
        QCOMPARE(w.byte(0x61), int('2'));
        for (std::size_t i = 0x62; i < 0x67; ++i) QCOMPARE(w.byte(i), int(' '));
    }
};

QTEST_MAIN(ToneViewsTest)
#include "tone_views_test.moc"
