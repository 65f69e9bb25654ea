#pragma once
// Printing from the window: the printer the run goes to (kept for Print Setup), the
// Print Out List, the preview and the PDF export. Every page is composed by the core and
// drawn by the shared renderer.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/print/paper.h"
#include "core/print/print_selection.h"

class QPrinter;
class QWidget;

namespace zid::gui {

struct AppContext;

class PrintRunner : public QObject {
    Q_OBJECT
  public:
    PrintRunner(AppContext& context, QWidget* window);
    ~PrintRunner() override;

    // File > Print: the Print Out List, then the printer's own dialog.
    void print();
    // File > Print Preview: every area, channels 1 to 160.
    void previewEverything();
    // The pages of a selection on screen, on the printer's paper or on the paper of a PDF;
    // returns when the preview closes.
    void preview(const print::PrintSelection& selection, QWidget* parent,
                 std::optional<print::Paper> pdfPaper = std::nullopt);
    // File > Export as PDF: the Print Out List, then the file.
    void exportPdf();
    // Writes the pages of a selection to `path` on `paper`, turned as the printer's pages are;
    // an empty text on success, else why not.
    QString writePdf(const print::PrintSelection& selection, const QString& path,
                     print::Paper paper);
    // Print Setup: the paper and its orientation for the next runs.
    void setup(QWidget* parent);
    QPrinter& printer();

  private:
    void paint(QPrinter& printer, const print::PrintSelection& selection);

    AppContext& context_;
    QWidget* window_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace zid::gui
