// The Print Out List as a person uses it, the preview of every area, and the PDF export.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "core/channels/channel_cells.h"
#include "core/print/print_document.h"
#include "gui/print/print_out_list_dialog.h"
#include "gui/print/print_runner.h"
#include "render/page_painter.h"
#include "tests/gui/gui_support.h"

namespace zid::gui {

class PrintDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void boxesButtonsAndRange();
    void previewShowsEveryPage();
    void pdfHasThePlansPages();
    void exportOpensBesideTheDataFilesOnTheChosenPaper();
};

namespace {
// Controls are found by their numeric id as the object name. qFatal stops the whole test run when
// one is missing, rather than failing a single check.
template <typename T>
T* child(QWidget* parent, int id) {
    auto* w = parent->findChild<T*>(QString::number(id));
    if (!w) qFatal("no control %d", id);
    return w;
}

// One Latin-1 key per character, with the event loop run after each so the dialog reacts as it
// would to a typist.
void type(QWidget* target, const QString& keys) {
    for (const QChar key : keys) {
        QTest::keyClick(target, key.toLatin1());
        QApplication::processEvents();
    }
}

// Runs the event loop after the click, so the slots have run before the next check.
void click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// Replaces the text of an edit as typed: focus, select all, the keys, then Tab away.
void retype(QLineEdit* edit, const QString& keys) {
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    type(edit, keys);
    // Leaving the edit by Tab is what makes the dialog read the value, as the range checks after
    // each retype show.
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}
}  // namespace

