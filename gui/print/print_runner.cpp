/*
 * Runs printing, print preview and PDF export from the same composed PrintDocument pages. One
 * QPrinter is created lazily and shared by printing, preview and Page Setup, so a layout chosen in
 * setup carries into later prints and previews. A PDF instead gets a layout built from the chosen
 * paper, taking only the orientation from the printer. print and exportPdf both open the Print Out
 * List dialog, whose preview and setup callbacks come back into this class with that dialog as the
 * parent.
 */
#include "gui/print/print_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>

#include "core/print/page_header.h"
#include "core/print/print_document.h"
#include "gui/print/print_out_list_dialog.h"
#include "gui/services/app_context.h"
#include "gui/services/qt_paths.h"
#include "render/page_painter.h"
#include "render/pdf_export.h"

namespace zid::gui {

// Having the window as QObject parent ties the runner's lifetime to the window.
PrintRunner::PrintRunner(AppContext& context, QWidget* window)
    : QObject(window), context_(context), window_(window) {}

// Made on first use: finding the system's printers takes time the program's start
// should not spend.
QPrinter& PrintRunner::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>();
        printer_->setDocName(render::kDocumentName);
        printer_->setFullPage(true);  // page coordinates from the paper's corner
    }
    return *printer_;
}

PrintRunner::~PrintRunner() = default;

void PrintRunner::paint(QPrinter& printer, const print::PrintSelection& selection) {
    // Page geometry comes from this printer's layout, so the page count depends on the paper and
    // orientation being printed to.
    const print::PrintDocument document(context_.image, context_.texts, selection,
                                        render::pageGeometry(printer.pageLayout()));
    QPainter painter;
    // If the painter cannot start on this printer, nothing is printed and no error is reported.
    if (!painter.begin(&printer)) return;
    // The stamp is taken once, so every page carries the same one.
    const std::string stamp = print::printStamp();
    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    for (int i = 0; i < document.pageCount(); ++i) {
        // A new page goes between pages, never before the first one, which would leave a blank
        // first sheet.
        if (i > 0) printer.newPage();
        render::paintPage(painter, document.compose(i, stamp), dpiX, dpiY);
    }
}

void PrintRunner::print() {
    // The callbacks capture the dialog by reference; they can run only during exec() below, while
    // the dialog still exists.
    CPrintOutListDialog dialog(
        context_, window_, [this, &dialog](const auto& s) { preview(s, &dialog); },
        [this, &dialog] { setup(&dialog); });
    if (dialog.exec() != QDialog::Accepted) return;
    // The shared printer is used here, so the system's printers are looked up at the latest by
    // this point.
    QPrintDialog printDialog(&printer(), window_);
    if (printDialog.exec() != QDialog::Accepted) return;
    paint(printer(), dialog.selection());
}

void PrintRunner::previewEverything() {
    preview(print::everything(context_.image), window_);
}

void PrintRunner::preview(const print::PrintSelection& selection, QWidget* parent,
                          std::optional<print::Paper> pdfPaper) {
    // A PDF's pages are shown on its own paper, turned as the printer's.
    std::unique_ptr<QPrinter> pdfPages;
    // Only exportPdf's preview passes a paper; the PDF pages take the shared printer's landscape
    // setting.
    if (pdfPaper) {
        pdfPages = std::make_unique<QPrinter>();
        pdfPages->setDocName(render::kDocumentName);
        pdfPages->setFullPage(true);
        pdfPages->setPageLayout(render::pdfLayout(
            *pdfPaper, printer().pageLayout().orientation() == QPageLayout::Landscape));
    }
    QPrintPreviewDialog dialog(pdfPages ? pdfPages.get() : &printer(), parent);
    dialog.setObjectName("printPreview");
    // The selection is copied into the handler, which repaints it each time the preview asks for
    // pages.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, selection](QPrinter* printer) { paint(*printer, selection); });
    dialog.exec();
}

// Returns an error text, empty on success; the same layout sets both the page geometry and the
// written pages, so they match.
QString PrintRunner::writePdf(const print::PrintSelection& selection, const QString& path,
                              print::Paper paper) {
    // A PDF has no printer's paper: it goes on the chosen one.
    const QPageLayout layout =
        render::pdfLayout(paper, printer().pageLayout().orientation() == QPageLayout::Landscape);
    const print::PrintDocument document(context_.image, context_.texts, selection,
                                        render::pageGeometry(layout));
    return render::writePdf(document, layout, path, print::printStamp(), context_.texts);
}

void PrintRunner::exportPdf() {
    CPrintOutListDialog dialog(
        context_, window_, [this, &dialog](const auto& s) { preview(s, &dialog, dialog.paper()); },
        [this, &dialog] { setup(&dialog); });
    dialog.offerPaper(print::localePaper());
    if (dialog.exec() != QDialog::Accepted) return;
    // Beside the data files, named after the configuration.
    const QString name =
        QFileInfo(QString::fromStdString(context_.file.fileName)).completeBaseName() + ".pdf";
    const QString path = context_.prompts->saveFileName(window_, context_.text(1601),
                                                        dataFolder(context_.file.lastFolder), name);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) return;
    const QString failed = writePdf(dialog.selection(), path, dialog.paper());
    if (!failed.isEmpty()) {
        // Text 1602 gets the path and the failure text as arguments.
        context_.prompts->inform(window_,
                                 context_.text(1602, {path.toStdString(), failed.toStdString()}),
                                 context_.text(1603), Icon::Exclamation);
        return;
    }
    // The confirmation appears only when the window is a QMainWindow and stays for 10000 ms.
    if (auto* main = qobject_cast<QMainWindow*>(window_))
        main->statusBar()->showMessage(
            context_.text(1604, {QDir::toNativeSeparators(path).toStdString()}), 10000);
}

void PrintRunner::setup(QWidget* parent) {
    // Changes the shared printer, so the new layout applies to later prints and previews and sets
    // the orientation for PDFs.
    QPageSetupDialog dialog(&printer(), parent);
    dialog.exec();
}

}  // namespace zid::gui
