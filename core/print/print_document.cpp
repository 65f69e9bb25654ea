#include "print/print_document.h"

#include "model/model_tables.h"
#include "print/page_header.h"
#include "text/language.h"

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

void PrintDocument::planArea(int pageKind, int room) {
    // The repeater list exists only with a second band.
    if (pageKind == kind::kRepeaterList && !hasSecondBand(*image_)) return;
    int sub = 0;
    for (const int part : partsOf(pageKind)) {
        const BodyLines lines = partLines(pageKind, part);
        // A part longer than a page goes on over as many pages as it needs.
        PlannedPage page{pageKind, sub, part, 0, 0};
        int used = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (page.lineCount > 0 && used + lines[i].height > room) {
                plan_.push_back(page);
                page = PlannedPage{pageKind, ++sub, part, static_cast<int>(i), 0};
                used = 0;
            }
            used += lines[i].height;
            ++page.lineCount;
        }
        plan_.push_back(page);
        ++sub;
    }
}

BodyLines PrintDocument::partLines(int pageKind, int part) const {
    FeatureContext context{*image_, texts_};
    if (pageKind == kind::kChannels)
        return channelPageLines(context, channelPages_[static_cast<std::size_t>(part)], geometry_);
    if (pageKind == kind::kKeyAssignment) return keyLines(context, part, geometry_);
    const PrintArea& area = *areaOfKind(pageKind);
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
    BodyLines lines = partLines(planned.kind, planned.part);
    for (int i = planned.firstLine; i < planned.firstLine + planned.lineCount; ++i) {
        BodyLine& line = lines[static_cast<std::size_t>(i)];
        for (TextRun& run : line.runs) {
            run.y += y;
            if (run.width == 0) run.width = geometry_.right() - run.x;
            page.texts.push_back(std::move(run));
        }
        y += line.height;
    }
    return page;
}

}  // namespace zid::print
