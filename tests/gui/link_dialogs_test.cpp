#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <csignal>

#include "gui/link/memory_map_dialog.h"
#include "gui/link/prompt_ui.h"
#include "gui/link/test_mode_dialog.h"
#include "gui/link/tune_dialog.h"
#include "gui/services/editor_registry.h"
#include "gui/services/help_window.h"
#include "sim/sim_port.h"
#include "sim/sim_server.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;
using test::radioState;
using test::runTestModeCommand;

namespace {

// One key to whatever has the focus, then the event loop, as a person types.
void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

void typeChar(char c) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, c);
    QApplication::processEvents();
}

QString address(CMemoryMapDlg& d) {
    return d.findChild<QLabel*>("1597")->text();
}

// A dialog that should have closed by itself is closed after `ms`, and that is noted, so a
// failing test ends instead of waiting for ever.
void closeIfStillOpen(QDialog* dialog, int ms, bool& stillOpen) {
    QTimer::singleShot(ms, [guard = QPointer<QDialog>(dialog), &stillOpen] {
        if (!guard || !guard->isVisible()) return;
        stillOpen = true;
        guard->reject();
    });
}

}  // namespace

class LinkDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void memoryMapOpensAtTheBottomAndEditsAsTyped() {
        test::Program p;
        auto& main = p.context.image.working().main;
        main[1] = 0x12;
        const auto before = main;
        CMemoryMapDlg d(p.context, kMemoryDeck, p.frame.get());
        QAbstractItemModelTester tester(d.grid()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        MemoryMapGrid* grid = d.grid();
        QCOMPARE(grid->currentIndex(), grid->model()->index(1023, 0));
        QCOMPARE(address(d), QString("0000"));
        QCOMPARE(grid->model()->headerData(1023, Qt::Vertical).toString(), QString("   000_"));
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));

        // "G" is no hex digit: nothing opens. "A" then Enter stores 0x0A and moves on.
        type(Qt::Key_G);
        QCOMPARE(QApplication::focusWidget(), grid);
        type(Qt::Key_A);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("1012"));
        type(Qt::Key_Return);
        QCOMPARE(int(p.context.image.transfer().main[0]), 0x0A);
        QCOMPARE(address(d), QString("0001"));
        // Backspace opens an empty editor; an empty commit stores FF.
        type(Qt::Key_Backspace);
        type(Qt::Key_Return);
        QCOMPARE(int(p.context.image.transfer().main[1]), 0xFF);
        // The character cell of byte 2 takes one character.
        grid->setCurrentCell(1024, 20);
        typeChar('Q');
        type(Qt::Key_Return);
        QCOMPARE(int(p.context.image.transfer().main[2]), 'Q');
        QCOMPARE(grid->model()->index(1023, 2).data().toString(), QString("51"));
        QCOMPARE(main, before);  // nothing reaches the configuration before Close

        // Right from byte 0x000F goes to 0x0010 on the line above; Left comes back.
        grid->setCurrentCell(1024, 16);
        type(Qt::Key_Right);
        QCOMPARE(address(d), QString("0010"));
        QCOMPARE(grid->currentIndex().row(), 1022);
        type(Qt::Key_Left);
        QCOMPARE(address(d), QString("000F"));
        type(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex().column(), 32);
        QCOMPARE(address(d), QString("000F"));

        d.findChild<QPushButton*>("1051")->click();
        QCOMPARE(int(main[0]), 0x0A);
        QCOMPARE(int(main[1]), 0xFF);
        QCOMPARE(int(main[2]), 'Q');
        QVERIFY(p.context.image.isModified());

        // Cancel, beside Close, leaves the configuration as it was.
        CMemoryMapDlg again(p.context, kMemoryDeck, p.frame.get());
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        type(Qt::Key_B);
        type(Qt::Key_Return);
        auto* cancel = again.findChild<QPushButton*>("2");
        QVERIFY(cancel && cancel->isVisible());
        QCOMPARE(cancel->text(), p.context.text(12));
        cancel->click();
        QCOMPARE(int(main[0]), 0x0A);
        QVERIFY(!again.isVisible());
    }

    void memoryMapReturnsToItsPlacePerModeAndEscapeKeepsTheConfiguration() {
        test::Program p;
        const auto before = p.context.image.working().names;
        {
            CMemoryMapDlg d(p.context, kMemoryDeck, p.frame.get());
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.grid()->setCurrentCell(1000, 5);
            d.findChild<QPushButton*>("1051")->click();
        }
        {
            CMemoryMapDlg head(p.context, kMemoryHead, p.frame.get());
            QAbstractItemModelTester tester(head.grid()->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            head.show();
            QVERIFY(QTest::qWaitForWindowActive(&head));
            QCOMPARE(head.grid()->currentIndex(), head.grid()->model()->index(511, 0));
            QCOMPARE(head.grid()->model()->rowCount(), 512);
            type(Qt::Key_7);
            type(Qt::Key_Escape);  // the editor: back to the old text
            type(Qt::Key_7);
            type(Qt::Key_Return);
            QCOMPARE(int(p.context.image.transfer().main[0]), 0x07);
            type(Qt::Key_Escape);  // the window: the configuration stays as it was
            QVERIFY(!head.isVisible());
        }
        QCOMPARE(p.context.image.working().names, before);
        CMemoryMapDlg again(p.context, kMemoryDeck, p.frame.get());
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        QCOMPARE(again.grid()->currentIndex(), again.grid()->model()->index(999, 4));
        QCOMPARE(address(again), QString("0184"));  // line 0x18, byte 4
    }

    void spaceBarTransmitsUnlessAButtonHasTheFocus() {
        test::Program p;
        p.context.link.setDevicePath("sim");
        PromptUi ui(p.context, nullptr);
        TestModeSession session(p.context.link, p.context.image, p.context.texts, ui);
        QVERIFY(session.openPort());
        QVERIFY(session.start());
        // Channel 2 not in use from here on: the spin skips it.
        std::fill_n(p.context.image.working().main.begin() + layout::kTestFreqBand1 + 8, 8, 0xFF);
        CTestModeDlg d(p.context, session, p.frame.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The spacing row says what it sets.
        auto* spacingLabel = d.findChild<QLabel*>("190");
        QVERIFY(spacingLabel && spacingLabel->isVisible());
        QCOMPARE(spacingLabel->text(), p.context.text(190));
        auto* channel = d.findChild<QSpinBox*>("2365");
        auto* tx = d.findChild<QPushButton*>("1030");
        channel->setFocus();
        type(Qt::Key_Up);
        QCOMPARE(channel->value(), 3);
        QCOMPARE(radioState(p).channel, 3);

        type(Qt::Key_Space);  // focus on the channel edit: transmit
        QVERIFY(radioState(p).transmitting);
        QVERIFY(tx->isChecked());
        QVERIFY(!channel->isEnabled());
        tx->setFocus();
        type(Qt::Key_Space);  // on TX the space bar presses the button
        QVERIFY(!radioState(p).transmitting);
        QVERIFY(channel->isEnabled());
        // The channel edit that transmitting locked has the focus again: Up steps on.
        QVERIFY(channel->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == channel);
        type(Qt::Key_Up);
        QCOMPARE(channel->value(), 4);

        tx->click();
        QVERIFY(radioState(p).transmitting);
        d.findChild<QPushButton*>("2")->setFocus();
        type(Qt::Key_Space);  // presses Close
        QVERIFY(!d.isVisible());
        session.leave();
        QVERIFY(!radioState(p).transmitting);
        QVERIFY(!p.context.link.isOpen());
    }

    void tuneMirrorsTransmitAndCancelSwitchesEverythingOff() {
        test::Program p;
        p.context.link.setDevicePath("sim");
        PromptUi ui(p.context, nullptr);
        TestModeSession session(p.context.link, p.context.image, p.context.texts, ui);
        QVERIFY(session.openPort() && session.start());
        CTestModeDlg d(p.context, session, p.frame.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* list = d.findChild<QListWidget*>("2357");
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == 8) list->setCurrentRow(row);
        list->setFocus();
        bool checked = false;
        // Acts once the Tune dialog has switched its item on and shown the value; the radio
        // work runs inside the dialog, so the check re-arms itself until then.
        std::function<void()> act = [&] {
            auto* tune = d.findChild<CTuneDlg*>();
            auto* value = tune ? tune->findChild<QSpinBox*>("1885") : nullptr;
            if (!value || !tune->isVisible() || tune->shownPoint() != 0) {
                QTimer::singleShot(20, act);
                return;
            }
            QCOMPARE(tune->findChild<QTabBar*>("2363")->count(), 4);
            QCOMPARE(radioState(p).itemCommand, 0x17);
            QCOMPARE(value->value(), 0x86);  // the simulated radio's byte 6
            value->stepBy(2);
            tune->findChild<QSpinBox*>("1886")->stepBy(5);  // level 20 -> 25
            tune->findChild<QPushButton*>("tx")->click();
            checked = d.findChild<QPushButton*>("1030")->isChecked();
            tune->findChild<QPushButton*>("IDCANCEL")->click();
        };
        QTimer::singleShot(0, act);
        type(Qt::Key_Return);  // Enter on the list opens the item
        QVERIFY(checked);
        const auto state = radioState(p);
        QVERIFY(!state.transmitting);
        QCOMPARE(state.itemCommand, -1);
        QVERIFY(!d.findChild<QPushButton*>("1030")->isChecked());
        QCOMPARE(session.value(8, 0), 0x88);  // read back from the radio: two nudges up
        // The test mode window shows the level the Tune dialog set, under its label.
        auto* levelLabel = d.findChild<QLabel*>("191");
        QVERIFY(levelLabel && levelLabel->isVisible());
        QCOMPARE(levelLabel->text(), p.context.text(191));
        QCOMPARE(d.findChild<QLabel*>("level")->text().trimmed(), QString("25"));

        // F1 opens the test mode's help page, as its Help button does.
        QApplication::setActiveWindow(&d);
        list->setFocus();
        QApplication::processEvents();
        type(Qt::Key_F1);
        HelpWindow* help = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HelpWindow*>(w); h && h->isVisible()) help = h;
        QVERIFY(help);  // (without the help folder beside the tests it shows the contents)
        help->close();
    }

    void theCommandEndsTestModeWhateverClosesTheDialog() {
        test::Program p;
        p.context.link.setDevicePath("sim");
        QVERIFY(runTestModeCommand(p, [&](CTestModeDlg* d) {
            d->findChild<QPushButton*>("1030")->click();
            QVERIFY(radioState(p).transmitting);
            d->close();  // the window's close box
        }));
        QVERIFY(!radioState(p).transmitting);
        QVERIFY(!p.context.link.isOpen());
    }

    // A kill, an ended session or a stop (Ctrl+Z from the terminal that started the program)
    // while transmitting: the dialog closes, the transmitter goes off, End is sent and the
    // port closed; only then does the signal go on to whoever had it before (here a recorder
    // that looks at the radio, so the test lives, as the program does after a stop).
    void aStopSignalSwitchesTheTransmitterOffFirst() {
        static std::atomic<int> passedOn{0};
        static std::atomic<bool> radioHeldWhenPassedOn{true};
        static test::Program* program = nullptr;
        for (int signal : {SIGHUP, SIGTERM, SIGUSR1, SIGALRM, SIGTSTP}) {
            test::Program p;
            p.context.link.setDevicePath("sim");
            program = &p;
            passedOn = 0;
            radioHeldWhenPassedOn = true;
            struct sigaction recorder {};
            struct sigaction previous {};
            // Raised on this thread by the program itself, after the radio was left.
            recorder.sa_handler = [](int s) {
                passedOn = s;
                radioHeldWhenPassedOn =
                    radioState(*program).transmitting || program->context.link.isOpen();
            };
            sigemptyset(&recorder.sa_mask);
            sigaction(signal, &recorder, &previous);
            bool keyed = false;
            bool stillOpen = false;
            QVERIFY(runTestModeCommand(p, [&](CTestModeDlg* d) {
                d->findChild<QPushButton*>("1030")->click();
                keyed = radioState(p).transmitting;
                std::raise(signal);
                closeIfStillOpen(d, 5000, stillOpen);
            }));
            sigaction(signal, &previous, nullptr);
            QVERIFY(keyed);
            QVERIFY(!stillOpen);
            QVERIFY(!radioState(p).transmitting);
            QVERIFY(!p.context.link.isOpen());
            QCOMPARE(passedOn.load(), signal);
            QVERIFY(!radioHeldWhenPassedOn);
            // Continued after a stop, the program says why the window went.
            QCOMPARE(!p.prompts->asked.isEmpty() &&
                         p.prompts->asked.last().contains("program was stopped"),
                     signal == SIGTSTP);
        }
    }

    // A radio that goes away while transmitting is noticed within seconds, and the message
    // says what that means; test mode ends.
    void aLinkLostWhileTransmittingIsNoticedAndSaid() {
        test::Program p;
        p.context.link.setDevicePath("sim");
        auto* provider = static_cast<sim::SimAwareProvider*>(p.context.provider.get());
        std::unique_ptr<sim::SimRadio> taken;
        bool stillOpen = false;
        QVERIFY(runTestModeCommand(p, [&](CTestModeDlg* d) {
            d->findChild<QPushButton*>("1030")->click();
            taken = provider->server()->swapRadio(nullptr);
            closeIfStillOpen(d, 15000, stillOpen);
        }));
        QVERIFY(taken);
        QVERIFY(taken->testState().transmitting);  // the radio went before transmit off
        QVERIFY(!stillOpen);
        QVERIFY(!p.prompts->asked.isEmpty());
        QVERIFY2(p.prompts->asked.last().contains("may still be on: switch the radio off"),
                 qPrintable(p.prompts->asked.last()));
        QVERIFY(!p.context.link.isOpen());
    }
};

QTEST_MAIN(LinkDialogsTest)
#include "link_dialogs_test.moc"
