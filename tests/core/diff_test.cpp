// Two configurations compared in the windows' words: settings by address, channels by
// group, channel and field, and only what no window shows as byte ranges.
#include <gtest/gtest.h>

#include "channels/channel_cells.h"
#include "diff/config_diff.h"
#include "features/settings_text.h"
#include "test_support.h"
#include "text/language.h"

namespace zid {
namespace {

class DiffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(a, defaultModelRecord());
        ChannelCells(a, texts).setCellText("150.0", 0, 0, column::kReceive, false);
        ChannelCells(a, texts).setCellText("160.0", 1, 4, column::kReceive, false);
        FeatureContext context{a, texts};
        ASSERT_EQ(applySetting(context, "Optional Features: Squelch Level", "3").status,
                  SetStatus::Applied);
        a.working().records[0x96] = 0x11;
        b = a;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const DiffLine& line : diffConfigurations(a, b, texts)) out.push_back(line.text);
        return out;
    }
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    RadioImage a, b;
};

TEST_F(DiffTest, OneSettingOneChannelAndOneByteGiveThreeLines) {
    EXPECT_TRUE(lines().empty());
    FeatureContext context{b, texts};
    ASSERT_EQ(applySetting(context, "Optional Features: Squelch Level", "9").status,
              SetStatus::Applied);
    ChannelCells(b, texts).setCellText("151.0", 0, 0, column::kReceive, false);
    b.working().records[0x96] = 0x5A;  // a byte of the record memory that no window shows
    const std::vector<std::string> expected = {
        "Optional Features: Squelch Level = \"3\" -> \"9\"",
        "Group 1, Channel 1: RX Freq. = \"150.00000\" -> \"151.00000\"",
        "record memory 0x0096: 11 -> 5A",
    };
    EXPECT_EQ(lines(), expected);
    // The other way round, old and new change places.
    std::swap(a, b);
    EXPECT_EQ(lines()[2], "record memory 0x0096: 5A -> 11");
}

TEST_F(DiffTest, WhatTheWindowsShowIsNoByteRange) {
    // A frequency on another step changes the record's step bits as well: one line.
    ChannelCells(b, texts).setCellText("146.0025", 0, 0, column::kReceive, false);
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "Group 1, Channel 1: RX Freq. = \"150.00000\" -> \"146.00250\""});
    // A channel made in front of another moves that one's record and slot: the new
    // channel's own fields only, and of those only the ones with something in them.
    b = a;
    ChannelCells(b, texts).setCellText("155.0", 1, 2, column::kReceive, false);
    for (const std::string& line : lines())
        EXPECT_EQ(line.rfind("Group 2, Channel 3: ", 0), 0u) << line;
    EXPECT_FALSE(lines().empty());
}

TEST_F(DiffTest, AdjacentHiddenBytesMakeOneRangeAndLongRangesAreCut) {
    for (std::size_t i = 0x90; i < 0xA0; ++i) b.working().records[i] = 0x00;
    for (std::size_t i = 0x90; i < 0xA0; ++i) a.working().records[i] = 0xFF;
    b.working().records[0x96] = 0x01;
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "record memory 0x0090-0x009F: FF FF FF FF FF FF FF FF FF FF FF FF "
                           "FF FF FF FF -> 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00"});
    b.working().names[0x1FFF] = 0x42;  // the last byte of the name memory, a range apart
    EXPECT_EQ(lines().back(), "name memory 0x1FFF: FF -> 42");
}

}  // namespace
}  // namespace zid
