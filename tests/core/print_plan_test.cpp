// The print-out: what the Print Out List selects, how channels pack onto pages, and the
// plan of pages in the order of the areas.
#include <gtest/gtest.h>

#include "core/channels/channel_cells.h"
#include "core/model/image_layout.h"
#include "core/print/print_document.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid::print {
namespace {

// Channels `numbers` (1-based) in group `group` (1-based), each with a receive frequency.
void addChannels(RadioImage& image, int group, std::initializer_list<int> numbers) {
    ChannelCells cells(image, LanguageTexts::builtinEnglish());
    for (int n : numbers) cells.setCellText("150.0", group - 1, n - 1, ChannelColumn::Receive, false);
}

struct Packed {
    bool first;
    int group;
    std::vector<int> channels;  // 1-based
};
std::vector<Packed> packed(const RadioImage& image, int first, int last, bool landscape) {
    std::vector<Packed> out;
    for (const ChannelPage& p : packChannelPages(image, first, last, landscape)) {
        Packed q{p.firstOfGroup, p.group + 1, {}};
        for (int c : p.channels) q.channels.push_back(c + 1);
        out.push_back(q);
    }
    return out;
}

bool operator==(const Packed& a, const Packed& b) {
    return a.first == b.first && a.group == b.group && a.channels == b.channels;
}
void PrintTo(const Packed& p, std::ostream* os) {
    *os << (p.first ? "first " : "next ") << "group " << p.group << " [";
    for (int c : p.channels) *os << c << ' ';
    *os << ']';
}

TEST(PrintSelectionTest, RangeEditsReadAsGroupNumbersAndKeepFirstNotAboveLast) {
    const struct {
        const char* typed;
        int number;
    } numbers[] = {{"1", 1},   {"160", 160}, {"200", 160},
                   {"0", 1},   {"", 1},      {"abc", 1},
                   {"12x", 1}, {" 42 ", 42}, {"99999999999999999999", 160}};
    for (const auto& n : numbers) EXPECT_EQ(channelNumber(n.typed), n.number) << n.typed;

    PrintSelection s;
    EXPECT_EQ(s.sections, section::kModel | section::kEmbeddedMessage);  // as the dialog opens
    EXPECT_EQ(s.first, 1);
    EXPECT_EQ(s.last, 160);
    setLast(s, 100);
    setFirst(s, channelNumber("200"));  // reads 160, above the last: the last follows
    EXPECT_EQ(s.first, 160);
    EXPECT_EQ(s.last, 160);
    setLast(s, 20);  // below the first: the first follows
    EXPECT_EQ(s.first, 20);
    EXPECT_EQ(s.last, 20);
    setFirst(s, 5);
    EXPECT_EQ(s.first, 5);
    EXPECT_EQ(s.last, 20);
}

TEST(PrintSelectionTest, AreaBitsBoxesAndTerminalNames) {
    std::string error;
    EXPECT_EQ(parseAreaList("model,keys,channels", error),
              section::kModel | section::kKeyAssignment | section::kChannelInformation);
    EXPECT_EQ(parseAreaList("all", error), 0x7FFFu);
    EXPECT_EQ(parseAreaList("repeater,message,ost", error), 0x0800u | 0x2000u | 0x0100u);
    EXPECT_FALSE(parseAreaList("model,kyes", error));
    EXPECT_NE(error.find("\"kyes\""), std::string::npos);
    // Bits and boxes as the dialog hands them over.
    const struct {
        unsigned bit;
        int box;
    } boxes[] = {{0x0001, 1094}, {0x0002, 1095}, {0x0004, 1096}, {0x0008, 1097}, {0x0010, 1098},
                 {0x0020, 1099}, {0x0040, 1101}, {0x0080, 1100}, {0x0100, 1104}, {0x0200, 1106},
                 {0x0400, 1107}, {0x0800, 1105}, {0x1000, 1102}, {0x2000, 1108}, {0x4000, 1103}};
    ASSERT_EQ(printAreas().size(), std::size(boxes));
    for (const auto& b : boxes) {
        int found = 0;
        for (const PrintArea& a : printAreas())
            if (a.bit == b.bit) found = a.checkBoxId;
        EXPECT_EQ(found, b.box) << b.bit;
    }
    PrintSelection range;
    EXPECT_TRUE(parseChannelRange("3-12", range, error));
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 12);
    for (const char* bad : {"12-3", "0-5", "1-161", "5", "a-b", "-", "3-"})
        EXPECT_FALSE(parseChannelRange(bad, range, error)) << bad;

    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    EXPECT_EQ(everything(image).sections, 0x7FFFu & ~0x0800u);  // single band: no repeater list
    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));
    EXPECT_EQ(everything(image).sections, 0x7FFFu);
}

