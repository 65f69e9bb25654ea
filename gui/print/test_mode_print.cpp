/*
 * Prints the test mode adjustment values on one page. It reads the values from the radio again and
 * asks for a printer. The core then composes the page from the session's visible items and values,
 * and the shared renderer draws it.
 */
#include "gui/print/test_mode_print.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/link/test_mode.h"
#include "core/print/page_header.h"
#include "core/print/test_mode_page.h"
#include "gui/services/app_context.h"
#include "render/page_painter.h"

namespace zid::gui {

void printTestModeData(AppContext& context, TestModeSession& session, QWidget* parent) {
    // A failed read ends the call before the printer dialog opens.
    if (!session.readAdjustmentValues()) return;
    QPrinter printer;
    printer.setDocName(render::kDocumentName);
    // With full page on, the painter's origin is the paper's corner, not the printable area's.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const FeatureContext features{context.image, context.texts};
    // Composed after the dialog, so the geometry follows the paper and orientation chosen there.
    const print::PageComposition page = print::composeTestModePage(
        features, session.visibleItems(),
        [&session](int item, int point) { return session.value(item, point); },
        render::pageGeometry(printer.pageLayout()), print::printStamp());
    QPainter painter;
    // When the painter cannot begin on the printer, nothing is drawn and no message is shown.
    if (painter.begin(&printer))
        render::paintPage(painter, page, printer.logicalDpiX(), printer.logicalDpiY());
}

}  // namespace zid::gui
