// DTMF: the speed and the offset it adds to two times, the snapped times, the decoder
// codes, the check boxes that clear others, and the auto-dial numbers.
#include <gtest/gtest.h>

#include <vector>

#include "core/features/auto_dial_grid.h"
#include "core/features/settings_rows.h"
#include "core/grid/char_filter.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using Bytes = std::vector<std::uint8_t>;

class DtmfTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int valueId) { return test::featureRow(32779, valueId); }
    std::uint8_t byte(std::size_t offset) { return image.mainByte(offset); }
    Bytes entry(int n) {
        const auto& r = image.working().records;
        return Bytes(r.begin() + 16 * n, r.begin() + 16 * (n + 1));
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    FeatureContext context{image, texts};
};

TEST_F(DtmfTest, SpeedSnapsAndMovesTheOffsetOfBothTimes) {
    // New configuration: speed index 0 (offset 8), both times 0 ms (byte 8).
    image.mainByte(0x41) = 10 + 8;   // first digit 100 ms
    row(1116).commit(context, "9");  // snapped down to 8 digits/s: index 1, offset 6
    EXPECT_EQ(byte(0x40), 1);
    EXPECT_EQ(byte(0x41), 16);
    EXPECT_EQ(byte(0x43), 6);
    EXPECT_EQ(row(1116).text(context), "8");
    EXPECT_EQ(row(1052).text(context), "100");
    EXPECT_EQ(row(1053).text(context), "0");
    row(1116).commit(context, "20");  // index 3, offset 3
    EXPECT_EQ(byte(0x41), 13);
    EXPECT_EQ(byte(0x43), 3);
    row(1116).step(context, +1);  // wraps to index 0, offset 8
    EXPECT_EQ(byte(0x40), 0);
    EXPECT_EQ(byte(0x41), 18);
    EXPECT_EQ(row(1052).text(context), "100");

    struct Case {
        const char* typed;
        int index;
    };
    for (const Case& c : {Case{"0", 0}, Case{"7", 0}, Case{"8", 1}, Case{"10", 2}, Case{"14", 2},
                          Case{"15", 3}, Case{"99", 3}}) {
        row(1116).commit(context, c.typed);
        EXPECT_EQ(byte(0x40), c.index) << c.typed;
    }
    image.mainByte(0x40) = 7;  // no speed: shown empty, the offset taken as 8
    EXPECT_EQ(row(1116).text(context), "");
    image.mainByte(0x41) = 8 + 50;
    EXPECT_EQ(row(1052).text(context), "500");
}

TEST_F(DtmfTest, TimesSnapToTheirSteps) {
    struct Case {
        const char* typed;
        int delayByte;  // First Digit Delay: 100..1000 ms by 50, stored / 10
        int timeByte;   // First Digit Time: code for 0/100/500/1000 ms + offset 8
        const char* timeShown;
    };
    for (const Case& c : {Case{"300", 30, 10 + 8, "100"}, Case{"99", 10, 0 + 8, "0"},
                          Case{"575", 55, 50 + 8, "500"}, Case{"1049", 100, 100 + 8, "1000"},
                          Case{"5000", 100, 100 + 8, "1000"}}) {
        row(1054).commit(context, c.typed);
        row(1052).commit(context, c.typed);
        EXPECT_EQ(byte(0x42), c.delayByte) << c.typed;
        EXPECT_EQ(byte(0x41), c.timeByte) << c.typed;
        EXPECT_EQ(row(1052).text(context), c.timeShown) << c.typed;
    }
    EXPECT_EQ(row(1054).text(context), "1000");
    row(1054).step(context, +1);  // wraps from 1000 ms to 100 ms
    EXPECT_EQ(byte(0x42), 10);
    row(1054).step(context, -1);
    EXPECT_EQ(byte(0x42), 100);
    row(1053).step(context, -1);  // * and #: from 0 ms down to 1000 ms
    EXPECT_EQ(byte(0x43), 108);
    row(1053).step(context, +1);
    EXPECT_EQ(byte(0x43), 8);
    row(1053).step(context, +1);
    EXPECT_EQ(byte(0x43), 18);
}

