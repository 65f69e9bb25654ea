// Operator Selectable Tone: names under the 14-character head condition, the tone cells,
// the OST Back Up list with the extended limits, and the terminal's view of the grid.
#include "core/features/ost.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/features/configuration.h"
#include "core/features/settings_text.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;
using Bytes = std::vector<std::uint8_t>;

// Column numbers of the OST grid, with the name and the two tones; column 0 has no editor.
constexpr int kName = 1, kFirst = 2, kSecond = 3;

class OstTest : public ::testing::Test {
  protected:
    // Each test starts from a new image built from the default model record.
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int valueId) { return test::featureRow(32789, valueId); }
    Bytes nameBytes(int entry) {
        // Grid entry e is name record 416 + e; the bytes are copied out, so later edits to the
        // image do not change them.
        const auto s = image.nameRecord(416 + entry);
        return Bytes(s.begin(), s.end());
    }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    // context and grid are built from image and texts, which are declared before them and so
    // already exist.
    FeatureContext context{image, texts};
    OstGridModel grid{image, texts};
};

TEST_F(OstTest, NamesAreBlankPaddedOrAllFF) {
    // Name records begin at name memory 0x1A00 (record 416).
    EXPECT_TRUE(grid.commitText(2, kName, "AB-1").accepted);
    Bytes padded(16, ' ');
    padded[0] = 'A', padded[1] = 'B', padded[2] = '-', padded[3] = '1';
    EXPECT_EQ(nameBytes(2), padded);
    EXPECT_EQ(image.nameByte(0x1A00 + 32), 'A');
    EXPECT_EQ(grid.cellText(2, kName), "AB-1");
    for (const char* blank : {"", "   "}) {
        grid.commitText(2, kName, blank);
        // Empty or all-blank text clears the record to sixteen 0xFF bytes, and the cell then shows
        // nothing.
        EXPECT_EQ(nameBytes(2), Bytes(16, 0xFF)) << '"' << blank << '"';
        EXPECT_EQ(grid.cellText(2, kName), "");
    }
    // Eight characters are shown and typed unless a 14-character head is fitted.
    const std::string fourteen = "ABCDEFGHIJKLMN";
    // Fourteen characters written straight into record 421 show as only eight with the default
    // head.
    std::copy(fourteen.begin(), fourteen.end(), image.nameRecord(416 + 5).begin());
    EXPECT_EQ(grid.cellText(5, kName), "ABCDEFGH");
    EXPECT_EQ(grid.editor(5, kName).maxLength, 8);
    // The image is rebuilt from a record whose option byte is 0x04, which gives the 14-character
    // head these checks rely on.
    test::makeNew(image, test::record("Q0120", 4, 0x04));
    std::copy(fourteen.begin(), fourteen.end(), image.nameRecord(416 + 5).begin());
    EXPECT_EQ(grid.cellText(5, kName), fourteen);
    EXPECT_EQ(grid.editor(5, kName).maxLength, 14);
}

TEST_F(OstTest, TonesAreStoredAsToneCodes) {
    struct Case {
        int row, column;
        const char* typed;
        std::uint8_t low, high;  // the little-endian word at 0x0220 + 4 row (+2)
        const char* shown;
    };
    // Analog tones are stored in tenths: 67.0 is 670, 0x029E, low byte first. D023I is 0xA800 plus
    // octal 023 (19), so 0xA813. Blank text stores 0xFFFF, which shows as text 262, and typing
    // that text back also stores 0xFFFF.
    const Case cases[] = {
        {3, kFirst, "67.0", 0x9E, 0x02, "67.0"},   {3, kSecond, "D023I", 0x13, 0xA8, "D023I"},
        {3, kFirst, "     ", 0xFF, 0xFF, "#262"},  {3, kSecond, "", 0xFF, 0xFF, "#262"},
        {15, kSecond, "100", 0xE8, 0x03, "100.0"}, {15, kSecond, "  ", 0xFF, 0xFF, "#262"},
        {0, kFirst, "#262", 0xFF, 0xFF, "#262"},
    };
    for (const Case& c : cases) {
        // Each cell is first set to 0x1234, so the check proves the commit wrote both bytes.
        image.setWord(0x0220 + 4 * c.row + (c.column == kSecond ? 2 : 0), 0x1234);
        EXPECT_TRUE(grid.commitText(c.row, c.column, c.typed).accepted);
        const std::size_t at =
            0x0220 + 4 * static_cast<std::size_t>(c.row) + (c.column == kSecond ? 2 : 0);
        EXPECT_EQ(image.mainByte(at), c.low) << '"' << c.typed << '"';
        EXPECT_EQ(image.mainByte(at + 1), c.high) << '"' << c.typed << '"';
        EXPECT_EQ(grid.cellText(c.row, c.column), c.shown);
    }
    // From the list: position 40 is D023N (0x2813), position 0 no tone.
    grid.commitChoice(7, kFirst, 40);
    EXPECT_EQ(image.word(0x0220 + 28), 0x2813);
    grid.commitChoice(7, kFirst, 0);
    EXPECT_EQ(image.word(0x0220 + 28), 0xFFFF);
    // The tone list has 206 entries, with position 0 standing for no tone.
    EXPECT_EQ(grid.editor(7, kFirst).items.size(), 206u);
    EXPECT_EQ(grid.editor(7, 0).kind, EditorKind::None);
}

