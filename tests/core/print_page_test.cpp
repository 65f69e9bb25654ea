// Composed pages: the header, values as the windows show them, and pages that hold
// everything inside the paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/channels/channel_cells.h"
#include "core/channels/channel_store.h"
#include "core/features/settings_text.h"
#include "core/link/test_mode.h"
#include "core/print/page_header.h"
#include "core/print/print_document.h"
#include "core/print/test_mode_page.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid::print {
namespace {

// Each test builds its own image, so settings applied through context stay within that test.
class PrintPageTest : public ::testing::Test {
  protected:
    // Composes every page of a PrintDocument for the given section bits and geometry, all with one
    // fixed stamp, so beside can search the runs of all pages in order.
    std::vector<PageComposition> pages(unsigned sections, PageGeometry g = {}) {
        PrintSelection s;
        s.sections = sections;
        const PrintDocument doc(image, texts, s, g);
        std::vector<PageComposition> out;
        for (int i = 0; i < doc.pageCount(); ++i)
            out.push_back(doc.compose(i, "01/02/25 10:00:00"));
        return out;
    }
    // The text printed right of the first `label` on the same line.
    static std::string beside(const std::vector<PageComposition>& all, const std::string& label,
                              int nth = 0) {
        // Pages are searched in order, then runs on each page. A page's runs are all checked for a
        // right-hand neighbour, so the order of runs within a line does not matter.
        for (const PageComposition& page : all)
            for (const TextRun& l : page.texts) {
                // `nth` counts down only on a run whose text matches, since `||` stops at the
                // first test. With nth 1, the first match is skipped and the second is used.
                if (l.text != label || nth-- > 0) continue;
                // Picks the run on the same y with the smallest x greater than the label's x,
                // which is the nearest text to its right.
                const TextRun* next = nullptr;
                for (const TextRun& r : page.texts)
                    if (r.y == l.y && r.x > l.x && (!next || r.x < next->x)) next = &r;
                // These marker strings make a failed comparison say whether the label was missing
                // or had nothing beside it.
                return next ? next->text : "(nothing)";
            }
        return "(no " + label + ")";
    }
    // A full configuration: all 160 groups in use, the rest of the channels spread over them.
    void fill(RadioImage& full) {
        // Every group gets a receive frequency on channel 0, so all groups are in use before the
        // spreading starts.
        test::makeNew(full, test::record("Q0120", 4, 0x54, 6));
        ChannelCells cells(full, texts);
        for (int g = 0; g < layout::kGroupCount; ++g)
            cells.setCellText("150.0", g, 0, ChannelColumn::Receive, false);
        // Group i*7 % kGroupCount and channel 1 + i/40 spread further channels out. With 160
        // groups: i=0 gives group 0 channel 1, i=1 gives group 7 channel 1, and i=40 gives group
        // 120 channel 2. The loop stops at the model's channel limit or after 999 tries.
        for (int i = 0; ChannelStore(full).channelsInUse() < full.limits().maxChannels && i < 999;
             ++i)
            cells.setCellText("151.0", i * 7 % layout::kGroupCount, 1 + i / 40, ChannelColumn::Receive,
                              false);
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    // Settings applied through context change image, which pages() then prints.
    FeatureContext context{image, texts};
};

TEST_F(PrintPageTest, HeaderHasTitleStampModelBlockAndRules) {
    // The page number is padded to two places (" 1", "12"), and a wider number is printed whole.
    EXPECT_EQ(stampLine(texts, "01/02/25 10:00:00", 1), "01/02/25 10:00:00   Page :  1");
    EXPECT_EQ(stampLine(texts, "x", 12), "x   Page : 12");
    EXPECT_EQ(stampLine(texts, "x", 123), "x   Page : 123");
    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));  // VHF and UHF
    ChannelCells(image, texts).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    ASSERT_EQ(applySetting(context, "Embedded Message: Embedded Message (2)", "FLEET 7").status,
              SetStatus::Applied);
    const auto all = pages(section::kModel | section::kEmbeddedMessage | section::kScanInformation);
    ASSERT_EQ(all.size(), 1u);
    const PageComposition& page = all[0];
    ASSERT_GE(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[0].text, "TARVONE VRT-58M Radio Configuration");
    EXPECT_EQ(page.texts[0].align, Align::Centre);
    // The title is centred between the margins 20 and 767, at x 393.
    EXPECT_EQ(page.texts[0].x, (20 + 767) / 2);
    EXPECT_EQ(page.texts[0].y, 55);
    EXPECT_EQ(page.texts[1].text, "01/02/25 10:00:00   Page :  1");
    EXPECT_EQ(page.texts[1].align, Align::Right);
    EXPECT_EQ(page.texts[1].x, 767);
    // 12 points are 17 hundredths of an inch: the rule under the title at 63 + 17.
    EXPECT_EQ(page.rules[0].y, 80);
    EXPECT_EQ(page.rules[0].x1, 20);
    EXPECT_EQ(page.rules[0].x2, 767);
    // Deck 2 sits beside Deck 1 on one header line, at x 580 and y 82, just under the first rule
    // at 80.
    EXPECT_EQ(beside(all, "Deck 1"), "Deck 2");
    EXPECT_EQ(beside(all, "Model"), "LX-120 [VHF]");
    // An explicit nth of 0 matches the default: the first Model label.
    EXPECT_EQ(beside(all, "Model", 0), "LX-120 [VHF]");
    const auto deck2 = std::find_if(page.texts.begin(), page.texts.end(),
                                    [](const TextRun& r) { return r.text == "Deck 2"; });
    ASSERT_NE(deck2, page.texts.end());
    EXPECT_EQ(deck2->x, 580);
    EXPECT_EQ(deck2->y, 82);
    // The message's second line, as its window shows it, in the header above the second rule.
    const auto line2 = std::find_if(page.texts.begin(), page.texts.end(),
                                    [](const TextRun& r) { return r.text == "FLEET 7"; });
    ASSERT_NE(line2, page.texts.end());
    // The header holds the message's second line, so it must come before the second rule.
    EXPECT_LT(line2->y, page.rules[1].y);
    // The body starts under the second rule.
    for (const TextRun& r : page.texts) {
        if (r.text == "Scan Information") {
            EXPECT_GT(r.y, page.rules[1].y);
        }
    }
}