TEST_F(DtmfTest, DecoderCodesArePaddedWithSpaces) {
    EXPECT_EQ(row(1100).text(context), "159D");
    row(1100).commit(context, "12");
    EXPECT_EQ(Bytes(image.mainSpan(0x60, 7).begin(), image.mainSpan(0x60, 7).end()),
              (Bytes{'1', '2', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(row(1100).text(context), "12");
    row(1102).commit(context, "");
    EXPECT_EQ(Bytes(image.mainSpan(0x68, 7).begin(), image.mainSpan(0x68, 7).end()),
              Bytes(7, 0xFF));
    EXPECT_EQ(row(1102).text(context), "");
    EXPECT_EQ(row(1104).text(context), "");  // Dead Beat Disable is empty in a new configuration
}

// Every field of DTMF digits, in any editor, lines its digits up in the fixed font.
TEST_F(DtmfTest, EveryDtmfDigitFieldIsFixedPitch) {
    int seen = 0;
    for (int command :
         {32774, 32812, 32780, 32779, 32791, 32781, 32789, 32784, 32785, 32786, 32787, 32788}) {
        const FeatureViewTable* view = featureView(command);
        if (!view) continue;
        for (const FeaturePage& page : view->pages)
            for (const FeatureRow& r : page.rows)
                if (r.kind == RowKind::Edit && r.filter == filter::kDtmf) {
                    EXPECT_TRUE(r.fixedPitch) << command << " row " << r.valueId;
                    ++seen;
                }
    }
    EXPECT_GE(seen, 4);  // the three decoder codes and Emergency's DTMF ID at least
}

TEST_F(DtmfTest, ChecksThatClearOthersAndTheirEnableRules) {
    // New configuration: every DTMF check is on, Direct OST off.
    row(1331).choose(context, 0);  // Manual Dial off clears Keypad Auto PTT
    EXPECT_EQ(byte(0x47), 0);
    EXPECT_EQ(byte(0x46), 0);
    EXPECT_FALSE(row(1403).enabled(context));
    row(1403).choose(context, 1);  // not stored while disabled
    EXPECT_EQ(byte(0x46), 0);
    row(1331).choose(context, 1);
    EXPECT_TRUE(row(1403).enabled(context));
    row(1403).choose(context, 1);
    EXPECT_EQ(byte(0x46), 1);

    row(1404).choose(context, 0);  // Auto Dial off clears Auto Dial Programming
    EXPECT_EQ(byte(0x48), 0);
    EXPECT_EQ(byte(0x49), 0);
    EXPECT_FALSE(row(1405).enabled(context));

    image.mainByte(0x1A) = 1;  // Direct OST on
    EXPECT_FALSE(row(1403).enabled(context));
    EXPECT_FALSE(row(1404).enabled(context));
    row(1404).choose(context, 1);
    EXPECT_EQ(byte(0x48), 0);
    EXPECT_TRUE(row(1094).enabled(context));

    // The decoder's Call Alert and Transpond use the pair's table on their own two bytes.
    row(1002).choose(context, 1);
    EXPECT_EQ(byte(0x4A), 1);
    EXPECT_EQ(byte(0x5C), 3);
    row(1005).choose(context, 2);
    EXPECT_EQ(byte(0x5C), 4);
}

TEST_F(DtmfTest, AutoDialNumbersStoreTheirDigits) {
    AutoDialGrid grid(image);
    ASSERT_EQ(grid.rowCount(), 10);
    EXPECT_TRUE(grid.commitText(2, 1, "1*2#").accepted);
    Bytes expected{'1', 'E', '2', 'F'};
    expected.resize(16, 0x00);
    EXPECT_EQ(entry(2), expected);
    EXPECT_EQ(grid.cellText(2, 1), "1*2#");
    EXPECT_EQ(grid.cellText(2, 0), "3");
    EXPECT_FALSE(grid.commitText(2, 1, "1 2").accepted);
    EXPECT_EQ(entry(2), expected);
    EXPECT_TRUE(grid.commitText(2, 1, "").accepted);
    EXPECT_EQ(entry(2), Bytes(16, 0xFF));
    EXPECT_TRUE(grid.commitText(9, 1, "0123456789ABCD*#").accepted);
    EXPECT_EQ(entry(9), (Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D',
                               'E', 'F'}));
    EXPECT_EQ(entry(8), Bytes(16, 0xFF));
    EXPECT_EQ(grid.editor(0, 0).kind, EditorKind::None);
}

TEST_F(DtmfTest, TheTerminalSetsRowsAndAutoDialEntries) {
    const FeatureViewTable& view = *featureView(32779);
    FeatureTableSettings settings(view);
    std::vector<SettingLine> lines;
    settings.appendLines(context, lines, true);
    auto line = [&lines](const std::string& address) {
        for (const SettingLine& l : lines)
            if (l.address == address) return l;
        ADD_FAILURE() << address;
        return lines.front();
    };
    EXPECT_EQ(settings.apply(context, line("DTMF: DTMF Speed [Digit/sec]"), "9").status,
              SetStatus::Adjusted);
    EXPECT_EQ(byte(0x40), 1);
    const SettingLine dial = line("DTMF: Auto Dial: CH 3: Dial Number");
    EXPECT_EQ(settings.apply(context, dial, "1*2#").status, SetStatus::Applied);
    EXPECT_EQ(entry(2)[1], 'E');
    EXPECT_EQ(settings.apply(context, dial, "1 2").status, SetStatus::Refused);
    EXPECT_EQ(settings.apply(context, dial, "12345678901234567").status, SetStatus::Refused);
    EXPECT_EQ(entry(2)[1], 'E');
    // Without Auto Dial the list is not there: its entries are listed, disabled.
    image.mainByte(0x48) = 0;
    lines.clear();
    settings.appendLines(context, lines, true);
    EXPECT_FALSE(line("DTMF: Auto Dial: CH 3: Dial Number").enabled);
    EXPECT_EQ(line("DTMF: Auto Dial: CH 3: Dial Number").value, "1*2#");
}

// The Call Alert list reads "On", "Off", "Off": the terminal names the second "Off" with
// its count, so each of the three values can be set and is listed as it was set.
TEST_F(DtmfTest, TheTerminalNamesEveryCallAlertItem) {
    FeatureTableSettings settings(*featureView(32779));
    auto apply = [&](const std::string& address, const std::string& value) {
        std::vector<SettingLine> lines;
        settings.appendLines(context, lines, true);
        for (const SettingLine& l : lines)
            if (l.address == address) return settings.apply(context, l, value).status;
        ADD_FAILURE() << address;
        return SetStatus::Refused;
    };
    auto shown = [&](const std::string& address) {
        std::vector<SettingLine> lines;
        settings.appendLines(context, lines, true);
        for (const SettingLine& l : lines)
            if (l.address == address) return l.value;
        return std::string("(missing)");
    };
    ASSERT_EQ(apply("DTMF: Transpond", "off"), SetStatus::Applied);
    struct Case {
        const char* value;
        std::uint8_t mode, alert;  // alert mode 0x4A and alert byte 0x5C, Transpond off
    };
    for (const Case& c : {Case{"On", 1, 1}, Case{"Off (2)", 0, 0}, Case{"off", 1, 2},
                          Case{"OFF (2)", 0, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(apply("DTMF: Call Alert", c.value), SetStatus::Applied);
        EXPECT_EQ(byte(0x4A), c.mode);
        EXPECT_EQ(byte(0x5C), c.alert);
    }
    EXPECT_EQ(shown("DTMF: Call Alert"), "Off (2)");
    EXPECT_EQ(apply("DTMF: Call Alert", "Off (3)"), SetStatus::Refused);
    EXPECT_EQ(apply("DTMF: Call Alert", "off"), SetStatus::Applied);
    EXPECT_EQ(shown("DTMF: Call Alert"), "Off");
}

}  // namespace
}  // namespace zid
