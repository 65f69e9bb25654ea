// Two configurations compared in the windows' words: settings by address, channels by
// group, channel and field, and only what no window shows as byte ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core/channels/channel_cells.h"
#include "core/diff/config_diff.h"
#include "core/features/settings_text.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

class DiffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(a, defaultModelRecord());
        ChannelCells(a, texts).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        ChannelCells(a, texts).setCellText("160.0", 1, 4, ChannelColumn::Receive, false);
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
    ChannelCells(b, texts).setCellText("151.0", 0, 0, ChannelColumn::Receive, false);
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

// Bytes of a group or channel in use that no line shows (a name of blanks against one of
// 0xFF) are still reported, as bytes: two files that differ are never said to be equal.
TEST_F(DiffTest, NameBytesThatShowTheSameAreReportedAsBytes) {
    const std::size_t groupName = 0;           // group 1, in use
    const std::size_t channelName = 160 * 16;  // channel record 0 (group 1, channel 1)
    for (std::size_t at : {groupName, channelName}) {
        RadioImage blanks = a;
        for (std::size_t i = at; i < at + 16; ++i) blanks.working().names[i] = ' ';
        RadioImage unset = a;
        for (std::size_t i = at; i < at + 16; ++i) unset.working().names[i] = 0xFF;
        const auto found = diffConfigurations(blanks, unset, texts);
        ASSERT_EQ(found.size(), 1u) << at;
        EXPECT_EQ(found[0].kind, DiffKind::Bytes);
        char expected[80];
        std::snprintf(expected, sizeof expected, "name memory 0x%04zX-0x%04zX: 20 20 20", at,
                      at + 15);
        EXPECT_EQ(found[0].text.rfind(expected, 0), 0u) << found[0].text;
    }
}

TEST_F(DiffTest, WhatTheWindowsShowIsNoByteRange) {
    // A frequency on another step changes the record's step bits as well: one line.
    ChannelCells(b, texts).setCellText("146.0025", 0, 0, ChannelColumn::Receive, false);
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "Group 1, Channel 1: RX Freq. = \"150.00000\" -> \"146.00250\""});
    // A channel made in front of another moves that one's record and slot: the new
    // channel's own fields only, and of those only the ones with something in them.
    b = a;
    ChannelCells(b, texts).setCellText("155.0", 1, 2, ChannelColumn::Receive, false);
    for (const std::string& line : lines())
        EXPECT_EQ(line.rfind("Group 2, Channel 3: ", 0), 0u) << line;
    EXPECT_FALSE(lines().empty());
}

// A field belongs to its setting whole: the bytes after the end of a dial number or the
// blanks of a message show nothing alone, and still are no byte range of their own. A byte
// of the same entry that the setting does not write stays one.
TEST_F(DiffTest, AWholeFieldIsItsSettingsLine) {
    FeatureContext contextA{a, texts};
    ASSERT_EQ(applySetting(contextA, "DTMF: Auto Dial", "on").status, SetStatus::Applied);
    b = a;
    FeatureContext contextB{b, texts};
    const std::string dial = "DTMF: Auto Dial: CH 1: Dial Number";
    const std::string message = "Embedded Message: Embedded Message";
    ASSERT_EQ(applySetting(contextB, dial, "1").status, SetStatus::Applied);
    ASSERT_EQ(applySetting(contextB, message, "  HI").status, SetStatus::Applied);
    EXPECT_EQ(lines(), (std::vector<std::string>{dial + " = \"\" -> \"1\"",
                                                 message + " = \"\" -> \"  HI\""}));
    // The last byte of the entry: the number ends at its second byte, 0x00; 0x42 there is
    // no part of what the setting stored.
    b.working().records[0x0F] = 0x42;
    EXPECT_EQ(lines().back(), "record memory 0x000F: FF -> 42");
}

// A setting that only the second configuration has, a group in use only there, is listed.
TEST_F(DiffTest, ASettingOnlyTheSecondHasIsListed) {
    FeatureContext contextA{a, texts};
    ASSERT_EQ(applySetting(contextA, "Optional Features: Group Text Size", "6").status,
              SetStatus::Applied);
    b = a;
    ChannelCells(b, texts).setCellText("170.0", 2, 0, ChannelColumn::Receive, false);
    FeatureContext context{b, texts};
    ASSERT_EQ(applySetting(context, "Group 3: Group Name", "EASTER").status, SetStatus::Applied);
    const auto all = lines();
    EXPECT_NE(std::find(all.begin(), all.end(), "Group 3: Group Name = (none) -> \"EASTER\""),
              all.end());
    // And the other way round, old and new change places.
    std::swap(a, b);
    const auto back = lines();
    EXPECT_NE(std::find(back.begin(), back.end(), "Group 3: Group Name = \"EASTER\" -> (none)"),
              back.end());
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
