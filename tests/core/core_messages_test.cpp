// The core's messages and the print-out speak the language they are given: with a table where
// every text is a marker, every word on the page and in a message is a marker (or a value).
#include <gtest/gtest.h>

#include <regex>

#include "core/channels/channel_cells.h"
#include "core/channels/channel_store.h"
#include "core/channels/csv_report.h"
#include "core/diff/config_diff.h"
#include "core/features/settings_text.h"
#include "core/files/backups.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/link/band_warning.h"
#include "core/link/prewrite_check.h"
#include "core/link/test_mode.h"
#include "core/link/verify.h"
#include "core/print/paper.h"
#include "core/print/print_document.h"
#include "core/print/test_mode_page.h"
#include "core/text/language.h"
#include "core/text/text_format.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// What is left of a text without its markers: only values (numbers, frequencies with their
// unit, the names of the radio, its bands and the program, as the model table gives them) may
// remain, never a word of English.
std::string withoutMarkers(const std::string& text) {
    // Each match becomes a space: "#" with digits is a text marker, "<1" with three digits opens a
    // numbered message, "|" and ">" separate and close its values, and the rest are the names and
    // units that may stay as they are. A whole run such as "<1702|#244|#462>" leaves only spaces.
    static const std::regex markers("#[0-9]+|<1[0-9]{3}|[|>]|LX-1[123]0|VRT-58M|MHz|VHF|UHF|Low");
    // Replacing with a space rather than nothing keeps leftovers apart, so "a#1b" becomes "a b"
    // and never yields the two-letter run "ab".
    return std::regex_replace(text, markers, " ");
}

::testing::AssertionResult noWords(const std::string& text) {
    // Two or more ASCII letters in a row count as a word; a single letter such as the "x" of a
    // value passes.
    static const std::regex word("[A-Za-z]{2,}");
    std::smatch m;
    const std::string rest = withoutMarkers(text);
    // The search runs on the stripped text, but the failure quotes the full original text so the
    // offending word can be found in context.
    if (std::regex_search(rest, m, word))
        return ::testing::AssertionFailure() << "\"" << m.str() << "\" in: " << text;
    return ::testing::AssertionSuccess();
}

// Whole-text equality, not a substring search, so each expectation must name a complete run
// exactly.
bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

TEST(CoreMessagesTest, PrintOutTakesEveryWordFromTheTexts) {
    const LanguageTexts& texts = test::markerTexts();
    RadioImage image;
    test::makeNew(image, test::record("Q0120", 4, 0x54, 6));  // two bands, two heads
    ChannelCells cells(image, LanguageTexts::builtinEnglish());
    // Three receive frequencies in group index 1 give the print-out a channel page for group 2,
    // where the checks below find channels 1 and 3. The cells use English, which only parses the
    // value and does not change what the print-out says.
    for (int c = 0; c < 3; ++c) cells.setCellText("150.0", 1, c, ChannelColumn::Receive, false);
    const print::PrintDocument doc(image, texts, print::everything(image), print::PageGeometry{});
    std::vector<std::string> shown;
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const print::TextRun& run : doc.compose(i, "01/02/25").texts) {
            EXPECT_TRUE(noWords(run.text)) << "page " << i + 1;
            shown.push_back(run.text);
        }
    EXPECT_TRUE(has(shown, "<1700|VRT-58M|#101>"));
    EXPECT_TRUE(has(shown, "<1701|01/02/25|  1>"));
    EXPECT_TRUE(has(shown, "<1701|01/02/25| 12>"));
    EXPECT_TRUE(has(shown, "<1702|#244|#462>"));      // Key Assignment - Head 1
    EXPECT_TRUE(has(shown, "<1702|#256|<1703|2>>"));  // Channel Information - Group 2
    EXPECT_TRUE(has(shown, "<1704|2|1>"));            // Group 2   Channel 1
    EXPECT_TRUE(has(shown, "<1704|2|3>"));
}