// The Print Out List offers no list the radio does not have.
TEST(PrintSelectionTest, ListsTheRadioLacksAreNotOffered) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());  // one band, no remote option
    EXPECT_FALSE(sectionOffered(image, section::kRepeaterList));
    EXPECT_FALSE(sectionOffered(image, section::kRemoteList));
    EXPECT_TRUE(sectionOffered(image, section::kModel));
    EXPECT_TRUE(sectionOffered(image, section::kChannelInformation));
    // The radio reports the option in its configuration byte (read from the radio; a new
    // configuration clears it).
    std::uint8_t& configuration = image.mainByte(layout::kModelRecord + 7);
    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));
    EXPECT_TRUE(sectionOffered(image, section::kRepeaterList));
    configuration |= 0x01 | 0x02 | 0x20 | 0x80;
    EXPECT_TRUE(sectionOffered(image, section::kRemoteList));  // all four flags: 15 entries
    configuration = static_cast<std::uint8_t>((configuration & ~0xA3) | 0x01);
    EXPECT_TRUE(sectionOffered(image, section::kRemoteList));  // the first flag: 1 entry
    configuration = static_cast<std::uint8_t>((configuration & ~0xA3) | 0x02);
    EXPECT_FALSE(sectionOffered(image, section::kRemoteList));  // a pattern naming no size
}

TEST(ChannelPackingTest, GroupsPackTwoThenThreeUprightAndOneThenTwoSideways) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    addChannels(image, 1, {1, 2, 3, 4, 5});
    addChannels(image, 3, {7, 2, 9, 4});  // slot order is channel order
    addChannels(image, 4, {1});
    ChannelStore(image).deleteChannel(3, 0);  // group 4's only channel gone: no page
    addChannels(image, 6, {1, 2});
    const std::vector<Packed> portrait{{true, 1, {1, 2}},
                                       {false, 1, {3, 4, 5}},
                                       {true, 3, {2, 4}},
                                       {false, 3, {7, 9}},
                                       {true, 6, {1, 2}}};
    EXPECT_EQ(packed(image, 1, 160, false), portrait);
    const std::vector<Packed> landscape{{true, 1, {1}}, {false, 1, {2, 3}}, {false, 1, {4, 5}},
                                        {true, 3, {2}}, {false, 3, {4, 7}}, {false, 3, {9}},
                                        {true, 6, {1}}, {false, 6, {2}}};
    EXPECT_EQ(packed(image, 1, 160, true), landscape);
    // The range names groups; groups outside it give no pages.
    const std::vector<Packed> third{{true, 3, {2, 4}}, {false, 3, {7, 9}}};
    EXPECT_EQ(packed(image, 2, 5, false), third);
    EXPECT_TRUE(packed(image, 7, 160, false).empty());
}

