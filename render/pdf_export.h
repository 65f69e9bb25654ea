#pragma once
// A print run written as a PDF, one page per planned page.
#include <QPageLayout>
#include <QString>
#include <memory>

#include "core/print/paper.h"
#include "core/print/print_document.h"
#include "core/text/language.h"

class QGuiApplication;

namespace zid::render {

// The paper of a PDF, upright or on its side.
QPageLayout pdfLayout(print::Paper paper, bool landscape);

// Writes every page of `document`, laid out on `layout`, to `path` as one PDF; the file
// appears only when complete. An empty text on success, else why not, in `texts` (the
// terminal keeps the built-in English).
QString writePdf(const print::PrintDocument& document, const QPageLayout& layout,
                 const QString& path, const std::string& stamp,
                 const LanguageTexts& texts = LanguageTexts::builtinEnglish());

// Fonts need a GUI application; the offscreen platform serves without a display. Returns
// the application it made, or null when one runs already.
std::unique_ptr<QGuiApplication> headlessApplication();

}  // namespace zid::render