TEST_F(OstTest, SettingsRows) {
    auto items = [&](const RadioImage& i) {
        // options() takes a FeatureContext holding a non-const image, so the const image is cast
        // to build one.
        const FeatureContext c{const_cast<RadioImage&>(i), texts};
        std::vector<std::pair<std::string, int>> out;
        for (const ListItem& item : row(1015).options(c)) out.emplace_back(item.text, item.data);
        return out;
    };
    using Items = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(items(image), (Items{{"#282", 0}, {"#281", 1}}));
    // StartupFlags{true} opens the image with the larger capacity, which adds a third choice to
    // the list.
    RadioImage extended(StartupFlags{true});
    test::makeNew(extended, defaultModelRecord());
    EXPECT_EQ(items(extended), (Items{{"#282", 0}, {"#344", 1}, {"#304", 2}}));
    extended.mainByte(0x19) = 2;
    // Byte 0x19 holds that choice, and value 2 shows as text 304.
    EXPECT_EQ(row(1015).text(FeatureContext{extended, texts}), "#304");

    row(1403).choose(context, 1);
    EXPECT_EQ(image.mainByte(0x1A), 1);
    EXPECT_NE(row(1403).refreshes, refresh::kNone);  // the DTMF window follows it
    row(1017).choose(context, 1);
    EXPECT_EQ(image.mainByte(0x1D), 1);
}

// Whatever the OST Name Display list offers outlasts the next open: without the larger
// capacity the open turns On off, so On is neither offered nor taken by the terminal.
TEST_F(OstTest, NameDisplayOffersOnlyWhatTheNextOpenKeeps) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string address = "Operator Selectable Tone: OST Name Display *";
    for (const bool large : {false, true}) {
        RadioImage i(StartupFlags{large});
        test::makeNew(i, defaultModelRecord());
        FeatureContext c{i, english};
        std::vector<std::string> offered;
        for (const ListItem& item : row(1017).options(c)) {
            offered.push_back(item.text);
            EXPECT_EQ(applySetting(c, address, item.text).status, SetStatus::Applied);
            // Each offered choice is applied, then a copy is reopened with applyCapacityMode, and
            // the byte at 0x1D must still hold that choice.
            RadioImage reopened = i;
            applyCapacityMode(reopened);
            EXPECT_EQ(reopened.mainByte(0x1D), item.data) << item.text << " large " << large;
        }
        const std::vector<std::string> expected =
            large ? std::vector<std::string>{"Off", "On"} : std::vector<std::string>{"Off"};
        EXPECT_EQ(offered, expected);
        // "on" in lower case is taken for On when the larger capacity allows it.
        const SetOutcome on = applySetting(c, address, "on");
        if (large) {
            EXPECT_EQ(on.status, SetStatus::Applied);
            EXPECT_EQ(i.mainByte(0x1D), 1);
        } else {
            EXPECT_EQ(on.status, SetStatus::Refused);
            EXPECT_NE(on.message.find("kwkw"), std::string::npos) << on.message;
            // The refusal leaves the byte at Off.
            EXPECT_EQ(i.mainByte(0x1D), 0);
        }
    }
}

// OST Back Up's third choice likewise lasts only with the larger capacity, and the terminal
// says so when it is asked for without it.
TEST_F(OstTest, BackUpsThirdChoiceIsRefusedWithItsReason) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string address = "Operator Selectable Tone: OST Back Up";
    FeatureContext c{image, english};
    const SetOutcome refused = applySetting(c, address, "Back Up + Power On");
    EXPECT_EQ(refused.status, SetStatus::Refused);
    EXPECT_NE(refused.message.find("kwkw"), std::string::npos) << refused.message;
    // The refused request leaves the byte at 0.
    EXPECT_EQ(image.mainByte(0x19), 0);
    RadioImage extended(StartupFlags{true});
    test::makeNew(extended, defaultModelRecord());
    FeatureContext e{extended, english};
    EXPECT_EQ(applySetting(e, address, "Back Up + Power On").status, SetStatus::Applied);
    EXPECT_EQ(extended.mainByte(0x19), 2);
}

TEST_F(OstTest, TheTerminalSetsNamesAndTones) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    FeatureContext c{image, english};
    EXPECT_EQ(applySetting(c, "Operator Selectable Tone: CH 2: Name", "BASE").status,
              SetStatus::Applied);
    // CH 2 is grid row 1, which is name record 417 at 0x1A10.
    EXPECT_EQ(image.nameByte(0x1A10), 'B');
    EXPECT_EQ(applySetting(c, "Operator Selectable Tone: CH 2: Decode", "D754I").status,
              SetStatus::Applied);
    EXPECT_EQ(image.word(0x0224), 0xA9EC);  // 0xA800 + 0754 octal (492 = 0x1EC)
    EXPECT_EQ(applySetting(c, "Operator Selectable Tone: CH 2: Encode", "88.5").status,
              SetStatus::Applied);
    // 88.5 is stored as 885, in tenths like the other analog tones.
    EXPECT_EQ(image.word(0x0226), 885);
    // Nine characters do not fit an 8-character head.
    EXPECT_NE(applySetting(c, "Operator Selectable Tone: CH 2: Name", "ABCDEFGHI").status,
              SetStatus::Applied);
    // The refused name leaves the earlier one in place.
    EXPECT_EQ(image.nameByte(0x1A10), 'B');
}

}  // namespace
}  // namespace zid
