// The windows of the link, the channels, the features and the print-out take every text of
// their own from the language file: with each of those texts replaced by a marker, the walk
// through the windows sees each marker and no English left in its place.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <map>
#include <set>

#include "core/channels/channel_cells.h"
#include "core/text/text_format.h"
#include "gui/channels/ch_info_view.h"
#include "gui/grid/flex_grid.h"
#include "gui/link/fleet_dialog.h"
#include "gui/link/memory_map_dialog.h"
#include "gui/link/prompt_ui.h"
#include "gui/link/test_mode_dialog.h"
#include "gui/link/tune_dialog.h"
#include "gui/shell/main_frame.h"
#include "sim/sim_port.h"
#include "sim/sim_server.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

namespace {

constexpr int kFirst = 1400, kLast = 1699;

// Every text a person can read in the widget and below it.
void collect(QWidget* root, QStringList& out) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QAction* a : root->findChildren<QAction*>()) out << a->text();
    for (QWidget* w : widgets) {
        if (w->isWindow()) out << w->windowTitle();
        out << w->toolTip();
        for (QAction* a : w->actions()) out << a->text();
        if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w)) out << e->placeholderText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                out << h->model()->headerData(i, h->orientation()).toString();
        if (auto* t = qobject_cast<QTableWidget*>(w))
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QTableWidgetItem* item = t->item(r, c))
                        out << item->text() << item->toolTip();
        if (auto* s = qobject_cast<QStatusBar*>(w)) out << s->currentMessage();
    }
}

// The English file with each text of the range given as "#N" and its conversions, so that a
// filled-in text still shows whose it is.
std::map<int, QString> writeMarkedFile(const QString& english, const QString& marked) {
    QFile in(english);
    if (!in.open(QIODevice::ReadOnly)) return {};
    std::map<int, QString> texts;
    QByteArray out;
    for (const QByteArray& line : in.readAll().split('\n')) {
        const qsizetype nul = line.indexOf('\0');
        bool isNumber = false;
        const int n = nul > 0 ? line.left(nul).toInt(&isNumber) : 0;
        if (!isNumber || n < kFirst || n > kLast) {
            out += line + '\n';
            continue;
        }
        const QByteArray text = line.mid(nul + 1);
        texts[n] = QString::fromUtf8(text);
        QByteArray marker = "#" + QByteArray::number(n);
        for (const std::string& c : textConversions(text.toStdString()))
            marker += " " + QByteArray::fromStdString(c);
        out += line.left(nul + 1) + marker + '\n';
    }
    out.chop(1);
    QFile file(marked);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) return {};
    return texts;
}

// Runs `look` on the modal dialog a command opens, then closes that dialog.
void onModal(const std::function<void(QWidget*)>& look) {
    QTimer::singleShot(50, [look] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        look(dialog);
        if (auto* d = qobject_cast<QDialog*>(dialog); d && d->isVisible()) d->reject();
    });
}

}  // namespace

class TranslatedWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyTextOfTheseWindowsComesFromTheLanguageFile() {
        test::Program p;
        const auto english = writeMarkedFile(QCoreApplication::applicationDirPath() + "/vrt58m.lng",
                                             p.path("marked.lng"));
        QVERIFY(!english.empty());
        QCOMPARE(p.context.texts.loadFile(p.path("marked.lng").toStdString()),
                 LanguageLoadResult::Ok);
        p.frame = std::make_unique<CMainFrame>(p.context, p.registry);
        QStringList seen;

        // The channel information window and the channel functions over a channel with a tone.
        p.frame->show();
        QApplication::setActiveWindow(p.frame.get());
        ChannelCells cells(p.context.image, p.context.texts);
        cells.setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        cells.setCellText("151.0", 0, 0, ChannelColumn::Transmit, false);
        cells.setCellText("D023N", 0, 0, ChannelColumn::Decode, false);
        QMdiSubWindow* sub = p.frame->openEditor(cmd::kChannelInformation);
        auto* view = qobject_cast<CChInfoView*>(sub->widget());
        QVERIFY(view);
        view->grid()->refresh();
        view->grid()->setCurrentIndex(view->grid()->tableModel()->index(0, 1));
        view->grid()->setFocus();
        QApplication::processEvents();
        collect(p.frame.get(), seen);
        for (int command : {cmd::kChannelCopy, cmd::kFrequencyCopy, cmd::kToneCopy, cmd::kGroupCopy,
                            cmd::kGroupJump}) {
            QVERIFY2(p.frame->action(command)->isEnabled(), qPrintable(QString::number(command)));
            onModal([&](QWidget* d) { collect(d, seen); });
            p.frame->action(command)->trigger();
        }

