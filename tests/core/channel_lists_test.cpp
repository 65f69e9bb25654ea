// The Remote and Repeater Channel Lists: group and channel entries, their refusals, the
// remote list's capacity, and entries cleared with their group.
#include "core/features/channel_lists.h"

#include <gtest/gtest.h>

#include "core/channels/channel_cells.h"
#include "core/channels/channel_store.h"
#include "core/features/settings_rows.h"
#include "core/model/records.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// Main-image offsets of the remote list, the repeater list and the option byte whose flags set the
// remote list's capacity; each entry is two bytes, group then channel, holding numbers (one above
// the store's indexes), with 0xFF when empty.
constexpr std::size_t kRemote = 0x0380, kRepeater = 0x0058, kConfig = 0x3EE7;

class ChannelListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The two extra record arguments give the model a second band; the repeater test rebuilds
        // the image without them to watch its page disappear.
        test::makeNew(image, test::record("Q0120", 4, 0x40, 6));
        ChannelCells cells(image, texts);
        // Indexes are zero-based, so these make channels 1 and 2 of group 1 and channel 5 of group
        // 3, the only groups an entry can name.
        for (const auto& [g, c] : {std::pair{0, 0}, {0, 1}, {2, 4}})  // 1/1, 1/2 and 3/5
            cells.setCellText("150.0", g, c, ChannelColumn::Receive, false);
        image.mainByte(kConfig) |= 0xA3;  // every remote flag: 15 entries
    }
    std::uint8_t at(std::size_t offset) { return image.mainByte(offset); }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    // Declared after texts so that texts is already bound when the context is built from it.
    FeatureContext context{image, texts};
};

TEST_F(ChannelListsTest, GroupThenChannelWithTheirRefusals) {
    ChannelListGrid remote(image, false);
    EXPECT_EQ(remote.rowCount(), 15);
    // The channel waits for its group: an edit started there goes to the group.
    EXPECT_FALSE(remote.editable(0, 2));
    // While the group cell is empty, an edit begun in the channel column is sent to column 1.
    EXPECT_EQ(remote.editColumn(0, 2), 1);
    struct Step {
        int row, column;
        std::string text;
        int message;  // 0 = accepted
        std::uint8_t group, channel;
    };
    // Entry 1 may not repeat entry 0's pair 1/2 (239), groups not in use are refused (241),
    // retyping the same group keeps the channel while a new group resets it to 0xFF, and an empty
    // group clears the whole entry.
    const Step steps[] = {
        {0, 1, "1", 0, 1, 0xFF},   {0, 2, "2", 0, 1, 2},
        {1, 1, "1", 0, 1, 0xFF},   {1, 2, "2", 239, 1, 0xFF},  // the pair of entry 1
        {1, 2, "1", 0, 1, 1},      {1, 1, "4", 241, 1, 1},     // group 4 is not in use
        {1, 1, "0", 241, 1, 1},    {1, 1, "999", 241, 1, 1},   //
        {1, 1, "1", 0, 1, 1},                                  // same group: channel stays
        {1, 1, "3", 0, 3, 0xFF},                               // a new group clears it
        {1, 2, "2", 241, 3, 0xFF}, {1, 2, "5", 0, 3, 5},       // group 3 has channel 5 only
        {1, 2, "", 0, 3, 0xFF},    {1, 1, "", 0, 0xFF, 0xFF},  //
    };
    for (const Step& s : steps) {
        const CommitResult r = remote.commitText(s.row, s.column, s.text);
        const std::string what =
            std::to_string(s.row) + "/" + std::to_string(s.column) + " " + s.text;
        EXPECT_EQ(r.accepted, s.message == 0) << what;
        EXPECT_EQ(r.message, s.message) << what;
        // Both bytes are checked after every step, so a refused commit is seen to leave them as
        // they were.
        EXPECT_EQ(at(kRemote + 2 * std::size_t(s.row)), s.group) << what;
        EXPECT_EQ(at(kRemote + 2 * std::size_t(s.row) + 1), s.channel) << what;
    }
    EXPECT_EQ(remote.cellText(0, 1), "1");
    EXPECT_EQ(remote.cellText(0, 2), "2");
    EXPECT_EQ(remote.cellText(1, 1), "");
}