class PrintPlanTest : public ::testing::Test {
  protected:
    std::vector<std::pair<int, int>> kindsAndSubs(unsigned sections, PageGeometry g = {}) {
        PrintSelection s;
        s.sections = sections;
        std::vector<std::pair<int, int>> out;
        const PrintDocument doc(image, texts, s, g);
        for (const PlannedPage& p : doc.plan()) out.emplace_back(p.kind, p.sub);
        return out;
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
};

TEST_F(PrintPlanTest, ModelAndMessageAlonePrintOnePageOfHeader) {
    test::makeNew(image, defaultModelRecord());
    addChannels(image, 1, {1});
    PrintSelection s;  // Model and Embedded Message, as the dialog opens
    const PrintDocument doc(image, texts, s, {});
    EXPECT_TRUE(doc.plan().empty());
    EXPECT_EQ(doc.pageCount(), 1);
    const PageComposition page = doc.compose(0, "STAMP");
    ASSERT_EQ(page.rules.size(), 2u);
    for (const TextRun& run : page.texts) EXPECT_LT(run.y, page.rules[1].y) << run.text;
}

TEST_F(PrintPlanTest, AreasFollowInTheirOrderWithTheirSubPages) {
    // One band, one head: Key Assignment one page, no Repeater Channel List.
    test::makeNew(image, defaultModelRecord());
    addChannels(image, 1, {1, 2, 3});
    addChannels(image, 2, {1});
    const unsigned some = section::kChannelInformation | section::kKeyAssignment |
                          section::kOptionalFeatures | section::kRepeaterList | section::kModel;
    const std::vector<std::pair<int, int>> single{{1, 0},  {1, 1},  {2, 0},
                                                  {14, 0}, {14, 1}, {14, 2}};
    EXPECT_EQ(kindsAndSubs(some), single);
    // Landscape: the channels pack 1 + 2, 1.
    EXPECT_EQ(kindsAndSubs(section::kChannelInformation, {1100, 850}),
              (std::vector<std::pair<int, int>>{{14, 0}, {14, 1}, {14, 2}}));
    // Two heads and two bands: a key page per head, the repeater list is printed.
    test::makeNew(image, test::record("Q0120", 4, 0x54, 6));
    const auto dual = kindsAndSubs(section::kKeyAssignment | section::kRepeaterList);
    ASSERT_EQ(dual.size(), 3u);
    EXPECT_EQ(dual[0], std::make_pair(2, 0));
    EXPECT_EQ(dual[1], std::make_pair(2, 1));
    EXPECT_EQ(dual[2].first, 11);
    // Every area: kinds never go back.
    const auto all = kindsAndSubs(section::kAll);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].first, all[i].first);
}

// The parts of an area each page of the plan shows.
std::vector<std::vector<int>> partsPerPage(const PrintDocument& doc, int pageKind) {
    std::vector<std::vector<int>> out;
    for (const PlannedPage& p : doc.plan()) {
        if (p.kind != pageKind) continue;
        out.emplace_back();
        for (const PageSegment& s : p.segments) out.back().push_back(s.part);
    }
    return out;
}

using Pages = std::vector<std::vector<int>>;

