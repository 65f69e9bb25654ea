#pragma once
// The header of every printed page: title, date and page number, the model block and the
// embedded message, between two rules.
#include <string>

#include "core/features/form.h"
#include "core/print/page_composition.h"
#include "core/print/print_selection.h"

namespace zid::print {

// Adds the header to `page` and returns the y where the body starts.
int composeHeader(const FeatureContext& context, const PrintSelection& selection,
                  const PageGeometry& geometry, const std::string& stamp, int pageNumber,
                  PageComposition& page);

// "date time" of a print run as the header shows it, in the C library's current locale.
std::string printStamp();
// The date and time of the run and the page number, in the words of `texts`.
std::string stampLine(const LanguageTexts& texts, const std::string& stamp, int pageNumber);

}  // namespace zid::print