TEST_F(PrintPageTest, ValuesReadAsTheWindowsShowThem) {
    test::makeNew(image, test::record("Q0120", 4, 0x14));  // two heads
    ChannelCells cells(image, texts);
    cells.setCellText("146.52", 2, 4, ChannelColumn::Receive, false);
    cells.setCellText("NORTH", 2, 4, ChannelColumn::Name, false);
    // Applied through the same text paths the windows use, so the printed text below must match
    // what they show.
    ASSERT_EQ(applySetting(context, "Optional Features: Squelch Level", "7").status,
              SetStatus::Applied);
    ASSERT_EQ(applySetting(context, "Key Assignment: Head 2: P1", "Scan").status,
              SetStatus::Applied);
    ASSERT_EQ(applySetting(context, "Optional Features: Group Text Size", "7").status,
              SetStatus::Applied);
    const SetOutcome named = applySetting(context, "Group 3: Group Name", "HARBOUR");
    ASSERT_EQ(named.status, SetStatus::Applied) << named.message;
    const auto all = pages(section::kAll);
    EXPECT_EQ(beside(all, "Squelch Level"), "7");
    EXPECT_EQ(beside(all, "RX Freq."), "146.52000");
    EXPECT_EQ(beside(all, "Channel Name"), "NORTH");
    EXPECT_EQ(beside(all, "Group Name"), "HARBOUR");
    EXPECT_EQ(beside(all, "P1", 1), "Scan");        // head 2's page comes second
    EXPECT_EQ(beside(all, "P1", 0), "Group Down");  // head 1 keeps the new key
    // Every row of every table prints the text its window shows, or the no-content mark.
    for (const FeatureViewTable& view : featureViews())
        for (const FeaturePage& page : view.pages)
            for (const FeatureRow& row : page.rows) {
                // The embedded message prints in every page's header, without its label.
                if (view.command == 32788) continue;
                if (row.kind == RowKind::Separator || row.kind == RowKind::GroupBox ||
                    !row.labelText)
                    continue;
                // The label as the page prints it, in the fixture's English.
                const std::string label(texts.text(row.labelText));
                // The text the window shows for this row; an empty one prints as kNoContent.
                const std::string shown = row.text(context);
                bool found = false;
                // A label can repeat across pages, for example once per head or per group. A match
                // among its first eight places is enough.
                for (int nth = 0; !found && nth < 8; ++nth)
                    found = beside(all, label, nth) == (shown.empty() ? kNoContent : shown);
                EXPECT_TRUE(found) << label << " = " << shown;
            }
}

TEST_F(PrintPageTest, FullConfigurationStaysInsideThePaper) {
    RadioImage full(StartupFlags{true, false});  // the raised capacity: 255 channels
    fill(full);
    // Sizes are in hundredths of an inch: the default, 1100 by 850 landscape Letter, and 827 by
    // 1169 portrait A4.
    for (const PageGeometry g :
         {PageGeometry{}, PageGeometry{1100, 850}, PageGeometry{827, 1169}}) {
        const PrintDocument doc(full, texts, everything(full), g);
        ASSERT_GT(doc.pageCount(), 160);
        std::size_t channelPages = 0;
        // Each planned channel page adds one, so the plan and channelPages() must agree in count.
        for (const PlannedPage& p : doc.plan()) channelPages += p.kind == kind::kChannels;
        EXPECT_EQ(channelPages, doc.channelPages().size());
        for (int i = 0; i < doc.pageCount(); ++i) {
            const PageComposition page = doc.compose(i, "01/02/25 10:00:00");
            for (const TextRun& r : page.texts) {
                SCOPED_TRACE(r.text + " on page " + std::to_string(i + 1));
                EXPECT_GE(r.y, g.top());
                EXPECT_LE(r.y + fontHeight(r.font), g.bottom());
                // The left edge follows from the anchor. A centred run at x 393 with width 100
                // starts at 343.
                const int left = r.align == Align::Left    ? r.x
                                 : r.align == Align::Right ? r.x - r.width
                                                           : r.x - r.width / 2;
                EXPECT_GE(left, g.left());
                EXPECT_LE(left + r.width, g.right());
                EXPECT_GT(r.width, 0);
                // Nothing is cut short with "...": the room is at least what the text needs.
                EXPECT_GE(r.width, estimatedWidth(r.font, r.text));
            }
        }
    }
}

