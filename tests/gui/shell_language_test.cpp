// The shell, the services and the grid take every text they show from the language file.
#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <set>

#include "core/model/model_tables.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/help_window.h"
#include "gui/services/radio_records.h"
#include "gui/shell/com_port_dialog.h"
#include "gui/shell/records_dialogs.h"
#include "gui/shell/transfer_dialog.h"
#include "tests/gui/gui_support.h"

using namespace zid;
using namespace zid::gui;

class ShellLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    // With a language file whose shell, services and grid texts are markers ("#1100"), every
    // such text shows as its marker wherever the shell, the services and the grid show it,
    // and none shows its English words.
    void shellTextsComeFromTheLanguageFile() {
        QFile english(QCoreApplication::applicationDirPath() + "/vrt58m.lng");
        QVERIFY(english.open(QIODevice::ReadOnly));
        QByteArray marked;
        std::set<int> range;
        // From 1300 on the PDF writer's: shown only when a PDF cannot be started at all.
        const QRegularExpression numbered("^(1[12]\\d\\d)\\x00");
        for (const QByteArray& line : english.readAll().split('\n')) {
            const auto m = numbered.match(QString::fromUtf8(line));
            if (!m.hasMatch()) {
                marked += line + '\n';
                continue;
            }
            range.insert(m.captured(1).toInt());
            marked += m.captured(1).toUtf8() + '\0' + '#' + m.captured(1).toUtf8() + '\n';
        }
        QVERIFY(!range.empty());
        test::Program p;
        const QString markedPath = p.path("marked.lng");
        QFile file(markedPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(marked) == marked.size());
        file.close();
        p.frame.reset();
        QCOMPARE(int(p.context.texts.loadFile(markedPath.toStdString())),
                 int(LanguageLoadResult::Ok));
        p.frame = std::make_unique<CMainFrame>(p.context, p.registry);
        CMainFrame& frame = *p.frame;

        QStringList seen;
        auto texts = [&](QWidget& w) {
            seen << w.windowTitle();
            for (auto* b : w.findChildren<QAbstractButton*>()) seen << b->text();
            for (auto* l : w.findChildren<QLabel*>()) seen << l->text();
            for (auto* s : w.findChildren<QSpinBox*>()) seen << s->specialValueText();
            for (auto* t : w.findChildren<QTreeWidget*>())
                for (int c = 0; c < t->columnCount(); ++c) seen << t->headerItem()->text(c);
        };
        // The menus, each opened as a person opens it.
        for (QMenu* menu : frame.findChildren<QMenu*>()) {
            emit menu->aboutToShow();
            seen << menu->title();
            for (QAction* a : menu->actions()) seen << a->text();
        }
        for (QAction* a : frame.actions()) seen << a->text();  // Ctrl+F6 and Ctrl+Shift+F6
        frame.renewState();
        seen << frame.windowTitle();
        QVERIFY(frame.windowTitle().contains("[*]"));  // changes still show, without the caption

        // The file questions and filters.
        const QString saved = p.path("saved.dat");
        p.prompts->files = {saved};
        QVERIFY(frame.fileSaveAs());
        p.context.image.mainByte(0x0000) ^= 1;
        p.prompts->answers = {Answer::Cancel, Answer::Cancel};
        QVERIFY(!frame.askToSaveChanges());
        QVERIFY(!frame.fileSave());  // it exists: overwrite?
        QVERIFY(!frame.exportChannels());
        QVERIFY(!frame.importChannels());
        p.context.image.mainByte(0x0000) ^= 1;  // a configuration the radio takes
        for (const QString& filter : p.prompts->filters) seen << filter.section(" (*.", 0, 0);
        p.context.backupFolder = (saved + "/backups").toStdString();  // under a file: fails
        backUpRead(&frame, p.context);
        seen << p.prompts->asked << p.prompts->captions;

        // The shell's dialogs and the help window.
        BackupsDialog backups(p.context, &frame);
        texts(backups);
        CompareDialog same(p.context, saved, {}, &frame);
        texts(same);
        CompareDialog differing(p.context, saved, {"Group 1"}, &frame);
        texts(differing);
        CComPortDlg port(p.context, &frame, {});
        texts(port);
        texts(*HelpWindow::show(&frame, 0));
        p.context.link.setDevicePath("sim");
        CWriteDlg write(p.context, &frame);
        texts(write);
        connect(&write, &QWidget::windowTitleChanged, [&](const QString& t) { seen << t; });
        QTimer::singleShot(50, &write, [&] { write.startButton()->click(); });
        write.exec();
        // The title of a second band.
        setModelRecord(p.context.image,
                       zid::ModelRecordBytes{'Q', '0', '1', '2', '0', 4, 0xF0, 0x40, 6, 0xF0});
        frame.renewState();
        seen << frame.windowTitle();

        // The grid: a key on a row that takes no entry, and the context menu.
        struct ReadOnlyGrid : GridModel {
            std::vector<ColumnInfo> columns_{{344, 40}, {345, 40}};
            int rowCount() const override { return 1; }
            const std::vector<ColumnInfo>& columns() const override { return columns_; }
            std::string cellText(int, int) const override { return "1"; }
            CellEditor editor(int, int) const override { return {}; }
            CommitResult commitText(int, int, const std::string&) override { return {}; }
            void commitChoice(int, int, int) override {}
        } model;
        QMainWindow host;
        auto* grid = new CMSFlexGrid(model, p.context.texts, &host);
        host.setCentralWidget(grid);
        QStatusBar* status = host.statusBar();
        host.show();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_5);
        seen << status->currentMessage();
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions()) seen << a->text();
                menu->close();
            }
        });
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                  grid->mapToGlobal(QPoint(4, 4)), Qt::NoModifier);
        QApplication::sendEvent(grid, &menuKey);

        std::set<int> markers;
        QSet<QString> shown;
        const QRegularExpression marker("#(\\d+)");
        for (QString t : seen) {
            t.remove('&');
            shown.insert(t);
            for (auto it = marker.globalMatch(t); it.hasNext();)
                markers.insert(it.next().captured(1).toInt());
        }
        for (int n : range)
            QVERIFY2(markers.count(n), qPrintable(QString("text %1 is not shown").arg(n)));
        // Words the rest of the program shows as well ("Model", "File") prove nothing here.
        const LanguageTexts& builtin = LanguageTexts::builtinEnglish();
        QSet<QString> elsewhere;
        for (int n = 0; n <= kLastNumberedText; ++n)
            if (!range.count(n)) elsewhere.insert(QString::fromUtf8(builtin.text(n)).remove('&'));
        for (int n : range) {
            const QString words = QString::fromUtf8(builtin.text(n)).remove('&');
            QVERIFY2(elsewhere.contains(words) || !shown.contains(words), qPrintable(words));
        }
    }
};

QTEST_MAIN(ShellLanguageTest)
#include "shell_language_test.moc"
