/*
 * Checks the tables that turn a radio's model record into bands, names and list entries.
 * test::record builds a record from a model string, a type code and further bytes, setModelRecord
 * writes it into a RadioImage, and the functions under test read it back. They cover band edges
 * and type texts per band, model descriptions, list contents, record validity, the option bits,
 * and the default test frequencies written through the frequency encoder. A last test turns the
 * record into its 20 hex digits and back.
 */
#include "core/model/model_tables.h"

#include <gtest/gtest.h>

#include "core/model/frequency.h"
#include "core/model/model_record_text.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using test::record;

TEST(ModelTables, EdgesAndTextsOfEveryTypeCode) {
    struct Case {
        int code;
        double lower, upper;
        const char* text;
    };
    const Case cases[] = {
        {1, 24.7, 42.0, "24.7-42.0 MHz (R)"},
        {3, 35.0, 55.0, "35.0-55.0 MHz (R3)"},
        {4, 143.0, 179.0, "143-179 MHz (R)"},
        {5, 131.0, 161.0, "131-161 MHz (R2)"},
        {8, 398.0, 435.0, "398-435 MHz (R3)"},
        {9, 445.0, 475.0, "445-485 MHz(Hi Power) (R)"},
        {0, 143.0, 179.0, ""},
        {10, 143.0, 179.0, ""},
    };
    for (const Case& c : cases) {
        RadioImage image;
        setModelRecord(image, record("Q0130", c.code));
        EXPECT_DOUBLE_EQ(bandEdge(image, 0, false), c.lower) << c.code;
        EXPECT_DOUBLE_EQ(bandEdge(image, 0, true), c.upper) << c.code;
        // Codes 0 and 10 lie outside the table, so typeIndex is empty and the expected text is
        // empty too, while the edges still come out as shown.
        EXPECT_EQ(typeIndex(image, 0) ? typeText(*typeIndex(image, 0)) : "", c.text) << c.code;
    }
}

TEST(ModelTables, DescriptionsAndLists) {
    RadioImage image;
    // The 6 is the type of band 1: it matches the first UHF list entry, whose data is 6.
    setModelRecord(image, record("Q0120", 4, 0x40, 6));
    EXPECT_EQ(modelDescription(image, 0), "LX-120 VHF : 143-179 MHz (R)");
    EXPECT_EQ(modelDescription(image, 1), "LX-130 UHF : 445-495 MHz (R)");
    EXPECT_EQ(modelAndBandText(image, 0), "LX-120 [VHF]");
    EXPECT_EQ(modelName(image), "LX-120");
    EXPECT_FALSE(modelName(3));

    EXPECT_EQ(typeList(kLowBand).size(), 3u);
    EXPECT_EQ(typeList(kVhf).size(), 2u);
    EXPECT_EQ(typeList(kUhf).size(), 4u);
    EXPECT_EQ(typeList(kUhf).front(), (ListItem{"445-495 MHz (R)", 6}));
    const auto second = modelList(2);
    ASSERT_EQ(second.size(), 2u);
    // The list for 2 leaves out the entry whose data is 2.
    for (const auto& item : second) EXPECT_NE(item.data, 2);
    EXPECT_EQ(defaultTypeIndex(kUhf), 5);

    // Placeholder texts render as "#" and the text number, so the lists show which texts they use.
    const LanguageTexts texts = LanguageTexts::placeholder();
    EXPECT_EQ(headTypeList(texts), (std::vector<ListItem>{{"#160", 0}, {"#161", 1}}));
    EXPECT_EQ(optionList(texts).back(), (ListItem{"#288", 2}));
}

TEST(ModelTables, ValidModelRecords) {
    EXPECT_TRUE(isValidModelRecord(defaultModelRecord()));
    EXPECT_TRUE(isValidModelRecord(record("Q0110", 1)));
    EXPECT_FALSE(isValidModelRecord(record("Q0140", 4)));
    // The check is case-sensitive, so a lower-case first letter makes the record invalid.
    EXPECT_FALSE(isValidModelRecord(record("q0120", 4)));
    EXPECT_FALSE(isValidModelRecord(record("Q0120", 0)));
    EXPECT_FALSE(isValidModelRecord(record("Q0120", 10)));
}

