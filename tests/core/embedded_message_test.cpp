// Embedded Message: two 32-character lines with their 0xFF rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/features/settings_text.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using Bytes = std::vector<std::uint8_t>;

class EmbeddedMessageTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int valueId) { return test::featureRow(32788, valueId); }
    Bytes line(std::size_t offset) {
        const auto s = image.mainSpan(offset, 32);
        return Bytes(s.begin(), s.end());
    }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    FeatureContext context{image, texts};
};

TEST_F(EmbeddedMessageTest, LinesAndTheirFFRules) {
    struct Case {
        int id;
        std::size_t offset;
        std::string typed;
        Bytes stored;
        std::string shown;
    };
    Bytes hello(32, ' ');
    hello[0] = 'h', hello[1] = 'i', hello[2] = ' ', hello[3] = '!';
    const std::string full = "0123456789abcdefghijklmnopqrstuv";  // 32 characters
    const Case cases[] = {
        {1010, 0x3E80, "hi !", hello, "hi !"},
        {1009, 0x3EA0, "hi !  ", hello, "hi !"},  // trailing blanks are not shown again
        {1010, 0x3E80, std::string(32, ' '), Bytes(32, 0xFF), ""},
        {1009, 0x3EA0, "", Bytes(32, 0xFF), ""},
        {1009, 0x3EA0, full, Bytes(full.begin(), full.end()), full},
    };
    for (const Case& c : cases) {
        row(c.id).commit(context, c.typed);
        EXPECT_EQ(line(c.offset), c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(row(c.id).text(context), c.shown);
    }
    // The lines sit just before the product characters and leave them alone.
    EXPECT_EQ(image.mainByte(0x3EDA), 'V');
    // 0xFF ends a line that was stored shorter.
    row(1010).commit(context, "hello");
    image.mainByte(0x3E80 + 2) = 0xFF;
    EXPECT_EQ(row(1010).text(context), "he");
}

TEST_F(EmbeddedMessageTest, TheTerminalNamesBothLines) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    FeatureContext c{image, english};
    EXPECT_EQ(applySetting(c, "Embedded Message: Embedded Message", "FIRST").status,
              SetStatus::Applied);
    EXPECT_EQ(applySetting(c, "Embedded Message: Embedded Message (2)", "second line").status,
              SetStatus::Applied);
    EXPECT_EQ(image.mainByte(0x3E80), 'F');
    EXPECT_EQ(image.mainByte(0x3EA0), 's');
    EXPECT_NE(applySetting(c, "Embedded Message: Embedded Message", std::string(33, 'x')).status,
              SetStatus::Applied);
    // A character of more than one byte (UTF-8 "ä") is refused, not stored as two.
    EXPECT_EQ(applySetting(c, "Embedded Message: Embedded Message", "B\xC3\xA4R").status,
              SetStatus::Refused);
    EXPECT_EQ(image.mainByte(0x3E80), 'F');
}

}  // namespace
}  // namespace zid
