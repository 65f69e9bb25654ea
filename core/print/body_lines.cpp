/*
 * Turns printable content into BodyLines for the page plan: captions, label/value rows and grids,
 * laid out in page units from kBodyLeft to the header's right edge. tablePageLines walks the rows
 * of a feature table page and then its grid. keyLines prints one head's key grid and its knob row.
 * Both rely on appendGrid for column sizing. Widths come from estimatedWidth, so each text run
 * carries the room it may take before it is cut.
 */
#include "core/print/body_lines.h"

#include <algorithm>

#include "core/features/key_assignment.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid::print {

namespace {
constexpr int kRowHeight = 18, kGridRowHeight = 17, kCaptionHeight = 26, kSeparatorHeight = 8;
constexpr int kGap = 10;  // between a text and the next column
constexpr int kKeyTitleText = 244, kHeadText = 462, kKnobText = 464;

// Runs from kBodyLeft to the header's right edge: 850 - 83 - 60 = 707 on portrait Letter.
int bodyWidth(const PageGeometry& g) {
    return g.right() - kBodyLeft;
}
}  // namespace

BodyLine captionLine(const std::string& text) {
    return {kCaptionHeight, {{kBodyLeft, 6, text, FontRole::Caption, Align::Left, 0}}};
}

BodyLine rowLine(const std::string& label, const std::string& value, const PageGeometry& g) {
    BodyLine line{kRowHeight, {}};
    constexpr int kLabelX = kBodyLeft + 20;
    int valueX = kValueX;
    if (!label.empty()) {
        // A label longer than its column (in a language with longer words) pushes its value
        // to the right rather than being cut short.
        valueX = std::max(kValueX, kLabelX + estimatedWidth(FontRole::Body, label) + kGap);
        // The label gets the room up to the value, less the gap. A label measured at 330 puts the
        // value at 80 + 330 + 10 = 420 instead of 400.
        line.runs.push_back({kLabelX, 0, label, FontRole::Body, Align::Left, valueX - kLabelX - kGap});
    }
    line.runs.push_back({valueX, 0, value.empty() ? std::string(kNoContent) : value,
                         FontRole::Body, Align::Left, g.right() - valueX});
    return line;
}

void appendGrid(const GridModel& grid, const LanguageTexts& texts, const PageGeometry& g,
                BodyLines& lines) {
    const auto& columns = grid.columns();
    if (columns.empty()) return;
    // The window's widths (screen pixels at 96 per inch), widened where the printer's fonts
    // need more for the header or a cell, made narrower together when the page is narrower.
    std::vector<int> widths;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Converts screen pixels to page units, so 96 px becomes 100. A zero or negative width
        // counts as 1 px.
        int w = std::max(1, columns[c].width) * 100 / 96;
        w = std::max(w, estimatedWidth(FontRole::Caption, texts.text(columns[c].headerText)) +
                            kGap);
        for (int r = 0; r < grid.rowCount(); ++r)
            w = std::max(w, estimatedWidth(FontRole::Fixed,
                                           grid.cellText(r, static_cast<int>(c))) +
                                kGap);
        widths.push_back(w);
    }
    int total = 0;
    for (int w : widths) total += w;
    if (total > bodyWidth(g))
        for (int& w : widths) w = w * bodyWidth(g) / total;
    std::vector<int> xs;
    int x = kBodyLeft;
    for (int w : widths) {
        xs.push_back(x);
        x += w;
    }
    // x now holds the grid's right edge, which the empty-row mark below reaches to.
    BodyLine header{kCaptionHeight - 4, {}};
    for (std::size_t c = 0; c < columns.size(); ++c)
        header.runs.push_back({xs[c], 4, std::string(texts.text(columns[c].headerText)),
                               FontRole::Caption, Align::Left, widths[c] - kGap});
    lines.push_back(std::move(header));
    for (int r = 0; r < grid.rowCount(); ++r) {
        BodyLine line{kGridRowHeight, {}};
        bool content = false;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string cell = grid.cellText(r, static_cast<int>(c));
            // Only the cells after the first column decide whether a row has content.
            if (c > 0 && !cell.empty()) content = true;
            line.runs.push_back(
                {xs[c], 0, std::move(cell), FontRole::Fixed, Align::Left, widths[c] - kGap});
        }
        if (!content && columns.size() > 1) {
            // The mark of an empty row reaches over the row's cells.
            line.runs[1].text = kNoContent;
            // Run 1 keeps its start but spans to the grid's right edge, and the later empty cells
            // stay in the line.
            line.runs[1].width = x - xs[1] - kGap;
        }
        lines.push_back(std::move(line));
    }
}

BodyLines tablePageLines(FeatureContext& context, const FeatureViewTable& view, int pageIndex,
                         const PageGeometry& g) {
    const auto text = [&](int n) { return std::string(context.texts.text(n)); };
    const FeaturePage& page = view.pages[static_cast<std::size_t>(pageIndex)];
    std::string caption = text(view.titleText);
    // The page's caption is joined in only when the view has several pages and the page has a
    // caption text.
    if (view.pages.size() > 1 && page.captionText)
        caption = formatText(context.texts, msg::kPageCaption, {caption, text(page.captionText)});
    BodyLines lines{captionLine(caption)};
    for (const FeatureRow& row : page.rows) {
        switch (row.kind) {
            case RowKind::Separator:
                lines.push_back({kSeparatorHeight, {}});
                break;
            case RowKind::GroupBox:
                // A group box without a label adds no line.
                if (row.labelText)
                    lines.push_back({kRowHeight + 4,
                                     {{kBodyLeft, 4, text(row.labelText), FontRole::Caption,
                                       Align::Left, bodyWidth(g)}}});
                break;
            default:
                lines.push_back(rowLine(row.labelText ? text(row.labelText) : std::string(),
                                        row.text(context), g));
        }
    }
    // The grid comes after all the rows, and its model is built fresh for this page.
    if (page.grid) appendGrid(*page.grid->make(context), context.texts, g, lines);
    return lines;
}

BodyLines keyLines(FeatureContext& context, int head, const PageGeometry& g) {
    const auto text = [&](int n) { return std::string(context.texts.text(n)); };
    BodyLines lines{captionLine(formatText(context.texts, msg::kPageCaption,
                                           {text(kKeyTitleText), text(kHeadText + head)}))};
    KeyGridModel keys(context.image, context.texts);
    // The head is set before appendGrid, so the cells it measures and prints belong to this head.
    keys.setHead(head);
    appendGrid(keys, context.texts, g, lines);
    lines.push_back({kSeparatorHeight, {}});
    lines.push_back(
        rowLine(text(kKnobText), knobFunctionText(context.image, context.texts, head), g));
    return lines;
}

}  // namespace zid::print
