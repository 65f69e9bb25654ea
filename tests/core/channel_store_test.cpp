/*
 * Tests the channel store against a fresh image of the default model: a slot list kept sorted by
 * group and channel number, a per-group index of first slots, default names and record bytes for
 * new channels, deletion that clears references and frees the group, and the 160-channel capacity.
 * SetUp rebuilds the image before each test and the store member is bound to that image, so the
 * two are used together; slotAt reads slot bytes directly so the stored layout is checked, not
 * just the store's answers.
 */
#include "core/channels/channel_store.h"

#include <gtest/gtest.h>

#include "core/model/model_tables.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

class ChannelStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    // Slots hold numbers, so a channel created as (1, 0) reads back as {1, 1}.
    std::pair<int, int> slotAt(int s) const {
        return {image.mainByte(kSlotList + 2 * s), image.mainByte(kSlotList + 2 * s + 1)};
    }
    RadioImage image;
    ChannelStore store{image};
};

TEST_F(ChannelStoreTest, SlotsStayInGroupAndNumberOrder) {
    // Created out of group order, yet the slot list still comes out sorted.
    for (auto [g, c] : std::vector<std::pair<int, int>>{{3, 4}, {1, 0}, {3, 0}, {3, 1}}) {
        const int id = store.createChannel(g, c);
        ASSERT_GE(id, 0);
        store.setChannelFrequency(g, c, false, "150.0");
    }
    EXPECT_EQ(slotAt(0), (std::pair<int, int>{1, 1}));  // group 1, channel 1
    EXPECT_EQ(slotAt(1).first, 1);                      // group 3: numbers 1, 2, 5
    EXPECT_EQ(slotAt(2).first, 2);
    EXPECT_EQ(slotAt(3).first, 5);
    EXPECT_EQ(slotAt(4), (std::pair<int, int>{0xFF, 0xFF}));
    // Group index entries are two bytes each; group 3's first slot is 1 because group 1 fills slot
    // 0.
    EXPECT_EQ(image.mainByte(kGroupIndex + 2 * 3), 1);  // first slot of group 3
    EXPECT_EQ(store.channelCount(3), 3);
    EXPECT_EQ(store.channelsBefore(3), 1);
    // findChannel gives the record id, which follows creation order: (3, 4) was made first, so its
    // id is 0 though its slot is 3.
    EXPECT_EQ(store.findChannel(3, 4), 0);
    EXPECT_TRUE(store.channelExists(3, 1));
    EXPECT_FALSE(store.channelExists(3, 2));
    // (160 − 4) × 16 = 2496 with four records in use.
    EXPECT_EQ(store.freeArea(), (160 - 4) * 16);
}

TEST_F(ChannelStoreTest, NewChannelsGetDefaultNames) {
    image.mainByte(0x10) = 3;
    image.mainByte(0x11) = 2;
    const int id = store.createChannel(8, 6);
    const auto name = image.channelName(id);
    EXPECT_EQ(std::string(name.begin(), name.end()), "  7" + std::string(13, ' '));
    const auto group = image.nameRecord(8);
    EXPECT_EQ(std::string(group.begin(), group.end()), " 9" + std::string(14, ' '));
    const auto r = image.channelRecord(id);
    EXPECT_TRUE(allBytesAre(r.subspan(0, 8), 0xFF));
    EXPECT_EQ(readWord(r, 0x0C) & 0x08FF, 0x0800);
    EXPECT_EQ(readWord(r, 0x0E) & 0x01FF, 0x00FF);
}

TEST_F(ChannelStoreTest, DeletingTheLastChannelFreesTheGroupAndItsReferences) {
    store.createChannel(2, 0);
    store.setChannelFrequency(2, 0, false, "150.0");
    store.createChannel(2, 3);
    store.setChannelFrequency(2, 3, false, "151.0");
    image.mainByte(0x54) = 2;  // home channel: group index 2, channel index 3
    image.mainByte(0x55) = 3;
    image.mainByte(kRemoteRepeater) = 3;  // remote entry: group 3, channel 4 (numbers)
    image.mainByte(kRemoteRepeater + 1) = 4;
    image.groupRecord(2)[0] = 20;

    store.deleteChannel(2, 7);  // no such channel: nothing happens
    EXPECT_EQ(store.channelCount(2), 2);

    store.deleteChannel(2, 3);
    // Home holds indexes 2/3 and the remote entry holds numbers 3/4; both name the deleted channel
    // and both are cleared.
    EXPECT_EQ(image.mainByte(0x54), 0xFF);
    EXPECT_EQ(image.mainByte(kRemoteRepeater), 0xFF);
    EXPECT_EQ(store.channelCount(2), 1);
    EXPECT_EQ(image.groupRecord(2)[0], 20);

    store.deleteChannel(2, 0);
    EXPECT_FALSE(store.groupInUse(2));
    EXPECT_EQ(image.mainByte(kGroupIndex + 4), 0xFF);
    // Freeing the group resets its first setting byte from 20 to 6.
    EXPECT_EQ(image.groupRecord(2)[0], 6);
    EXPECT_TRUE(allBytesAre(image.channelRecord(0), 0xFF));
    EXPECT_EQ(slotAt(0), (std::pair<int, int>{0xFF, 0xFF}));
}

TEST_F(ChannelStoreTest, NoRoomBeyondTheCapacity) {
    for (int c = 0; c < 160; ++c) {
        // c % 7 and c / 7 spread the 160 channels over groups 0..6.
        ASSERT_GE(store.createChannel(c % 7, c / 7), 0);
        store.setChannelFrequency(c % 7, c / 7, false, "150.0");
    }
    EXPECT_EQ(store.freeArea(), 0);
    // A failed create leaves no group in use behind it.
    EXPECT_EQ(store.createChannel(100, 0), -1);
    EXPECT_FALSE(store.groupInUse(100));
    EXPECT_EQ(store.createChannel(0, 160), -1);  // beyond the highest channel number
}

}  // namespace
}  // namespace zid