// 2-Tone's three codes share one page upright and take two on the side; DTMF's tabs share one
// page, and the auto-dial list has a second only on the side. A default print-out has exactly
// the plan's pages.
TEST_F(PrintPlanTest, TwoToneAndDtmfFollowThePagePlan) {
    struct Case {
        PageGeometry paper;
        bool autoDial;
        Pages twoTone, dtmf;
        int pages;  // the whole print-out: every area, three channels in group 1
    };
    // Upright: Optional Features 2, Keys 1, Scan 1, 2-Tone 1, DTMF 1, Zendral 1, Emergency 1,
    // OST 1, Function Port 2, Remote List 1, Test Frequency 1, channels 2 + 1 = 15.
    const Case cases[] = {
        {{850, 1100}, true, {{0, 1, 2}}, {{0, 1, 2}}, 15},
        {{850, 1100}, false, {{0, 1, 2}}, {{0, 1}}, 15},
        {{827, 1169}, true, {{0, 1, 2}}, {{0, 1, 2}}, 15},
        // On the side: 2-Tone 2, DTMF 2 with the auto-dial list, channels 1 + 2.
        {{1100, 850}, true, {{0, 1}, {2}}, {{0, 1}, {2}}, 17},
        {{1100, 850}, false, {{0, 1}, {2}}, {{0, 1}}, 16},
        {{1169, 827}, true, {{0, 1}, {2}}, {{0, 1}, {2}}, 17},
    };
    for (const Case& c : cases) {
        test::makeNew(image, defaultModelRecord());
        addChannels(image, 1, {1, 2, 3});
        image.mainByte(layout::kCommon + layout::common::kAutoDial) = c.autoDial ? 1 : 0;
        const PrintDocument doc(image, texts, everything(image), c.paper);
        const std::string what = std::to_string(c.paper.width) + "x" +
                                 std::to_string(c.paper.height) + " auto dial " +
                                 std::to_string(c.autoDial);
        EXPECT_EQ(partsPerPage(doc, kind::kTwoTone), c.twoTone) << what;
        EXPECT_EQ(partsPerPage(doc, kind::kDtmf), c.dtmf) << what;
        EXPECT_EQ(doc.pageCount(), c.pages) << what;
    }
}

// The three codes on one upright page, one under the other, each whole, above the margin.
TEST_F(PrintPlanTest, PartsSharingAPageFollowOneAnother) {
    test::makeNew(image, defaultModelRecord());
    PrintSelection s;
    s.sections = section::kTwoTone;
    const PageGeometry letter{850, 1100};
    const PrintDocument doc(image, texts, s, letter);
    ASSERT_EQ(doc.pageCount(), 1);
    const PageComposition page = doc.compose(0, "STAMP");
    std::vector<int> captions;
    for (const char* code : {"2-Tone - Code 1", "2-Tone - Code 2", "2-Tone - Code 3"})
        for (const TextRun& run : page.texts)
            if (run.text == code) captions.push_back(run.y);
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_LT(captions[0], captions[1]);
    EXPECT_LT(captions[1], captions[2]);
    for (const TextRun& run : page.texts) EXPECT_LT(run.y, letter.bottom()) << run.text;
}

// Where a page cannot hold its area, the area goes on over the next pages: a part that fits a
// page moves on whole, a part longer than a page goes on where it stopped.
TEST_F(PrintPlanTest, AnAreaGoesOnOverAPageOnlyWhereItMust) {
    test::makeNew(image, defaultModelRecord());
    PrintSelection s;  // with Model and Embedded Message in the header, as the dialog opens
    s.sections |= section::kTwoTone;
    // Room for one code (250 units) but not two.
    const PrintDocument shortPaper(image, texts, s, {850, 600});
    EXPECT_EQ(partsPerPage(shortPaper, kind::kTwoTone), (Pages{{0}, {1}, {2}}));
    for (const PlannedPage& p : shortPaper.plan()) EXPECT_EQ(p.segments.at(0).firstLine, 0);
    // Room for less than one code: each goes on from the line where it stopped, so every
    // line is printed once and in order, and no page is left without lines.
    const PrintDocument tiny(image, texts, s, {850, 400});
    EXPECT_GT(tiny.pageCount(), 3);
    std::vector<int> nextLine(3, 0);
    for (const PlannedPage& p : tiny.plan()) {
        EXPECT_FALSE(p.segments.empty());
        for (const PageSegment& segment : p.segments) {
            EXPECT_EQ(segment.firstLine, nextLine.at(static_cast<std::size_t>(segment.part)));
            EXPECT_GT(segment.lineCount, 0);
            nextLine[static_cast<std::size_t>(segment.part)] += segment.lineCount;
        }
    }
    EXPECT_EQ(nextLine[0], nextLine[1]);  // three codes of the same rows
    EXPECT_EQ(nextLine[1], nextLine[2]);
}

}  // namespace
}  // namespace zid::print