        // Fleet Write: the window, its file dialog, a file it cannot use, and one port's run.
        {
            FleetDialog d(p.context, p.frame.get());
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            collect(&d, seen);
            QTest::mouseClick(d.findChild<QPushButton*>("browse"), Qt::LeftButton);
            const QString csv = p.path("unknown.csv");
            std::ofstream(csv.toStdString()) << "No Such Setting\nX\n";
            d.findChild<QLineEdit*>("identities")->setText(csv);
            QTest::mouseClick(d.findChild<QPushButton*>("start"), Qt::LeftButton);
            QVERIFY(!d.running());
            d.findChild<QLineEdit*>("identities")->clear();
            for (int r = 0; r < d.table()->rowCount(); ++r)
                if (d.table()->item(r, FleetDialog::kPort)->text() == "sim")
                    d.table()->item(r, FleetDialog::kPort)->setCheckState(Qt::Checked);
            d.findChild<QCheckBox*>("continuous")->setChecked(true);
            d.findChild<QLineEdit*>("keepIdentity")->setText("Optional Features: Power On Text");
            connect(d.table(), &QTableWidget::itemChanged, &d,
                    [&](QTableWidgetItem* item) { seen << item->text(); });
            QTest::mouseClick(d.findChild<QPushButton*>("start"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(seen.contains("#1425"), 30000);
            QTest::mouseClick(d.findChild<QPushButton*>("stop"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!d.running(), 30000);
        }

        CDeckHeadDlg deckOrHead(p.context, p.frame.get());
        collect(&deckOrHead, seen);

        // Test mode: receiving, transmitting, the Tune dialog, and the radio going away.
        {
            p.context.link.setDevicePath("sim");
            PromptUi ui(p.context, nullptr);
            TestModeSession session(p.context.link, p.context.image, p.context.texts, ui);
            QVERIFY(session.openPort() && session.start());
            CTestModeDlg d(p.context, session, p.frame.get());
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            collect(&d, seen);
            {
                CTuneDlg tune(p.context, session, 0, &d);
                collect(&tune, seen);
            }
            d.findChild<QPushButton*>("1030")->click();
            collect(&d, seen);
            auto* provider = static_cast<sim::SimAwareProvider*>(p.context.provider.get());
            auto taken = provider->server()->swapRadio(nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible(), 15000);
        }

        // Export as PDF: the dialog, its file filter, a folder that is not there, then done.
        for (const QString& path : {p.path("no/such/folder/out.pdf"), p.path("out.pdf")}) {
            p.prompts->files = {path};
            QTimer::singleShot(50, [&] {
                QWidget* d = QApplication::activeModalWidget();
                if (!d) return;
                collect(d, seen);
                if (auto* ok = d->findChild<QPushButton*>("1")) ok->click();
            });
            p.frame->findChild<QAction*>("exportPdf")->trigger();
        }
        collect(p.frame.get(), seen);
        seen << p.prompts->asked << p.prompts->captions << p.prompts->filters;

        // Each text of the range shows as its marker; the one left is said only when the
        // link fails while the transmitter is being switched off, which no radio here does.
        std::set<int> shown;
        const QRegularExpression marker("#(\\d{4})");
        for (QString text : seen)  // menus give entries without one an accelerator mark
            for (const auto& m : marker.globalMatch(text.remove('&')))
                shown.insert(m.captured(1).toInt());
        QStringList missing;
        for (const auto& [n, text] : english)
            if (n != 1440 && !shown.count(n)) missing << QString("%1 \"%2\"").arg(n).arg(text);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));
        // Nor is the English of one of them shown, where no other text has the same words.
        QSet<QString> others;
        for (int n = 0; n <= kLastNumberedText; ++n)
            if (n < kFirst || n > kLast) others << p.context.text(n);
        for (const auto& [n, text] : english)
            if (textConversions(text.toStdString()).empty() && !others.contains(text))
                QVERIFY2(!seen.contains(text), qPrintable(QString("%1 \"%2\"").arg(n).arg(text)));
    }
};

QTEST_MAIN(TranslatedWindowsTest)
#include "translated_windows_test.moc"