TEST(CoreMessagesTest, TestModePageAndPaperNamesTakeTheirWordsFromTheTexts) {
    const LanguageTexts& texts = test::markerTexts();
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    int twoPoints = -1;
    // The loop condition stops at the first item with two points, so that the page has a second
    // point whose name can be checked.
    for (int i = 0; i < kAlignmentItemCount && twoPoints < 0; ++i)
        if (alignmentItems()[static_cast<std::size_t>(i)].points == 2) twoPoints = i;
    ASSERT_GE(twoPoints, 0);
    const FeatureContext context{image, texts};
    const print::PageComposition page = print::composeTestModePage(
        context, {twoPoints}, [](int, int) { return 7; }, print::PageGeometry{}, "01/02/25");
    std::vector<std::string> shown;
    for (const print::TextRun& run : page.texts) {
        EXPECT_TRUE(noWords(run.text));
        shown.push_back(run.text);
    }
    EXPECT_TRUE(has(shown, "<1705|" + alignmentItemName(texts, twoPoints) + "|" +
                               alignmentPointName(texts, twoPoints, 1) + ">"));
    EXPECT_EQ(print::paperName(texts, print::Paper::A4), "<1706>");
    EXPECT_EQ(print::paperName(texts, print::Paper::Letter), "<1707>");
    // The same call with the built-in English texts gives a readable name, showing that the name
    // is looked up in the texts and not fixed in the code.
    EXPECT_EQ(print::paperName(LanguageTexts::builtinEnglish(), print::Paper::Letter), "US Letter");
}

TEST(CoreMessagesTest, WriteCheckBandWarningAndReadBackSpeakTheTexts) {
    const LanguageTexts& texts = test::markerTexts();
    RadioImage image;
    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));
    ChannelStore store(image);
    store.createChannel(0, 0);
    store.setChannelFrequency(0, 0, false, "150.0");
    store.createChannel(0, 1);
    store.setChannelFrequency(0, 1, false, "460.0");
    image.channelRecord(ChannelStore(image).findChannel(0, 1))[0x0F] |= 0x01;  // on band 2
    image.mainByte(0x58) = 1;  // a repeater pair with its second entry missing
    image.mainByte(0x59) = 1;
    // The report is the heading marker, a blank line, then one line per problem.
    EXPECT_EQ(preWriteCheck(image, texts)->text, "#173\n\n<1720|#255>\n");
    image.mainByte(0x00) = 1;  // priority 1 without its channel
    // The priority problem, although set later, comes before the repeater problem, so the lines
    // follow the order of the checks.
    EXPECT_EQ(preWriteCheck(image, texts)->text, "#173\n\n<1721|#435|#246>\n<1720|#255>\n");

    // Group and channel indexes are shown counted from 1 ({0, 2} becomes "1|3"), and the flag
    // chooses message 1723 when true and 1724 when false.
    const std::vector<OutOfBandChannel> outside{{0, 2, false, "180.00000"},
                                                {1, 0, true, "142.00000"}};
    EXPECT_EQ(outOfBandWarning(texts, outside),
              "<1722>\n\n<1724|1|3|180.00000>\n<1723|2|1|142.00000>\n\n<1725>");

    VerifyReport report;
    report.result = TransferResult::Done;
    // An entry whose two addresses are equal takes the single-address form 1728, and unequal ones
    // take the range form 1729, with addresses as four hex digits.
    report.differences = {{0, msg::kMainImage, 0x1805, 0x1805},
                          {1, msg::kRecordMemory, 0x10, 0x13},
                          {3, msg::kNameMemory, 0x200, 0x200}};
    // With a limit of 2 and three differences, two lines are listed and "<1730|1>" counts the one
    // left out.
    EXPECT_EQ(verifyFailureText(texts, report, 2),
              "<1727>\n<1728|<1731|1>|<1733>|1805>\n<1729|<1731|2>|<1734>|0010|0013>\n<1730|1>");
    // Without a limit the third difference is listed too, as the last line.
    report.differences.resize(3);
    EXPECT_TRUE(verifyFailureText(texts, report).ends_with("\n<1728|<1732|2>|<1735>|0200>"));
    report.result = TransferResult::Stopped;
    // A stopped transfer reports only that it stopped and lists no differences.
    EXPECT_EQ(verifyFailureText(texts, report), "<1726>");
}