void PrintDialogTest::boxesButtonsAndRange() {
    test::Program program;
    std::vector<print::PrintSelection> previewed;
    // The first callback records each selection the Preview button passes on; the second does
    // nothing.
    CPrintOutListDialog dialog(
        program.context, program.frame.get(),
        [&](const print::PrintSelection& s) { previewed.push_back(s); }, [] {});
    dialog.show();
    // Waits until the dialog is on screen so that focus and key clicks reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* ok = child<QPushButton>(&dialog, 1);
    auto* preview = child<QPushButton>(&dialog, 4);
    auto* channels = child<QCheckBox>(&dialog, 1103);
    auto* first = child<QLineEdit>(&dialog, 1379);
    auto* last = child<QLineEdit>(&dialog, 1044);
    // As it opens: Model and Embedded Message, 1 to 160, no repeater list on one band.
    QCOMPARE(dialog.selection().sections, 0x2001u);
    QVERIFY(child<QCheckBox>(&dialog, 1094)->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, 1108)->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, 1105)->isEnabled());
    QCOMPARE(first->text(), QString("1"));
    QCOMPARE(last->text(), QString("160"));
    // Three digits are enough for the highest channel, 160.
    QCOMPARE(first->maxLength(), 3);
    QVERIFY(ok->isEnabled() && preview->isEnabled());
    // The range edits stay disabled while the channel box is off.
    QVERIFY(!first->isEnabled() && !last->isEnabled());

    click(child<QPushButton>(&dialog, 112));  // Clear All
    QCOMPARE(dialog.selection().sections, 0u);
    // With no section chosen, OK and Preview are both disabled.
    QVERIFY(!ok->isEnabled() && !preview->isEnabled());

    channels->setFocus();
    // Space checks the focused box, which enables both buttons and the range edits.
    QTest::keyClick(channels, Qt::Key_Space);
    QApplication::processEvents();
    QVERIFY(ok->isEnabled() && preview->isEnabled());
    QVERIFY(first->isEnabled() && last->isEnabled());

    retype(first, "200");  // read as 160, above the last: the last follows
    QCOMPARE(first->text(), QString("160"));
    QCOMPARE(last->text(), QString("160"));
    retype(last, "25");  // below the first: the first follows
    QCOMPARE(first->text(), QString("25"));
    QCOMPARE(last->text(), QString("25"));
    // 7 is not above 25, so neither edit changes.
    retype(first, "7");
    QCOMPARE(first->text(), QString("7"));
    QCOMPARE(last->text(), QString("25"));

    // Select All: the boxes of the lists this radio lacks (repeater, remote) stay off.
    click(child<QPushButton>(&dialog, 113));
    // 0x7FFF sets 15 section bits; removing 0x0800 and 0x0400 gives 0x73FF.
    QCOMPARE(dialog.selection().sections, 0x7FFFu & ~0x0800u & ~0x0400u);
    QVERIFY(!child<QCheckBox>(&dialog, 1105)->isChecked());
    QVERIFY(!child<QCheckBox>(&dialog, 1107)->isChecked());
    click(preview);
    // Preview calls the callback once, with the chosen sections and the 7 to 25 range.
    QCOMPARE(previewed.size(), std::size_t(1));
    QCOMPARE(previewed[0].sections, 0x7FFFu & ~0x0800u & ~0x0400u);
    QCOMPARE(previewed[0].first, 7);
    QCOMPARE(previewed[0].last, 25);
    QVERIFY(dialog.isVisible());  // the dialog waits for the preview to close

    channels->setFocus();
    QTest::keyClick(channels, Qt::Key_Space);
    QApplication::processEvents();
    // Unchecking the channels disables the range again; OK still accepts because other sections
    // stay chosen.
    QVERIFY(!first->isEnabled() && !last->isEnabled());
    click(ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void PrintDialogTest::previewShowsEveryPage() {
    test::Program program;
    ChannelCells cells(program.context.image, program.context.texts);
    // Five channels in the first group give the plan more than two pages.
    for (int c = 0; c < 5; ++c) cells.setCellText("150.0", 0, c, ChannelColumn::Receive, false);
    program.frame->show();
    int shownPages = -1;
    // The zero-delay timer fires while runCommand is inside the modal preview. It reads the page
    // count and rejects the dialog so runCommand returns. If no preview is found, shownPages stays
    // -1 and the comparison fails.
    QTimer::singleShot(0, [&] {
        auto* preview = program.frame->findChild<QPrintPreviewDialog*>("printPreview");
        QApplication::processEvents();
        if (preview) {
            shownPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            preview->reject();
        }
    });
    program.frame->runCommand(cmd::kPrintPreview);
    // A separate runner is made only so the expected plan uses its printer's page layout.
    PrintRunner probe(program.context, program.frame.get());
    const print::PrintDocument plan(program.context.image, program.context.texts,
                                    print::everything(program.context.image),
                                    render::pageGeometry(probe.printer().pageLayout()));
    // More than two pages means the comparison checks output that spans several pages.
    QVERIFY(plan.pageCount() > 2);
    QCOMPARE(shownPages, plan.pageCount());
}

void PrintDialogTest::pdfHasThePlansPages() {
    test::Program program;
    ChannelCells cells(program.context.image, program.context.texts);
    for (int c = 0; c < 5; ++c) cells.setCellText("150.0", 0, c, ChannelColumn::Receive, false);
    PrintRunner runner(program.context, program.frame.get());
    // Portrait is set so the page count matches the five-channel split checked below.
    runner.printer().setPageOrientation(QPageLayout::Portrait);
    print::PrintSelection s;
    s.sections = print::section::kChannelInformation;
    const QString path = program.path("out.pdf");
    // writePdf returns an empty string on success and an error text otherwise, as the
    // missing-folder call shows.
    QCOMPARE(runner.writePdf(s, path, print::Paper::Letter), QString());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // 5 channels upright: 2 on the group's first page, 3 on the next.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), qsizetype(2));
    QVERIFY(
        !runner.writePdf(s, program.path("no/such/folder/out.pdf"), print::Paper::A4).isEmpty());
}

// Export as PDF: the paper starts at the locale's and can be changed in the dialog; the save
// dialog opens in the data folder with the configuration's name.
void PrintDialogTest::exportOpensBesideTheDataFilesOnTheChosenPaper() {
    struct Case {
        const char* locale;
        int downKeys;       // presses of Down in the paper list
        const char* shown;  // the paper the list starts at
        const char* box;    // the PDF's page in points
    };
    // A4 is 595 × 842 points and US Letter 612 × 792. The German locale starts at A4 and one Down
    // picks Letter; the US locale starts at Letter.
    const Case cases[] = {
        {"de_DE.UTF-8", 0, "A4", "/MediaBox [0 0 595.000000 842.000000]"},
        {"de_DE.UTF-8", 1, "A4", "/MediaBox [0 0 612.000000 792.000000]"},
        {"en_US.UTF-8", 0, "US Letter", "/MediaBox [0 0 612.000000 792.000000]"},
    };
    for (const Case& c : cases) {
        // LC_ALL is emptied so that LC_PAPER decides the paper. Both are set before the Program is
        // built for this case.
        qputenv("LC_ALL", "");
        qputenv("LC_PAPER", c.locale);
        test::Program program;
        program.context.file.fileName = "north-site.dat";
        const QString path = program.path("export.pdf");
        // An old file is removed so the content check reads only this case's output.
        QFile::remove(path);
        program.prompts->files = {path};
        program.frame->show();
        QString shown;
        QPageSize::PageSizeId previewed = QPageSize::Custom;
        // The timer fires inside the modal export dialog. It reads and changes the paper, then
        // queues a second timer that fires inside the preview opened by button 4. OK (button 1)
        // then finishes the export.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            auto* paper = dialog->findChild<QComboBox*>("paper");
            QVERIFY(paper);
            shown = paper->currentText();
            paper->setFocus();
            QApplication::processEvents();
            for (int i = 0; i < c.downKeys; ++i) {
                QTest::keyClick(paper, Qt::Key_Down);
                QApplication::processEvents();
            }
            // The preview shows the pages on the paper of the PDF.
            QTimer::singleShot(0, [&] {
                auto* preview = dialog->findChild<QPrintPreviewDialog*>("printPreview");
                // With no preview found, previewed stays Custom and the comparison below fails.
                if (!preview) return;
                previewed = preview->printer()->pageLayout().pageSize().id();
                preview->reject();
            });
            click(child<QPushButton>(dialog, 4));
            click(child<QPushButton>(dialog, 1));
        });
        // trigger() returns only after the timer has clicked OK in the modal dialog.
        program.frame->findChild<QAction*>("exportPdf")->trigger();
        QCOMPARE(shown, QString(c.shown));
        // The expected size is taken from the case's MediaBox: a width of 595 means A4, otherwise
        // Letter.
        QCOMPARE(previewed, QString(c.box).contains("595") ? QPageSize::A4 : QPageSize::Letter);
        // The suggested name swaps the ".dat" of the configuration's file for ".pdf", and the
        // folder is the file's last folder.
        QCOMPARE(program.prompts->saveNames.value(0), QString("north-site.pdf"));
        QCOMPARE(program.prompts->saveFolders.value(0),
                 QString::fromStdString(program.context.file.lastFolder.string()));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY2(pdf.readAll().contains(c.box), c.box);
    }
    qunsetenv("LC_PAPER");
}

}  // namespace zid::gui

QTEST_MAIN(zid::gui::PrintDialogTest)
#include "print_dialog_test.moc"
