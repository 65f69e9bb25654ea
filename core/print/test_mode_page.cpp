/*
 * Lays out the single page that the test mode prints. The header's selection is reset to the model
 * bit alone, so the header shows the model block and no embedded message. Under it come a caption,
 * then one row for each point of each listed alignment item, with the value that the callback
 * returns.
 */
#include "core/print/test_mode_page.h"

#include "core/link/test_mode.h"
#include "core/print/body_lines.h"
#include "core/print/page_header.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid::print {

namespace {
// The language text used as this page's caption.
constexpr int kTestModeTitle = 185;
}

PageComposition composeTestModePage(const FeatureContext& context, const std::vector<int>& items,
                                    const std::function<int(int, int)>& value,
                                    const PageGeometry& g, const std::string& stamp) {
    PageComposition page;
    PrintSelection selection;
    selection.sections = section::kModel;
    int y = composeHeader(context, selection, g, stamp, 1, page);
    BodyLines lines{captionLine(std::string(context.texts.text(kTestModeTitle)))};
    for (const int item : items) {
        const int points = alignmentItems()[static_cast<std::size_t>(item)].points;
        const std::string name = alignmentItemName(context.texts, item);
        for (int p = 0; p < points; ++p) {
            // An item with one point is shown by its name alone; one with several points is shown
            // by the kItemPoint text built from name and point.
            const std::string point = points > 1 ? alignmentPointName(context.texts, item, p) : "";
            lines.push_back(rowLine(point.empty() ? name : formatText(context.texts, msg::kItemPoint, {name, point}),
                                    std::to_string(value(item, p)), g));
        }
    }
    for (BodyLine& line : lines) {
        // Lines are placed down from the header's end, and the first one that would pass the
        // bottom stops the page.
        if (y + line.height > g.bottom()) break;  // the items fit one page; never past the paper
        for (TextRun& run : line.runs) {
            run.y += y;
            // A run of width 0 stretches to the right margin.
            if (run.width == 0) run.width = g.right() - run.x;
            page.texts.push_back(std::move(run));
        }
        y += line.height;
    }
    return page;
}

}  // namespace zid::print