// Each language shipped prints the pages English prints, in its own words, every text whole.
TEST_F(PrintPageTest, EveryLanguagePrintsTheSamePagesInItsWordsUncut) {
    RadioImage full(StartupFlags{true, false});
    fill(full);
    // Every .lng file shipped with the sources is checked.
    const auto folder = std::filesystem::path(ZID_SOURCE_DIR) / "res" / "languages";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".lng") continue;
        SCOPED_TRACE(entry.path().filename().string());
        LanguageTexts language;
        ASSERT_EQ(language.loadFile(entry.path()), LanguageLoadResult::Ok);
        // English words the language says otherwise must not be printed.
        std::set<std::string> english, own;
        // Collects the English texts this language replaces with its own words.
        for (int n = 0; n <= kLastNumberedText; ++n) {
            if (!language.hasOwnText(n)) continue;
            own.insert(std::string(language.text(n)));
            if (language.text(n) != texts.text(n)) english.insert(std::string(texts.text(n)));
        }
        // A string the language itself uses for another text is allowed on the page, so it is
        // removed from the forbidden set.
        for (const std::string& t : own) english.erase(t);
        for (const PageGeometry g :
             {PageGeometry{}, PageGeometry{1100, 850}, PageGeometry{827, 1169}}) {
            const PrintDocument inEnglish(full, texts, everything(full), g);
            const PrintDocument doc(full, language, everything(full), g);
            // Translation must not change the paging: the same number of pages as in English.
            EXPECT_EQ(doc.pageCount(), inEnglish.pageCount());
            // The titles differ, which shows the language file was really used for the header.
            EXPECT_NE(doc.compose(0, "x").texts[0].text, inEnglish.compose(0, "x").texts[0].text);
            for (int i = 0; i < doc.pageCount(); ++i)
                for (const TextRun& r : doc.compose(i, "01/02/25 10:00:00").texts) {
                    SCOPED_TRACE(r.text + " on page " + std::to_string(i + 1));
                    EXPECT_GE(r.width, estimatedWidth(r.font, r.text));
                    // No printed run may be an English text the language replaced.
                    EXPECT_EQ(english.count(r.text), 0u);
                }
        }
    }
}

}  // namespace
}  // namespace zid::print

namespace zid::print {
namespace {

TEST(TestModePageTest, EachPointWithItsValueUnderTheHeader) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    const FeatureContext context{image, texts};
    // Item 0 has one point, so it prints by its name alone; a two-point item names each.
    int twoPoints = -1;
    // Finds the first alignment item with two points; the test needs one.
    for (int i = 0; i < kAlignmentItemCount && twoPoints < 0; ++i)
        if (alignmentItems()[static_cast<std::size_t>(i)].points == 2) twoPoints = i;
    ASSERT_GE(twoPoints, 0);
    ASSERT_EQ(alignmentItems()[0].points, 1);
    // The callback gives item 0 the value 128 and each point of the other item 40 plus its index,
    // so every printed value shows which point it came from.
    const PageComposition page = composeTestModePage(
        context, {0, twoPoints}, [](int item, int point) { return item == 0 ? 128 : 40 + point; },
        PageGeometry{}, "STAMP");
    std::map<std::string, std::string> shown;
    // Values print at x 400 and labels to their left, so runs sharing a y pair a label with its
    // value.
    for (const TextRun& label : page.texts)
        for (const TextRun& value : page.texts)
            if (value.y == label.y && value.x == 400 && label.x < 400)
                shown[label.text] = value.text;
    const std::string name = alignmentItemName(texts, twoPoints);
    EXPECT_EQ(shown[alignmentItemName(texts, 0)], "128");
    // A two-point item's label is the item name, two spaces, then the point name.
    EXPECT_EQ(shown[name + "  " + alignmentPointName(texts, twoPoints, 0)], "40");
    EXPECT_EQ(shown[name + "  " + alignmentPointName(texts, twoPoints, 1)], "41");
    // The second run is the stamp line, as on the other printed pages.
    EXPECT_EQ(page.texts[1].text, "STAMP   Page :  1");
}

}  // namespace
}  // namespace zid::print
