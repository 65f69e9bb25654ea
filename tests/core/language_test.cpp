/*
 * Checks how LanguageTexts reads a language file. The ordered texts, each opened by a zero byte
 * and closed by a line break or the end of the data, must number exactly 553, and numbered texts
 * after them must carry a number from 1000 to 2999, each given once. A bad count, a shifted zero
 * byte, a number that disagrees with its place, or texts too large for the buffer all give
 * Damaged. The cases check that a failed parse leaves nothing loaded. Further tests cover escapes,
 * comment lines, the fallback to English for missing or empty texts, and the folder search that
 * tells NotFound apart from Damaged.
 */
#include "core/text/language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/core/test_support.h"

namespace zid {
namespace {

// A language file of `count` closed texts "T0", "T1", ... with numbering comments.
std::string textsFile(int count) {
    std::string bytes;
    for (int n = 0; n < count; ++n)
        bytes += std::to_string(n) + " " + std::string(1, '\0') + "T" + std::to_string(n) + "\n";
    return bytes;
}

TEST(LanguageFile, ShippedFileLoadsWithTheProgramsOwnWords) {
    LanguageTexts texts;
    ASSERT_EQ(texts.loadFile(std::filesystem::path(ZID_SOURCE_DIR) / "res" / kLanguageFileName),
              LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(12), "&Cancel");
    EXPECT_EQ(texts.text(31), "&New\tCtrl+N");  // the escape becomes a tab
    EXPECT_EQ(texts.text(60), "&Read Data from Radio\tCtrl+R");
    EXPECT_EQ(texts.text(398), "Channel Text Size");
    EXPECT_EQ(texts.text(552), "OST Name Display *");
    EXPECT_FALSE(texts.text(262).empty());
    // These ordered texts are expected to be filled in the shipped file, not left empty.
    for (int n : {96, 165, 204, 207, 216, 217, 218, 219, 220, 222, 229})
        EXPECT_FALSE(texts.text(n).empty()) << n;
    // 553 is one past the last ordered text and the shipped file gives no numbered text for it, so
    // the lookup is null; a negative number is also null.
    EXPECT_EQ(texts.textOrNull(553), nullptr);
    EXPECT_EQ(texts.textOrNull(-1), nullptr);
    EXPECT_EQ(texts.text(kLanguageNameText), "English");
}

TEST(LanguageFile, CountsExactly553ClosedTexts) {
    struct Case {
        const char* what;
        std::string bytes;
        LanguageLoadResult expected;
    };
    const std::string full = textsFile(553);
    // 551 texts plus an unclosed one make only 552, so that file is Damaged, while 552 plus an
    // unclosed one reach 553. A trailing zero byte opens a 554th text. A 0xFF byte after the 553rd
    // text ends the data, so what follows is ignored, but a 0xFF byte earlier cuts the file short.
    const Case cases[] = {
        {"exactly 553", full, LanguageLoadResult::Ok},
        {"552", textsFile(552), LanguageLoadResult::Damaged},
        {"554", textsFile(554), LanguageLoadResult::Damaged},
        {"551 and an unclosed one", textsFile(551) + std::string(1, '\0') + "last",
         LanguageLoadResult::Damaged},
        // The end of the data closes the last text: no final line break is needed.
        {"552 and an unclosed one", textsFile(552) + std::string(1, '\0') + "last",
         LanguageLoadResult::Ok},
        {"553 and an opened 554th", full + std::string(1, '\0'), LanguageLoadResult::Damaged},
        {"553 then 0xFF ends the data", full + "\xFF" + std::string(1, '\0') + "more\n",
         LanguageLoadResult::Ok},
        {"0xFF before the end", textsFile(500) + "\xFF" + textsFile(53),
         LanguageLoadResult::Damaged},
        {"empty", "", LanguageLoadResult::Damaged},
        {"garbage", "\x01\x02 not a language file \x7F", LanguageLoadResult::Damaged},
    };
    for (const Case& c : cases) {
        LanguageTexts texts;
        EXPECT_EQ(texts.parse(c.bytes), c.expected) << c.what;
        // loaded() must agree with the result, so a Damaged parse keeps nothing of the bytes it
        // read.
        EXPECT_EQ(texts.loaded(), c.expected == LanguageLoadResult::Ok) << c.what;
    }
}

// A zero byte lost or added in a shipped file would show every later text for the wrong
// thing; the number written before each ordered text gives it away.
TEST(LanguageFile, AShiftedShippedFileIsDamaged) {
    const std::filesystem::path res = std::filesystem::path(ZID_SOURCE_DIR) / "res";
    // Both the English file and a translated one are checked.
    for (const auto& path : {res / kLanguageFileName, res / "languages" / "de.lng"}) {
        const auto raw = test::readFile(path);
        const std::string shipped(raw.begin(), raw.end());
        // The cut case below drops the last byte, which only tests a missing final line break if
        // that byte is one.
        ASSERT_TRUE(shipped.ends_with('\n')) << path;
        // Where the zero byte of ordered text n stands ("398 " then the zero byte).
        auto zeroOf = [&](int n) {
            char number[8];
            // The shipped file writes each ordered number as three digits after a line break, so
            // text 1 is searched as "\n001 " followed by the zero byte.
            std::snprintf(number, sizeof number, "\n%03d ", n);
            const std::size_t at = shipped.find(std::string(number) + '\0');
            EXPECT_NE(at, std::string::npos) << n;
            // The match starts at the line break, and the break, three digits and a space take 5
            // bytes; for "\n398 " found at 1000 the zero byte is at 1005.
            return at + 5;
        };
        struct Case {
            std::string what;
            std::string bytes;
            LanguageLoadResult expected;
        };
        std::vector<Case> cases{
            {"as shipped", shipped, LanguageLoadResult::Ok},
            {"no final line break", shipped.substr(0, shipped.size() - 1), LanguageLoadResult::Ok},
        };
        // At each chosen text the zero byte is dropped or doubled, a zero is put into the body, or
        // an unnumbered text is put before the number line; every variant must be caught.
        for (int n : {1, 12, 398, 551, 552}) {
            const std::size_t zero = zeroOf(n);
            std::string lost = shipped, doubled = shipped, bodyZero = shipped, extraLine = shipped;
            lost.erase(zero, 1);
            doubled.insert(zero, 1, '\0');
            // Inserting at zero + 2 puts a zero after the first character of the body, which would
            // open an extra text in the middle of the line.
            bodyZero.insert(zero + 2, 1, '\0');
            // zero - 4 is the first digit of the number, just after the line break, so the
            // inserted line is a whole text of its own that pushes text n one place later.
            extraLine.insert(zero - 4, std::string(1, '\0') + "extra\n");
            const std::string at = " before text " + std::to_string(n);
            cases.push_back({"zero byte lost" + at, lost, LanguageLoadResult::Damaged});
            cases.push_back({"zero byte doubled" + at, doubled, LanguageLoadResult::Damaged});
            cases.push_back({"zero byte inside text " + std::to_string(n), bodyZero,
                             LanguageLoadResult::Damaged});
            cases.push_back(
                {"unnumbered text inserted" + at, extraLine, LanguageLoadResult::Damaged});
        }
        for (const Case& c : cases) {
            LanguageTexts texts;
            EXPECT_EQ(texts.parse(c.bytes), c.expected) << path << ": " << c.what;
        }
        LanguageTexts whole, cut;
        // A file without its final line break must give the same texts as the whole one, both the
        // ordered texts and every numbered text in the range.
        ASSERT_EQ(whole.parse(shipped), LanguageLoadResult::Ok);
        ASSERT_EQ(cut.parse(cases[1].bytes), LanguageLoadResult::Ok);
        for (int n = 0; n < kLanguageTextCount; ++n) ASSERT_EQ(cut.text(n), whole.text(n)) << n;
        for (int n = kFirstNumberedText; n <= kLastNumberedText; ++n)
            ASSERT_EQ(cut.text(n), whole.text(n)) << n;
    }
    // Numbers written before ordered texts in another order, or unnumbered ones, are fine
    // only where each number is its place.
    const std::string z(1, '\0');
    std::string swapped = textsFile(553);
    // Writing "4 " before ordered text 3 makes its number disagree with its place, which is enough
    // to reject the file.
    swapped.replace(swapped.find("3 " + z), 2, "4 ");
    LanguageTexts texts;
    EXPECT_EQ(texts.parse(swapped), LanguageLoadResult::Damaged);
}

TEST(LanguageFile, TextsPastTheOrderedOnesCarryTheirNumber) {
    const std::string full = textsFile(553);
    const std::string z(1, '\0');
    struct Case {
        const char* what;
        std::string tail;
        bool ok;
    };
    // A tail text's number is read from the start of its line and may be followed by blanks or a
    // comment before the zero byte, but not by letters joined to it; a line starting with ';'
    // carries no number.
    const Case cases[] = {
        {"one numbered text", "1000" + z + "Deutsch\n", true},
        {"any order, comments between", "1101  " + z + "b\n; note\n\n1100\t" + z + "a\n", true},
        {"the last number", "2999 comment" + z + "z\n", true},
        {"below the range", "999" + z + "x\n", false},
        {"above the range", "3000" + z + "x\n", false},
        {"no number", "; 1100" + z + "x\n", false},
        {"number run into a word", "1100x" + z + "x\n", false},
        {"given twice", "1100" + z + "a\n1100" + z + "b\n", false},
        {"closed by the end of the data", "1100" + z + "a", true},
    };
    for (const Case& c : cases) {
        LanguageTexts texts;
        EXPECT_EQ(texts.parse(full + c.tail),
                  c.ok ? LanguageLoadResult::Ok : LanguageLoadResult::Damaged)
            << c.what;
    }
    LanguageTexts texts;
    ASSERT_EQ(texts.parse(full + cases[1].tail), LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(1100), "a");
    EXPECT_EQ(texts.text(1101), "b");
    EXPECT_EQ(texts.text(552), "T552");
    // 1102 was never given and 999 is below the numbered range, so both look up as null.
    EXPECT_EQ(texts.textOrNull(1102), nullptr);
    EXPECT_EQ(texts.textOrNull(999), nullptr);
}

TEST(LanguageFile, MissingAndEmptyTextsComeFromTheEnglishOnes) {
    const std::string z(1, '\0');
    // The English source has every ordered text, a text for 1100 and an empty one for 1101.
    std::string englishBytes = textsFile(553) + "1100" + z + "E1100\n1101" + z + "\n";
    LanguageTexts english;
    ASSERT_EQ(english.parse(englishBytes), LanguageLoadResult::Ok);

    std::string bytes;
    // This file writes no numbers at all, only zero-opened texts, with text 5 left empty.
    for (int n = 0; n < 553; ++n) bytes += z + (n == 5 ? "" : "own" + std::to_string(n)) + "\n";
    LanguageTexts texts;
    ASSERT_EQ(texts.parse(bytes), LanguageLoadResult::Ok);
    // From here on, a lookup that finds no text of the file's own, or an empty one, is answered
    // from english.
    texts.fallBackTo(&english);
    EXPECT_EQ(texts.text(5), "T5");        // empty here, English has one
    EXPECT_EQ(texts.text(6), "own6");      // its own text wins
    EXPECT_EQ(texts.text(1100), "E1100");  // missing here
    EXPECT_FALSE(texts.hasOwnText(1100));
    // An empty text does not count as the file's own, which is why text 5 is taken from English.
    EXPECT_FALSE(texts.hasOwnText(5));
    EXPECT_TRUE(texts.hasOwnText(6));
    ASSERT_NE(texts.textOrNull(1101), nullptr);  // empty in English too: an empty text
    EXPECT_EQ(texts.text(1101), "");
    EXPECT_EQ(texts.textOrNull(1102), nullptr);  // in neither

    // A file loaded from disk falls back to the English texts built into the program.
    test::TempDir folder;
    std::ofstream(folder.file(kLanguageFileName), std::ios::binary) << textsFile(553);
    LanguageTexts loaded;
    ASSERT_EQ(loaded.load({folder.path()}), LanguageLoadResult::Ok);
    // The written file has only ordered texts, so the language name can only come from the
    // built-in English texts, while text 3 is the file's own.
    EXPECT_EQ(loaded.text(kLanguageNameText), "English");
    EXPECT_EQ(loaded.text(3), "T3");
}

TEST(LanguageFile, EscapesEmptyTextsCommentsAndLineEnds) {
    // A line with no zero byte before any text is skipped as a comment.
    std::string bytes = "; comment outside any text\n";
    bytes += std::string(1, '\0') + "a\\nb\n";  // 0: line break
    bytes += std::string(1, '\0') + "a\\qb\n";  // 1: unknown escape kept
    bytes += std::string(1, '\0') + "\n";       // 2: empty text still counts
    bytes += "another comment\n" + std::string(1, '\0') + "x\\ty\r\n";  // 3: tab, CR LF
    bytes += std::string(1, '\0') + "cr\rinside\n";                     // 4: a lone CR stays
    // The remaining texts fill the count up to 553 so that the parse succeeds and the escapes can
    // be checked.
    for (int n = 5; n < 553; ++n) bytes += std::string(1, '\0') + "t\n";
    LanguageTexts texts;
    ASSERT_EQ(texts.parse(bytes), LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(0), "a\nb");
    // An unknown escape is kept as written, backslash included.
    EXPECT_EQ(texts.text(1), "a\\qb");
    EXPECT_EQ(texts.text(2), "");
    EXPECT_NE(texts.textOrNull(2), nullptr);
    EXPECT_EQ(texts.text(3), "x\ty");
    // Only a CR just before the closing line break is dropped; one inside the text stays.
    EXPECT_EQ(texts.text(4), "cr\rinside");
}

TEST(LanguageFile, TextsBeyondTheBufferFailAsDamaged) {
    // 553 texts of 50 bytes need 28203 bytes with their ends: more than the buffer holds.
    std::string bytes;
    for (int n = 0; n < 553; ++n) bytes += std::string(1, '\0') + std::string(50, 'x') + "\n";
    LanguageTexts texts;
    EXPECT_EQ(texts.parse(bytes), LanguageLoadResult::Damaged);
    // A failed parse keeps no text at all, not even text 0, which would fit on its own.
    EXPECT_EQ(texts.textOrNull(0), nullptr);

    // 49 bytes each fit exactly: 553 x 50 = 27650.
    bytes.clear();
    for (int n = 0; n < 553; ++n) bytes += std::string(1, '\0') + std::string(49, 'x') + "\n";
    // The same object that failed parses again successfully, so a failure leaves no state that
    // blocks a later parse.
    EXPECT_EQ(texts.parse(bytes), LanguageLoadResult::Ok);
}

TEST(LanguageFile, SearchFindsTheFirstFolderHoldingTheFile) {
    test::TempDir first, second;
    std::ofstream(second.file(kLanguageFileName), std::ios::binary) << textsFile(553);
    LanguageTexts texts;
    // The first folder has no file, so the search goes on to the second.
    EXPECT_EQ(texts.load({first.path(), second.path()}), LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(7), "T7");

    test::TempDir empty;
    // A folder list in which no folder holds the file gives NotFound.
    EXPECT_EQ(texts.load({empty.path()}), LanguageLoadResult::NotFound);
    EXPECT_EQ(LanguageTexts::message(LanguageLoadResult::NotFound), kLanguageNotFoundMessage);
    EXPECT_EQ(LanguageTexts::message(LanguageLoadResult::Damaged), kLanguageDamagedMessage);

    // A file that is there but cannot be read is damaged, not missing.
    std::filesystem::create_directory(empty.file(kLanguageFileName));
    EXPECT_EQ(texts.loadFile(empty.file(kLanguageFileName)), LanguageLoadResult::Damaged);
}

}  // namespace
}  // namespace zid
