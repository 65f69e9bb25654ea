#pragma once
// Draws a composed page on any paint device: a printer, a PDF or a preview image.
#include <QPageLayout>

#include "core/print/page_composition.h"

class QPainter;

namespace zid::render {

// Draws `page` with `dotsPerInch` device pixels per inch in each direction; the device's
// origin is the paper's top left corner.
void paintPage(QPainter& painter, const print::PageComposition& page, double dotsPerInchX,
               double dotsPerInchY);

// The paper of a page layout in hundredths of an inch, turned as the layout is.
print::PageGeometry pageGeometry(const QPageLayout& layout);

// The name the print job and the PDF go by.
inline constexpr char kDocumentName[] = "ZID VRT-58M";

}  // namespace zid::render
