#include "core/print/print_document.h"

#include <algorithm>

#include "core/model/model_tables.h"
#include "core/print/page_header.h"
#include "core/text/language.h"

namespace zid::print {

PrintDocument::PrintDocument(const RadioImage& image, const LanguageTexts& texts,
                             PrintSelection selection, PageGeometry geometry)
    : image_(std::make_unique<RadioImage>(image)),
      texts_(texts),
      selection_(selection),
      geometry_(geometry) {
    PageComposition scratch;
    FeatureContext context{*image_, texts_};
    bodyTop_ = composeHeader(context, selection_, geometry_, {}, 1, scratch);
    const int room = geometry_.bottom() - bodyTop_;
    if (selection_.has(section::kChannelInformation))
        channelPages_ =
            packChannelPages(*image_, selection_.first, selection_.last, geometry_.landscape());
    for (const PrintArea& area : printAreas())
        if (area.pageKind != kind::kNone && selection_.has(area.bit)) planArea(area.pageKind, room);
}

PrintDocument::~PrintDocument() = default;

std::vector<int> PrintDocument::partsOf(int pageKind) const {
    std::vector<int> parts;
    if (pageKind == kind::kChannels) {
        for (std::size_t i = 0; i < channelPages_.size(); ++i) parts.push_back(static_cast<int>(i));
    } else if (pageKind == kind::kKeyAssignment) {
        parts = hasSecondHead(*image_) ? std::vector<int>{0, 1} : std::vector<int>{0};
    } else if (const FeatureViewTable* view = featureView(areaOfKind(pageKind)->command)) {
        const FeatureContext context{*image_, texts_};
        for (std::size_t p = 0; p < view->pages.size(); ++p)
            if (view->pages[p].present(context)) parts.push_back(static_cast<int>(p));
    } else {
        parts.push_back(0);  // an area without its window yet: its caption alone
    }
    return parts;
}

int PrintDocument::partHeight(int pageKind, int part) const {
    int height = 0;
    for (const BodyLine& line : partLines(pageKind, part)) height += line.height;
    return height;
}

// The pages an area has in the plan, each with the parts it shows: one page per part, but
// 2-Tone's three codes on one page upright and two on their side, and DTMF's tabs on one
// page, with the auto-dial list on a second on its side.
std::vector<std::vector<int>> PrintDocument::pagesOf(int pageKind, const std::vector<int>& parts,
                                                     int room) const {
    const bool landscape = geometry_.landscape();
    std::size_t pages = parts.size();
    if (pageKind == kind::kTwoTone) pages = landscape ? 2 : 1;
    // The auto-dial tab is there only while Auto Dial is on.
    if (pageKind == kind::kDtmf) pages = landscape && parts.size() > 2 ? 2 : 1;
    std::vector<std::vector<int>> out;
    if (pages >= parts.size()) {
        for (const int part : parts) out.push_back({part});
        return out;
    }
    std::size_t next = 0;
    for (std::size_t page = 0; page < pages; ++page) {
        std::vector<int> shown;
        int used = 0;
        // Every page keeps a part for each page after it; the last takes what is left.
        while (next < parts.size() &&
               (page + 1 == pages ||
                (parts.size() - next > pages - page - 1 &&
                 (shown.empty() || used + kPartGap + partHeight(pageKind, parts[next]) <= room)))) {
            used += (shown.empty() ? 0 : kPartGap) + partHeight(pageKind, parts[next]);
            shown.push_back(parts[next++]);
        }
        out.push_back(std::move(shown));
    }
    return out;
}

void PrintDocument::planArea(int pageKind, int room) {
    // The repeater list exists only with a second band.
    if (pageKind == kind::kRepeaterList && !hasSecondBand(*image_)) return;
    int sub = 0;
    for (const std::vector<int>& parts : pagesOf(pageKind, partsOf(pageKind), room)) {
        PlannedPage page{pageKind, sub, {}};
        int used = 0;
        const auto nextPage = [&] {
            plan_.push_back(std::move(page));
            page = PlannedPage{pageKind, ++sub, {}};
            used = 0;
        };
        for (const int part : parts) {
            const BodyLines lines = partLines(pageKind, part);
            int height = 0;
            for (const BodyLine& line : lines) height += line.height;
            const int gap = page.segments.empty() ? 0 : kPartGap;
            // A part that fits a page is never split: it goes on to the next page whole.
            if (!page.segments.empty() && used + gap + height > room && height <= room) nextPage();
            if (!page.segments.empty()) used += kPartGap;
            PageSegment segment{part, 0, 0};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // A part longer than a page goes on over as many pages as it needs.
                if (used + lines[i].height > room &&
                    (segment.lineCount > 0 || !page.segments.empty())) {
                    if (segment.lineCount > 0) page.segments.push_back(segment);
                    nextPage();
                    segment = PageSegment{part, static_cast<int>(i), 0};
                }
                used += lines[i].height;
                ++segment.lineCount;
            }
            page.segments.push_back(segment);
        }
        plan_.push_back(std::move(page));
        ++sub;
    }
}

BodyLines PrintDocument::partLines(int pageKind, int part) const {
    FeatureContext context{*image_, texts_};
    if (pageKind == kind::kChannels)
        return channelPageLines(context, channelPages_[static_cast<std::size_t>(part)], geometry_);
    if (pageKind == kind::kKeyAssignment) return keyLines(context, part, geometry_);
    const PrintArea area = *areaOfKind(pageKind);
    if (const FeatureViewTable* view = featureView(area.command))
        return tablePageLines(context, *view, part, geometry_);
    return {captionLine(std::string(texts_.text(area.labelText)))};
}

PageComposition PrintDocument::compose(int index, const std::string& stamp) const {
    PageComposition page;
    const FeatureContext context{*image_, texts_};
    int y = composeHeader(context, selection_, geometry_, stamp, index + 1, page);
    if (plan_.empty()) return page;
    const PlannedPage& planned = plan_.at(static_cast<std::size_t>(index));
    for (std::size_t s = 0; s < planned.segments.size(); ++s) {
        const PageSegment& segment = planned.segments[s];
        if (s > 0) y += kPartGap;
        BodyLines lines = partLines(planned.kind, segment.part);
        for (int i = segment.firstLine; i < segment.firstLine + segment.lineCount; ++i) {
            BodyLine& line = lines[static_cast<std::size_t>(i)];
            for (TextRun& run : line.runs) {
                run.y += y;
                if (run.width == 0) run.width = geometry_.right() - run.x;
                page.texts.push_back(std::move(run));
            }
            y += line.height;
        }
    }
    return page;
}

}  // namespace zid::print
