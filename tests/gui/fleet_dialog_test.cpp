/*
 * Tests the fleet write dialog against simulated radios. Ports are ticked from the keyboard, an
 * identities CSV path is typed into its field, and the run is awaited with QTRY macros until
 * running() turns false. The tests then check the table's result, model, identity and progress
 * cells and the bytes each radio holds. The anonymous-namespace helpers type as a person does, one
 * key and then the event loop, and find rows by their port name.
 */
#include "gui/link/fleet_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <fstream>

#include "core/features/settings_text.h"
#include "core/link/serial_system.h"
#include "sim/sim_port.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

namespace {

// One key to whatever has the focus, then the event loop, as a person types.
void type(int key) {
    QWidget* focus = QApplication::focusWidget();
    // On failure QVERIFY returns from this helper only, with the failure recorded against the
    // running test.
    QVERIFY(focus);
    QTest::keyClick(focus, static_cast<Qt::Key>(key));
    QApplication::processEvents();
}

void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The char overload of keyClick types that character, so a whole path can be entered key
        // by key.
        QTest::keyClick(focus, c.toLatin1());
        QApplication::processEvents();
    }
}

int rowOf(QTableWidget* table, const QString& port) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, FleetDialog::kPort)->text() == port) return r;
    return -1;
}

// Ticks the ports by keyboard: from the first cell down to each port, then Space.
void tick(FleetDialog& d, const QStringList& ports) {
    QTableWidget* table = d.table();
    table->setFocus();
    QApplication::processEvents();
    for (const QString& port : ports) {
        // Ctrl+Home returns to the first cell each time, so the number of Down presses equals the
        // row index.
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        for (int r = 0; r < rowOf(table, port); ++r) type(Qt::Key_Down);
        QCOMPARE(table->currentRow(), rowOf(table, port));
        // Space toggles the check box in the port cell.
        type(Qt::Key_Space);
        QCOMPARE(table->item(rowOf(table, port), FleetDialog::kPort)->checkState(), Qt::Checked);
    }
}

QString cell(FleetDialog& d, const QString& port, int column) {
    return d.table()->item(rowOf(d.table(), port), column)->text();
}

sim::SimRadio& radio(test::Program& p, const std::string& port) {
    // The cast relies on Program having installed a SimAwareProvider; server(port) is null for a
    // port never opened, as the test of sim3 below shows.
    return static_cast<sim::SimAwareProvider*>(p.context.provider.get())->server(port)->radio();
}

bool holds(sim::SimRadio& radio, const std::string& text) {
    const auto& main = radio.deckMain(0);
    // True when the text's bytes occur anywhere in the radio's main deck memory.
    return std::search(main.begin(), main.end(), text.begin(), text.end()) != main.end();
}

}  // namespace

class FleetDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void theProgramMenuOffersIt() {
        test::Program p;
        auto* program = p.frame->menuBar()->findChild<QMenu*>("menuProgram");
        QVERIFY(program);
        // The action is accepted either as a child of the menu or as one of its actions.
        QVERIFY(program->findChild<QAction*>("fleetWrite") ||
                std::any_of(program->actions().begin(), program->actions().end(),
                            [](QAction* a) { return a->objectName() == "fleetWrite"; }));
    }

    void writesEveryTickedPortWithItsOwnRow() {
        test::Program p;
        const QString csv = p.path("ids.csv");
        // A header naming the field, then one identity per line; ticked ports take the lines in
        // order.
        std::ofstream(csv.toStdString()) << "Optional Features: Power On Text\nTRUCK1\nTRUCK2\n";
        FleetDialog d(p.context, p.frame.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        tick(d, {"sim", "sim2"});
        auto* identities = d.findChild<QLineEdit*>("identities");
        QTest::mouseClick(identities, Qt::LeftButton);
        QApplication::processEvents();
        typeText(csv);
        QCOMPARE(identities->text(), csv);
        QVERIFY(d.findChild<QCheckBox*>("verify")->isChecked());
        QTest::mouseClick(d.findChild<QPushButton*>("start"), Qt::LeftButton);
        QVERIFY(d.running());
        QVERIFY(!d.findChild<QPushButton*>("close")->isEnabled());
        // The write runs while the test waits; QTRY keeps the event loop going for up to 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(!d.running(), 30000);
        for (const auto& [port, row, text] :
             {std::tuple{"sim", "line 2", "TRUCK1"}, std::tuple{"sim2", "line 3", "TRUCK2"}}) {
            QCOMPARE(cell(d, port, FleetDialog::kResult), QString("written: verified"));
            QCOMPARE(cell(d, port, FleetDialog::kModel), QString("LX-120"));
            QCOMPARE(cell(d, port, FleetDialog::kIdentity), QString(row));
            auto* bar = static_cast<QProgressBar*>(
                d.table()->cellWidget(rowOf(d.table(), port), FleetDialog::kProgress));
            // A full bar means every step of that port's write was counted.
            QCOMPARE(bar->value(), bar->maximum());
            QVERIFY(holds(radio(p, port), text));
        }
        // A port not ticked was never opened.
        QVERIFY(!static_cast<sim::SimAwareProvider*>(p.context.provider.get())->server("sim3"));
        QVERIFY(cell(d, "sim3", FleetDialog::kResult).isEmpty());
        // Done: Enter closes the window.
        QCOMPARE(QApplication::focusWidget(), d.findChild<QPushButton*>("close"));
        type(Qt::Key_Return);
        QVERIFY(!d.isVisible());
    }

    // A radio with older software asks before it is written: unanswered, it fails; with the
    // box ticked it is written.
    void radiosWithOlderSoftwareAreWrittenOnlyWhenTicked() {
        test::Program p;
        p.context.provider = std::make_unique<sim::SimAwareProvider>(systemSerialProvider(), [] {
            ModelRecordBytes record = defaultModelRecord();
            // Puts 4 into the high four bits of record byte 6 and keeps the low four.
            record[6] = static_cast<std::uint8_t>((record[6] & 0x0F) | 0x40);  // software 4
            return sim::radioFromRecord(record, {});
        });
        // The link takes a plain pointer, so it must be given the new provider after the old one
        // is replaced.
        p.context.link.setProvider(p.context.provider.get());
        FleetDialog d(p.context, p.frame.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        tick(d, {"sim"});
        auto* older = d.findChild<QCheckBox*>("older");
        QVERIFY(!older->isChecked());
        QTest::mouseClick(d.findChild<QPushButton*>("start"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.running(), 30000);
        // The result text is printed if the check fails.
        QVERIFY2(cell(d, "sim", FleetDialog::kResult).contains("not confirmed"),
                 qPrintable(cell(d, "sim", FleetDialog::kResult)));
        older->setFocus();
        QApplication::processEvents();
        type(Qt::Key_Space);
        QVERIFY(older->isChecked());
        QTest::mouseClick(d.findChild<QPushButton*>("start"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!d.running(), 30000);
        QCOMPARE(cell(d, "sim", FleetDialog::kResult), QString("written: verified"));
    }

    void escapeStopsAContinuousRunBeforeTheWindowCloses() {
        test::Program p;
        FleetDialog d(p.context, p.frame.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        tick(d, {"sim3"});
        auto* continuous = d.findChild<QCheckBox*>("continuous");
        continuous->setFocus();
        QApplication::processEvents();
        type(Qt::Key_Space);
        QVERIFY(continuous->isChecked());
        QTest::mouseClick(d.findChild<QPushButton*>("start"), Qt::LeftButton);
        // The radio stays on the line after its write: the port waits for it to go.
        QTRY_COMPARE_WITH_TIMEOUT(cell(d, "sim3", FleetDialog::kResult),
                                  QString("Done: take the radio away"), 30000);
        d.activateWindow();
        // Escape during a run stops it but does not close the dialog, which stays up after
        // running() ends.
        QTest::keyClick(&d, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(d.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!d.running(), 30000);
        QVERIFY(d.isVisible());
        QCOMPARE(radio(p, "sim3").mode(), sim::SimMode::Normal);
        // 128 block writes is one full write; the run stopped before a second one.
        QCOMPARE(radio(p, "sim3").counters().blockWrites, 128);  // written once, not again
        QTest::mouseClick(d.findChild<QPushButton*>("close"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(FleetDialogTest)
#include "fleet_dialog_test.moc"
