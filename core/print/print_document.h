#pragma once
// One print run: the page plan of the chosen areas and the composition of each page. The
// run works on its own copy of the image, so a window may go on editing meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "core/print/channel_pages.h"
#include "core/print/print_selection.h"

namespace zid::print {

// Lines of one part of an area (a tab of its window, a head, a channel page) on a page.
struct PageSegment {
    int part = 0;
    int firstLine = 0;
    int lineCount = 0;
};

struct PlannedPage {
    int kind = kind::kNone;
    int sub = 0;  // the page's number within its area, from 0
    std::vector<PageSegment> segments;
};

// Space between two parts that share a page.
inline constexpr int kPartGap = 12;

class PrintDocument {
  public:
    PrintDocument(const RadioImage& image, const LanguageTexts& texts, PrintSelection selection,
                  PageGeometry geometry);
    ~PrintDocument();

    const std::vector<PlannedPage>& plan() const { return plan_; }
    const std::vector<ChannelPage>& channelPages() const { return channelPages_; }
    // Pages to print: the plan's, or one with only the header when the plan is empty.
    int pageCount() const { return plan_.empty() ? 1 : static_cast<int>(plan_.size()); }
    // Page `index` (from 0) with the run's date and time.
    PageComposition compose(int index, const std::string& stamp) const;
    const PrintSelection& selection() const { return selection_; }
    const PageGeometry& geometry() const { return geometry_; }

  private:
    BodyLines partLines(int kind, int part) const;
    std::vector<int> partsOf(int kind) const;
    std::vector<std::vector<int>> pagesOf(int kind, const std::vector<int>& parts, int room) const;
    int partHeight(int kind, int part) const;
    void planArea(int kind, int room);

    std::unique_ptr<RadioImage> image_;
    const LanguageTexts& texts_;
    PrintSelection selection_;
    PageGeometry geometry_;
    std::vector<ChannelPage> channelPages_;
    std::vector<PlannedPage> plan_;
    int bodyTop_ = 0;
};

}  // namespace zid::print
