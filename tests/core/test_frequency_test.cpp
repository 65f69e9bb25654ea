// Test Frequency: a receive and a transmit frequency per test channel and deck, each
// checked against that deck's band and stored in the packed 10 Hz form.
#include "core/features/test_frequency.h"

#include <gtest/gtest.h>

#include <array>

#include "core/features/settings_rows.h"
#include "core/features/settings_text.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using Bytes = std::array<std::uint8_t, 4>;
constexpr std::size_t kDeck1 = 0x3F00, kDeck2 = 0x3E00;

class TestFrequencyTest : public ::testing::Test {
  protected:
    // VHF 143-179 MHz on deck 1, UHF 445-495 MHz on deck 2.
    void SetUp() override { test::makeNew(image, test::record("Q0120", 4, 0x40, 6)); }
    Bytes bytes(std::size_t offset) {
        Bytes b;
        for (std::size_t i = 0; i < 4; ++i) b[i] = image.mainByte(offset + i);
        return b;
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    FeatureContext context{image, texts};
};

TEST_F(TestFrequencyTest, EntriesAreCheckedRoundedAndPacked) {
    struct Case {
        int deck, row, column;
        std::string text;
        int message;  // 0 = accepted
        Bytes stored;
    };
    const Bytes none{0xFF, 0xFF, 0xFF, 0xFF};
    const Case cases[] = {
        // 146.0075 MHz is a multiple of 2.5 kHz: kept.
        {0, 6, 1, "146.0075", 0, {0x50, 0x07, 0x60, 0x14}},
        // No VHF step divides 145.0033 MHz: cut down to 5 kHz.
        {0, 6, 2, "145.0033", 0, {0x00, 0x00, 0x50, 0x14}},
        // Inside the VHF range but above the band: refused, nothing stored.
        {0, 7, 1, "200", 222, none},
        // Above the VHF range: the band's upper edge.
        {0, 7, 1, "300", 0, {0x00, 0x00, 0x90, 0x17}},
        {0, 7, 2, "130", 223, none},
        // UHF: neither 6.25 nor 5 kHz divides 450.0075 MHz; cut to 6.25 kHz.
        {1, 12, 1, "450.0075", 0, {0x25, 0x06, 0x00, 0x45}},
        {1, 12, 2, "460", 0, {0x00, 0x00, 0x00, 0x46}},
        {1, 13, 1, "440", 222, none},
    };
    for (const Case& c : cases) {
        TestFrequencyGrid grid(image, c.deck);
        const CommitResult r = grid.commitText(c.row, c.column, c.text);
        EXPECT_EQ(r.accepted, c.message == 0) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
        const std::size_t at =
            (c.deck ? kDeck2 : kDeck1) + 8 * std::size_t(c.row) + (c.column == 2 ? 4 : 0);
        EXPECT_EQ(bytes(at), c.stored) << c.text;
    }
    TestFrequencyGrid deck1(image, 0);
    EXPECT_EQ(deck1.cellText(6, 1), "146.00750");
    EXPECT_EQ(deck1.cellText(0, 1), "161.10000");  // the type's default
    EXPECT_TRUE(deck1.commitText(6, 1, "").accepted);
    EXPECT_EQ(bytes(kDeck1 + 48), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(TestFrequencyTest, TransmitNeedsAnAcceptableReceive) {
    TestFrequencyGrid grid(image, 0);
    // Channel 8 has no receive frequency: an edit of its transmit goes to the receive.
    EXPECT_EQ(grid.editColumn(8, 2), 1);
    EXPECT_FALSE(grid.editable(8, 2));
    EXPECT_FALSE(grid.commitText(8, 2, "150").accepted);
    EXPECT_EQ(image.mainByte(kDeck1 + 8 * 8 + 4), 0xFF);
    // A stored receive frequency outside the band counts as none and shows nothing.
    const Bytes outside{0x00, 0x00, 0x00, 0x20};  // 200 MHz
    for (std::size_t i = 0; i < 4; ++i) image.mainByte(kDeck1 + 64 + i) = outside[i];
    EXPECT_EQ(grid.cellText(8, 1), "");
    EXPECT_EQ(grid.editColumn(8, 2), 1);
    EXPECT_TRUE(grid.commitText(8, 1, "150").accepted);
    EXPECT_EQ(grid.editColumn(8, 2), 2);
    EXPECT_TRUE(grid.commitText(8, 2, "151.5").accepted);
    EXPECT_EQ(grid.cellText(8, 2), "151.50000");
}

// A transmit frequency never outlives its receive one: no hidden, locked value is left.
TEST_F(TestFrequencyTest, ClearingAReceiveClearsItsTransmit) {
    const Bytes none{0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(
        applySetting(context, "Test Frequency: Deck 1: CH 3: TX Frequency", "150.00000").status,
        SetStatus::Applied);
    ASSERT_EQ(
        applySetting(context, "Test Frequency: Deck 2: CH 3: TX Frequency", "460.00000").status,
        SetStatus::Applied);
    EXPECT_EQ(applySetting(context, "Test Frequency: Deck 1: CH 3: RX Frequency", "").status,
              SetStatus::Applied);
    EXPECT_EQ(bytes(kDeck1 + 16), none);
    EXPECT_EQ(bytes(kDeck1 + 20), none);
    // The other deck's channel 3 and the neighbours keep theirs.
    EXPECT_EQ(bytes(kDeck2 + 20), (Bytes{0x00, 0x00, 0x00, 0x46}));
    EXPECT_NE(bytes(kDeck1 + 24), none);
    // Clearing the transmit alone keeps the receive.
    TestFrequencyGrid grid(image, 1);
    EXPECT_TRUE(grid.commitText(2, 2, "").accepted);
    EXPECT_EQ(bytes(kDeck2 + 20), none);
    EXPECT_NE(bytes(kDeck2 + 16), none);
}

// The terminal says what was stored whenever it is not what was given.
TEST_F(TestFrequencyTest, TheTerminalSaysWhatWasStored) {
    test::makeNew(image, test::record("Q0110", 1));  // band 24.7-42.0 MHz
    const std::string address = "Test Frequency: Deck 1: CH 2: RX Frequency";
    struct Case {
        const char* given;
        SetStatus status;
        const char* stored;  // in the message, or null for none
        Bytes bytes;
    };
    const Case cases[] = {
        {"25.00000", SetStatus::Applied, nullptr, {0x00, 0x00, 0x50, 0x02}},
        {"20", SetStatus::Adjusted, "\"24.70000\"", {0x00, 0x00, 0x47, 0x02}},
        {"60", SetStatus::Adjusted, "\"42.00000\"", {0x00, 0x00, 0x20, 0x04}},
        {"45", SetStatus::Refused, nullptr, {0x00, 0x00, 0x20, 0x04}},
    };
    for (const Case& c : cases) {
        const SetOutcome outcome = applySetting(context, address, c.given);
        EXPECT_EQ(outcome.status, c.status) << c.given << ": " << outcome.message;
        if (c.stored) {
            EXPECT_NE(outcome.message.find(c.stored), std::string::npos) << c.given;
        }
        EXPECT_EQ(bytes(kDeck1 + 8), c.bytes) << c.given;
    }
}

TEST_F(TestFrequencyTest, TheSecondDeckPageNeedsASecondDeck) {
    const FeatureViewTable& table = *featureView(32787);
    ASSERT_EQ(table.pages.size(), 2u);
    EXPECT_TRUE(table.pages[1].present(context));
    FeatureTableSettings settings(table);
    std::vector<SettingLine> lines;
    settings.appendLines(context, lines, true);
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines[32].address, "Test Frequency: Deck 2: CH 1: RX Frequency");
    // Stored, and shown with its five decimals.
    EXPECT_EQ(settings.apply(context, lines[32], "460.5").status, SetStatus::Adjusted);
    EXPECT_EQ(bytes(kDeck2), (Bytes{0x00, 0x00, 0x05, 0x46}));
    EXPECT_EQ(settings.apply(context, lines[33], "400").status, SetStatus::Refused);

    test::makeNew(image, test::record("Q0120", 4));
    EXPECT_FALSE(table.pages[1].present(context));
    lines.clear();
    settings.appendLines(context, lines, true);
    EXPECT_TRUE(lines[0].enabled);
    EXPECT_FALSE(lines[32].enabled);
}

}  // namespace
}  // namespace zid