TEST(CoreMessagesTest, DataFileAndBackupMessagesSpeakTheTexts) {
    const LanguageTexts& texts = test::markerTexts();
    test::TempDir dir;
    // Paths as the system writes them ("\\" between folders on Windows).
    const auto shown = [](const std::filesystem::path& path) { return pathToUtf8(path); };
    RadioImage image;
    LoadReport report;
    // A missing file names its path and then a reason whose text is not fixed, hence the prefix
    // check.
    EXPECT_EQ(loadDataFile(image, dir.file("none.dat"), texts, &report), LoadResult::CannotOpen);
    EXPECT_TRUE(report.problem.starts_with("<1740|" + shown(dir.file("none.dat")) + "|")) << report.problem;
    test::writeFile(dir.file("text.dat"), {'h', 'i'});
    loadDataFile(image, dir.file("text.dat"), texts, &report);
    EXPECT_EQ(report.problem, "<1749|" + shown(dir.file("text.dat")) + ">");
    test::writeFile(dir.file("short.dat"), {'V', 'R', 'T', '5', '8', 'M', 0xFF});
    loadDataFile(image, dir.file("short.dat"), texts, &report);
    // A 7-byte file is refused with its size and the size expected, 24800.
    EXPECT_EQ(report.problem, "<1750|" + shown(dir.file("short.dat")) + "|7|24800>");

    test::makeNew(image, defaultModelRecord());
    for (int day = 1; day <= 2; ++day)
        ASSERT_TRUE(saveBackup(image.working(), dir.path() / "b", day * 86400).saved);
    ASSERT_EQ(setBackupLimit(texts, dir.path() / "b", 1), "");
    const BackupOutcome outcome = saveBackup(image.working(), dir.path() / "b", 3 * 86400);
    // With a limit of 1, the third save removes both earlier backups.
    ASSERT_EQ(outcome.removed.size(), 2u);
    EXPECT_EQ(backupNotes(texts, outcome)[0],
              "<1746|" + outcome.removed[0].filename().string() + "|1>");
    // A negative limit is refused with a message of its own.
    EXPECT_EQ(setBackupLimit(texts, dir.path(), -1), "<1748>");
    test::writeFile(dir.file("file"), {1});
    // A regular file used as the folder's parent makes the save fail, and the note wraps the
    // folder message 1743 with that path.
    const BackupOutcome refused = saveBackup(image.working(), dir.file("file") / "b", 0);
    ASSERT_EQ(backupNotes(texts, refused).size(), 1u);
    EXPECT_TRUE(backupNotes(texts, refused)[0].starts_with("<1745|<1743|" + shown(dir.file("file") / "b") + "|"));
    // Even with an empty folder path the one note contains no English.
    EXPECT_TRUE(noWords(backupNotes(texts, saveBackup(image.working(), {}, 0))[0]));
}

