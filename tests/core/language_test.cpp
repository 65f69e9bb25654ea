#include "core/text/language.h"

#include <gtest/gtest.h>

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
    for (int n : {96, 165, 204, 207, 216, 217, 218, 219, 220, 222, 229})
        EXPECT_FALSE(texts.text(n).empty()) << n;
    EXPECT_EQ(texts.textOrNull(553), nullptr);
    EXPECT_EQ(texts.textOrNull(-1), nullptr);
}

TEST(LanguageFile, CountsExactly553ClosedTexts) {
    struct Case {
        const char* what;
        std::string bytes;
        LanguageLoadResult expected;
    };
    const std::string full = textsFile(553);
    const Case cases[] = {
        {"exactly 553", full, LanguageLoadResult::Ok},
        {"552", textsFile(552), LanguageLoadResult::Damaged},
        {"554", textsFile(554), LanguageLoadResult::Damaged},
        {"552 and an unclosed one", textsFile(552) + std::string(1, '\0') + "last",
         LanguageLoadResult::Damaged},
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
        EXPECT_EQ(texts.loaded(), c.expected == LanguageLoadResult::Ok) << c.what;
    }
}

TEST(LanguageFile, EscapesEmptyTextsCommentsAndLineEnds) {
    std::string bytes = "; comment outside any text\n";
    bytes += std::string(1, '\0') + "a\\nb\n";  // 0: line break
    bytes += std::string(1, '\0') + "a\\qb\n";  // 1: unknown escape kept
    bytes += std::string(1, '\0') + "\n";       // 2: empty text still counts
    bytes += "another comment\n" + std::string(1, '\0') + "x\\ty\r\n";  // 3: tab, CR LF
    bytes += std::string(1, '\0') + "cr\rinside\n";                     // 4: a lone CR stays
    for (int n = 5; n < 553; ++n) bytes += std::string(1, '\0') + "t\n";
    LanguageTexts texts;
    ASSERT_EQ(texts.parse(bytes), LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(0), "a\nb");
    EXPECT_EQ(texts.text(1), "a\\qb");
    EXPECT_EQ(texts.text(2), "");
    EXPECT_NE(texts.textOrNull(2), nullptr);
    EXPECT_EQ(texts.text(3), "x\ty");
    EXPECT_EQ(texts.text(4), "cr\rinside");
}

TEST(LanguageFile, TextsBeyondTheBufferFailAsDamaged) {
    // 553 texts of 50 bytes need 28203 bytes with their ends: more than the buffer holds.
    std::string bytes;
    for (int n = 0; n < 553; ++n) bytes += std::string(1, '\0') + std::string(50, 'x') + "\n";
    LanguageTexts texts;
    EXPECT_EQ(texts.parse(bytes), LanguageLoadResult::Damaged);
    EXPECT_EQ(texts.textOrNull(0), nullptr);

    // 49 bytes each fit exactly: 553 x 50 = 27650.
    bytes.clear();
    for (int n = 0; n < 553; ++n) bytes += std::string(1, '\0') + std::string(49, 'x') + "\n";
    EXPECT_EQ(texts.parse(bytes), LanguageLoadResult::Ok);
}

TEST(LanguageFile, SearchFindsTheFirstFolderHoldingTheFile) {
    test::TempDir first, second;
    std::ofstream(second.file(kLanguageFileName), std::ios::binary) << textsFile(553);
    LanguageTexts texts;
    EXPECT_EQ(texts.load({first.path(), second.path()}), LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(7), "T7");

    test::TempDir empty;
    EXPECT_EQ(texts.load({empty.path()}), LanguageLoadResult::NotFound);
    EXPECT_EQ(LanguageTexts::message(LanguageLoadResult::NotFound), kLanguageNotFoundMessage);
    EXPECT_EQ(LanguageTexts::message(LanguageLoadResult::Damaged), kLanguageDamagedMessage);

    // A file that is there but cannot be read is damaged, not missing.
    std::filesystem::create_directory(empty.file(kLanguageFileName));
    EXPECT_EQ(texts.loadFile(empty.file(kLanguageFileName)), LanguageLoadResult::Damaged);
}

}  // namespace
}  // namespace zid
