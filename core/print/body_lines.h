#pragma once
// The body of a printed page as lines: each line has a height and its texts placed
// relative to the line's top. An area gives its lines; the plan cuts them into pages.
#include <vector>

#include "core/features/form.h"
#include "core/print/page_composition.h"

namespace zid::print {

struct BodyLine {
    int height = 0;
    std::vector<TextRun> runs;  // y relative to the top of the line
};
using BodyLines = std::vector<BodyLine>;

inline constexpr int kBodyLeft = 60;  // the body's left edge: the header's plus its indent
inline constexpr int kValueX = 400;   // where a row's value starts, under the model block's

// A caption in the body's caption font.
BodyLine captionLine(const std::string& text);
// A label and its value; an empty value prints as having no content.
BodyLine rowLine(const std::string& label, const std::string& value, const PageGeometry& g);
// A grid: its column headings and one line per row, columns scaled to the page's width.
void appendGrid(const GridModel& grid, const LanguageTexts& texts, const PageGeometry& g,
                BodyLines& lines);

// One page of a feature editor's table: its caption, its rows, then its grid.
BodyLines tablePageLines(FeatureContext& context, const FeatureViewTable& view, int page,
                         const PageGeometry& g);
// The keys of one head, and its Up/Down knob.
BodyLines keyLines(FeatureContext& context, int head, const PageGeometry& g);

}  // namespace zid::print