TEST(CoreMessagesTest, ChannelListImportSpeaksTheTexts) {
    const LanguageTexts& texts = test::markerTexts();
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    const CsvImportReport report = importChannelsCsv(image, texts,
                                                     "#345,#344,#348,#551\n"
                                                     "1,1,150.0,\n"
                                                     "x,1,150.0,\n"
                                                     "1,2,,\n"
                                                     "1,3,999,\n"
                                                     "1,4,150.0,abc\n"
                                                     "1,5\n");
    EXPECT_EQ(csvReportText(texts, report, "in.csv", false),
              "<1797|<1793|1>|<1795|1>|0|0|<1794|5>>\n"
              "<1800|in.csv|3|<1783|#345|x|160>>\n"
              "<1800|in.csv|4|<1784|#348>>\n"
              "<1800|in.csv|5|<1785|#348|<1765|999|<1763>>>>\n"
              "<1800|in.csv|6|<1785|#551|<1760|abc|<1766|#262>>>>\n"
              "<1800|in.csv|7|<1782|2|4>>");
    // In the other mode with a limit of 4, the summary uses 1798, and "<1799|1>" counts the fifth
    // problem that is not listed.
    EXPECT_TRUE(csvReportText(texts, report, "in.csv", true, 4)
                    .starts_with("<1798|<1793|1>|<1795|1>|0|0|<1794|5>>\n"));
    EXPECT_TRUE(csvReportText(texts, report, "in.csv", true, 4).ends_with("\n<1799|1>"));

    const auto refusal = [&](std::string_view csv) {
        return csvReportText(texts, importChannelsCsv(image, texts, csv), "in.csv", false);
    };
    // These refusals reject the whole file before any row: empty text, a NUL byte, an unclosed
    // quote, a single-column first line, a wrong separator, a duplicated column, an unknown column
    // and a missing frequency column.
    EXPECT_EQ(refusal(""), "<1785|in.csv|<1787>>");
    EXPECT_EQ(refusal(std::string_view("a\0b", 3)), "<1785|in.csv|<1786>>");
    EXPECT_EQ(refusal("\"#345"), "<1785|in.csv|<1775|1>>");
    EXPECT_TRUE(refusal("1,2\n").starts_with("<1785|in.csv|<1778|"));
    EXPECT_TRUE(refusal("#345;#344\n").starts_with("<1785|in.csv|<1777|"));
    EXPECT_TRUE(refusal("#345,#344,#345\n").starts_with("<1785|in.csv|<1779|#345>"));
    EXPECT_TRUE(refusal("#345,#344,Foo\n").starts_with("<1785|in.csv|<1780|Foo|"));
    EXPECT_EQ(refusal("#345,#344\n"), "<1785|in.csv|<1781|#348|#345|#344|#348>>");
    test::TempDir dir;
    std::string text;
    // A folder given as the file and a file that does not exist each get their own message, both
    // with the path.
    EXPECT_EQ(readCsvFile(texts, dir.path(), text), "<1791|" + pathToUtf8(dir.path()) + ">");
    EXPECT_EQ(readCsvFile(texts, dir.file("none.csv"), text),
              "<1792|" + pathToUtf8(dir.file("none.csv")) + ">");
}

TEST(CoreMessagesTest, CompareWithSpeaksTheTexts) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    RadioImage a, b;
    test::makeNew(a, defaultModelRecord());
    ChannelCells(a, english).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    FeatureContext contextA{a, english};
    ASSERT_EQ(applySetting(contextA, "Optional Features: Squelch Level", "3").status,
              SetStatus::Applied);
    ASSERT_EQ(applySetting(contextA, "Optional Features: Group Text Size", "6").status,
              SetStatus::Applied);
    // Byte 0x90 is set before the copy, so side a holds 11 there and, as made new, FF at 0x91.
    a.working().records[0x90] = 0x11;
    b = a;
    FeatureContext context{b, english};
    ASSERT_EQ(applySetting(context, "Optional Features: Squelch Level", "9").status,
              SetStatus::Applied);
    ChannelCells(b, english).setCellText("151.0", 0, 0, ChannelColumn::Receive, false);
    b.working().records[0x96] = 0x5A;  // bytes of the record memory that no window shows
    b.working().records[0x90] = 0x22;
    b.working().records[0x91] = 0x33;
    const auto lines = [&] {
        std::vector<std::string> out;
        for (const DiffLine& line : diffConfigurations(a, b, test::markerTexts()))
            out.push_back(line.text);
        return out;
    };
    // The setting's address is the terminal's, in English whatever the language.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "<1812|Optional Features: Squelch Level|<1811|3>|<1811|9>>",
                           "<1813|1|1|#348|<1811|150.00000>|<1811|151.00000>>",
                           "<1815|<1734>|0090|0091|11 FF|22 33>",
                           "<1814|<1734>|0096|FF|5A>",
                       }));
    // A group in use on one side only.
    ChannelCells(b, english).setCellText("170.0", 2, 0, ChannelColumn::Receive, false);
    ASSERT_EQ(applySetting(context, "Group 3: Group Name", "EASTER").status, SetStatus::Applied);
    // The side where the group is not in use shows the empty marker 1810 instead of a value.
    EXPECT_TRUE(has(lines(), "<1812|Group 3: Group Name|<1810>|<1811|EASTER>>"));
    EXPECT_TRUE(has(lines(), "<1813|3|1|#348|<1810>|<1811|170.00000>>"));
}

}  // namespace
}  // namespace zid
