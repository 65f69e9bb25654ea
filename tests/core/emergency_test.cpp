// Emergency Information: the enable rules around the emergency type, the times with their
// empty-entry defaults, the mode type's second copy, the DTMF ID field and the message when
// no key has the emergency function.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_cells.h"
#include "core/features/settings_text.h"
#include "core/link/prewrite_check.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

constexpr int kEmergencyKey = 14;

class EmergencyTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int valueId) { return test::featureRow(32781, valueId); }
    int byte(std::size_t offset) { return image.mainByte(kEmergency + offset); }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    FeatureContext context{image, texts};
};

TEST_F(EmergencyTest, EnableRulesFollowTypeAndModeType) {
    // Rows: Active, Interval, Locator 1, Locator 2, DTMF ID, Call Fleet, Call ID.
    const int ids[] = {1241, 1257, 1243, 1245, 1249, 1050, 1051};
    struct Case {
        int type, mode;
        bool enabled[7];
    };
    const Case cases[] = {
        {0xFF, 0, {true, true, true, true, false, false, false}},
        {0, 0, {true, true, true, true, true, false, false}},
        {1, 0, {true, true, true, true, false, true, true}},
        {2, 0, {false, false, false, false, false, false, false}},
        {0xFF, 1, {true, true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        image.mainByte(kEmergency + emergency::kType) = static_cast<std::uint8_t>(c.type);
        image.mainByte(kEmergency + emergency::kModeType) = static_cast<std::uint8_t>(c.mode);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(row(ids[i]).enabled(context), c.enabled[i])
                << "type " << c.type << " mode " << c.mode << " row " << ids[i];
        for (int id : {1251, 1253, 1331}) EXPECT_TRUE(row(id).enabled(context));
    }
}

TEST_F(EmergencyTest, TimesAndTheirDefaults) {
    struct Case {
        int id;
        std::size_t offset;
        const char* typed;
        int stored;
    };
    const Case cases[] = {
        {1241, emergency::kActiveTime, "0", 1},       {1241, emergency::kActiveTime, "", 3},
        {1241, emergency::kActiveTime, "75", 60},     {1257, emergency::kIntervalTime, "", 10},
        {1257, emergency::kIntervalTime, "200", 180}, {1243, emergency::kLocatorTone1, "#278", 0},
        {1243, emergency::kLocatorTone1, "251", 250}, {1245, emergency::kLocatorTone2, "7", 7},
        {1245, emergency::kLocatorTone2, "", 0},
    };
    for (const Case& c : cases) {
        image.mainByte(kEmergency + c.offset) = 42;
        row(c.id).commit(context, c.typed);
        EXPECT_EQ(byte(c.offset), c.stored) << c.id << " \"" << c.typed << "\"";
    }
    image.mainByte(kEmergency + emergency::kLocatorTone1) = 0;
    EXPECT_EQ(row(1243).text(context), "#278");
    // Spins wrap within the range.
    image.mainByte(kEmergency + emergency::kActiveTime) = 60;
    row(1241).step(context, +1);
    EXPECT_EQ(byte(emergency::kActiveTime), 1);
    image.mainByte(kEmergency + emergency::kLocatorTone2) = 0;
    row(1245).step(context, -1);
    EXPECT_EQ(byte(emergency::kLocatorTone2), 250);
}

TEST_F(EmergencyTest, ListsIdsAndTheChannelDisplay) {
    row(1251).choose(context, 0);
    EXPECT_EQ(byte(emergency::kModeType), 0);
    EXPECT_EQ(image.mainByte(kCommon + 0x5E), 0);  // copied to the common settings
    row(1251).choose(context, 1);
    EXPECT_EQ(byte(emergency::kModeType), 1);
    EXPECT_EQ(image.mainByte(kCommon + 0x5E), 1);

    auto typeItems = [&] {
        std::vector<int> data;
        for (const ListItem& item : row(1253).options(context)) data.push_back(item.data);
        return data;
    };
    EXPECT_EQ(typeItems(), (std::vector<int>{0xFF, 0, 1}));
    test::makeNew(image, test::record("Q0120", 4, 0x00, 0xFF, 0xF2));  // data option 2
    EXPECT_EQ(typeItems(), (std::vector<int>{0xFF, 0, 1, 2}));

    // The DTMF ID: length at +0x0D, 16 characters at +0x1F, unused bytes 0xFF.
    image.mainByte(kEmergency + 0x2F) = 0x5A;  // the byte after the field stays
    row(1249).commit(context, "12AB*#");
    EXPECT_EQ(byte(0x0D), 6);
    const std::uint8_t expected[16] = {'1',  '2',  'A',  'B',  '*',  '#',  0xFF, 0xFF,
                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(byte(0x1F + i), expected[i]) << i;
    EXPECT_EQ(byte(0x2F), 0x5A);
    EXPECT_EQ(row(1249).text(context), "12AB*#");
    row(1249).commit(context, "");
    EXPECT_EQ(byte(0x0D), 0);
    EXPECT_EQ(byte(0x1F), 0xFF);

    // Fleet and ID are stored less 99 and 999, the ID as a little-endian word.
    row(1050).commit(context, "120");
    EXPECT_EQ(byte(emergency::kCallFleet), 21);
    row(1051).commit(context, "2000");
    EXPECT_EQ(byte(emergency::kCallId), 0xE9);  // 1001 = 0x03E9
    EXPECT_EQ(byte(emergency::kCallId + 1), 0x03);
    row(1051).commit(context, "12");
    EXPECT_EQ(image.word(kEmergency + emergency::kCallId), 1);

    image.mainByte(kCommon + 0x0D) = 7;
    EXPECT_EQ(row(1331).number(context), 1);
    row(1331).choose(context, 0);
    EXPECT_EQ(image.mainByte(kCommon + 0x0D), 0);
}

TEST_F(EmergencyTest, TheEmergencyKeyOpensTheChannelAndSilencesTheMessage) {
    const FeatureViewTable& view = *featureView(32781);
    EXPECT_EQ(view.openingMessage(context), 224);
    EXPECT_FALSE(row(1261).enabled(context));
    EXPECT_FALSE(row(1044).enabled(context));

    image.mainByte(panelKeyOffset(0, 4)) = kEmergencyKey;
    EXPECT_EQ(view.openingMessage(context), 0);
    EXPECT_TRUE(row(1261).enabled(context));
    EXPECT_FALSE(row(1044).enabled(context));  // until a group is set
    const CommitOutcome refused = row(1261).commit(context, "3");
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, 241);
    ChannelCells(image, texts).setCellText("150.0", 2, 0, ChannelColumn::Receive, false);
    EXPECT_TRUE(row(1261).commit(context, "3").accepted);
    EXPECT_EQ(image.mainByte(kCommon + 0x56), 2);  // reference slot 3, group byte
    EXPECT_TRUE(row(1044).enabled(context));
    EXPECT_TRUE(row(1044).commit(context, "1").accepted);
    EXPECT_EQ(image.mainByte(kCommon + 0x57), 0);

    // A key on a head that is not fitted does not count.
    image.mainByte(panelKeyOffset(0, 4)) = 0xFF;
    image.mainByte(panelKeyOffset(1, 4)) = kEmergencyKey;
    EXPECT_EQ(view.openingMessage(context), 224);
}

// A key position the fitted head does not have is no emergency key, whatever its byte holds:
// the window's message, its enables, the terminal's listing and the pre-write check agree.
TEST_F(EmergencyTest, OnlyKeysTheHeadHasCount) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string address = "Emergency Information: Emergency Group/Channel";
    struct Case {
        std::uint8_t config;  // head 1 type bit 0x04: 13 keys, else 7 (0, 1, 4 to 8)
        int key;
        bool counts;
    };
    const Case cases[] = {{0x00, 0, true},   {0x00, 8, true},   {0x00, 2, false}, {0x00, 3, false},
                          {0x00, 9, false},  {0x00, 14, false}, {0x04, 2, true},  {0x04, 12, true},
                          {0x04, 13, false}, {0x04, 14, false}};
    for (const Case& c : cases) {
        test::makeNew(image, test::record("Q0120", 4, c.config));
        image.mainByte(panelKeyOffset(0, c.key)) = kEmergencyKey;
        const std::string what =
            "config " + std::to_string(c.config) + " key " + std::to_string(c.key);
        EXPECT_EQ(featureView(32781)->openingMessage(context), c.counts ? 0 : 224) << what;
        EXPECT_EQ(row(1261).enabled(context), c.counts) << what;
        FeatureContext listing{image, english};
        const auto lines = listSettings(listing);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const SettingLine& l) { return l.address == address; });
        ASSERT_NE(line, lines.end());
        EXPECT_EQ(line->enabled, c.counts) << what;
        // The emergency key needs the DTMF ID bytes, which a new configuration leaves unset.
        const auto findings = preWriteFindings(image);
        EXPECT_EQ(std::count(findings.begin(), findings.end(), 384), c.counts ? 1 : 0) << what;
    }
}

}  // namespace
}  // namespace zid