TEST(ModelTables, OptionChoiceBits) {
    RadioImage image;
    setModelRecord(image, record("Q0120", 4, 0x40, 6, 0xF0, 0xF2));
    EXPECT_EQ(optionChoice(image, 0), 0);
    EXPECT_EQ(optionChoice(image, 1), 2);
    image.mainByte(layout::kModelRecord + 6) = 0xF3;
    EXPECT_EQ(optionChoice(image, 0), 1);  // bit 0x01 wins
    setOptionChoice(image, 0, 2);
    // Choosing 2 sets bit 0x02, clears bit 0x01 and keeps the high bits, so 0xF3 becomes 0xF2.
    EXPECT_EQ(image.mainByte(layout::kModelRecord + 6), 0xF2);
    setOptionChoice(image, 0, 0);
    // Choosing 0 clears both low bits.
    EXPECT_EQ(image.mainByte(layout::kModelRecord + 6), 0xF0);
}

TEST(ModelTables, DefaultTestFrequenciesGoThroughTheEncoder) {
    RadioImage image;
    setModelRecord(image, record("Q0120", 5, 0x40, 7));
    setDefaultTestFrequencies(image, 0);
    setDefaultTestFrequencies(image, 1);
    auto text = [&](std::size_t area, int row, int column) {
        // Each band area holds rows of 8 bytes, two 4-byte frequencies per row, and a cell that
        // does not decode shows as "-".
        return decodeFrequency(image.mainSpan(area + 8 * row + 4 * column, 4), '.').value_or("-");
    };
    EXPECT_EQ(text(layout::kTestFreqBand1, 0, 0), "146.10000");
    EXPECT_EQ(text(layout::kTestFreqBand1, 6, 1), "162.00000");
    EXPECT_EQ(text(layout::kTestFreqBand1, 7, 0), "-");  // type 5 has 7 rows
    EXPECT_EQ(text(layout::kTestFreqBand2, 10, 0), "470.10000");
    EXPECT_EQ(text(layout::kTestFreqBand2, 11, 0), "-");  // blank row
    // The last byte of the band 2 area stays 0xFF, like the blank rows.
    EXPECT_EQ(image.mainByte(layout::kTestFreqBand2 + 127), 0xFF);

    setModelRecord(image, record("Q0130", 9));
    setDefaultTestFrequencies(image, 0);
    // With type 9, band 0 gets a row 8 that type 5 did not have.
    EXPECT_EQ(text(layout::kTestFreqBand1, 8, 0), "469.95000");
}

TEST(ModelRecordText, HexDigitsBothWays) {
    // "Q0120", type 4, options 0xF0, one head, no second band.
    const ModelRecordBytes expected{0x51, 0x30, 0x31, 0x32, 0x30, 0x04, 0xF0, 0x00, 0xFF, 0xF0};
    EXPECT_EQ(parseHexRecord("5130313230"
                             "04F000FFF0"),
              expected);
    EXPECT_EQ(parseHexRecord("5130313230"
                             "04f000fff0"),
              expected);
    EXPECT_EQ(hexRecord(expected), "513031323004F000FFF0");
    // Rejected: an empty string, 19 or 21 digits, a non-hex letter, a space, a sign, and a 0x
    // prefix, each of the last four at the full length of 20.
    for (const char* bad :
         {"", "513031323004F000FFF", "513031323004F000FFF00", "513031323004F000FFG0",
          "513031323004F000FF 0", "513031323004F000FF+0", "0x3031323004F000FFF0"})
        EXPECT_FALSE(parseHexRecord(bad)) << bad;
}

}  // namespace
}  // namespace zid