TEST_F(ChannelListsTest, RemoteCapacityFromTheOptionFlags) {
    struct Case {
        std::uint8_t flags;
        int usable;   // rows that take an entry
        int message;  // at opening
    };
    // Each flag set gives 15, 7, 3 or 1 usable rows; the three sets that allow none open with
    // message 238.
    const Case cases[] = {{0xA3, 15, 0},  {0x23, 7, 0},   {0x03, 3, 0},  {0x01, 1, 0},
                          {0x00, 0, 238}, {0x02, 0, 238}, {0x81, 0, 238}};
    const FeatureViewTable& table = *featureView(32785);
    for (const Case& c : cases) {
        // Clears only the 0xA3 bits before setting the case's flags, so the rest of the option
        // byte stays.
        image.mainByte(kConfig) = static_cast<std::uint8_t>((at(kConfig) & ~0xA3) | c.flags);
        ChannelListGrid remote(image, false);
        for (int row = 0; row < 15; ++row)
            EXPECT_EQ(remote.editable(row, 1), row < c.usable) << int(c.flags) << " " << row;
        EXPECT_EQ(table.openingMessage(context), c.message) << int(c.flags);
        if (c.usable == 0) {
            EXPECT_FALSE(remote.commitText(0, 1, "1").accepted);
            // With no usable row the refused commit writes nothing, and entry 0 stays empty.
            EXPECT_EQ(at(kRemote), 0xFF);
        }
    }
}

TEST_F(ChannelListsTest, RepeaterListHasTwoEntriesAndOnlyWithASecondBand) {
    ChannelListGrid repeater(image, true);
    EXPECT_EQ(repeater.rowCount(), 2);
    EXPECT_TRUE(repeater.commitText(1, 1, "3").accepted);
    EXPECT_TRUE(repeater.commitText(1, 2, "5").accepted);
    EXPECT_EQ(at(kRepeater + 2), 3);
    EXPECT_EQ(at(kRepeater + 3), 5);
    // Group 7 has no channel, so entry 0 is refused with message 241.
    EXPECT_EQ(repeater.commitText(0, 1, "7").message, 241);
    const FeatureViewTable& table = *featureView(32786);
    EXPECT_TRUE(table.pages[0].present(context));
    test::makeNew(image, test::record("Q0120", 4));
    EXPECT_FALSE(table.pages[0].present(context));
}

TEST_F(ChannelListsTest, EntriesGoWithTheirGroup) {
    // Entries hold numbers: 3/5 is the channel the store knows as group index 2, channel index 4.
    remoteEntry(image, 0).set(3, 5);
    remoteEntry(image, 1).set(3, 0xFF);  // the group alone
    remoteEntry(image, 2).set(1, 1);
    repeaterEntry(image, 0).set(3, 0xFF);
    // SetUp made 3/5 the only channel of group 3, so deleting it frees the group and clears every
    // remote and repeater entry naming group 3, with or without a channel; entry 2 names group 1
    // and stays.
    ChannelStore(image).deleteChannel(2, 4);  // the last channel: group 3 goes
    EXPECT_FALSE(ChannelStore::reader(image).groupInUse(2));
    for (std::size_t b = 0; b < 4; ++b) EXPECT_EQ(at(kRemote + b), 0xFF) << b;
    EXPECT_EQ(at(kRemote + 4), 1);
    EXPECT_EQ(at(kRemote + 5), 1);
    EXPECT_EQ(at(kRepeater), 0xFF);
}

TEST_F(ChannelListsTest, TheTerminalSetsEntriesWithTheSameRefusals) {
    FeatureTableSettings settings(*featureView(32785));
    std::vector<SettingLine> lines;
    settings.appendLines(context, lines, true);
    // Two lines, group and channel, for each of the 15 rows.
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0].address, "Remote Channel List: CH 1: Group");
    EXPECT_EQ(lines[3].address, "Remote Channel List: CH 2: Channel");
    EXPECT_EQ(settings.apply(context, lines[0], "1").status, SetStatus::Applied);
    lines.clear();
    settings.appendLines(context, lines, true);
    // The lines are read again after each change before the next apply; this sets CH 1's channel
    // to 2 and CH 2's group to 1.
    EXPECT_EQ(settings.apply(context, lines[1], "2").status, SetStatus::Applied);
    EXPECT_EQ(settings.apply(context, lines[2], "1").status, SetStatus::Applied);
    lines.clear();
    settings.appendLines(context, lines, true);
    // CH 2 may not repeat CH 1's pair 1/2, the same refusal the grid gives, and its channel byte
    // stays 0xFF.
    EXPECT_EQ(settings.apply(context, lines[3], "2").status, SetStatus::Refused);
    EXPECT_EQ(at(kRemote + 3), 0xFF);
}

}  // namespace
}  // namespace zid
