#include "core/features/configuration.h"

#include <gtest/gtest.h>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_store.h"
#include "core/features/zendral_records.h"
#include "core/model/frequency.h"
#include "core/model/model_tables.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;
using test::record;

std::string textAt(const RadioImage& image, std::size_t offset, std::size_t length) {
    return std::string(reinterpret_cast<const char*>(image.working().main.data() + offset), length);
}

TEST(NewConfiguration, DefaultsOfEveryArea) {
    RadioImage image;
    test::makeNew(image, record("Q0120", 4, 0x04 | 0xA3, 0x36, 0xFF, 0x12));
    // Model record: cleared bits, no second band.
    EXPECT_EQ(image.mainByte(kModelRecord + 6), 0xF3);
    EXPECT_EQ(image.mainByte(kModelRecord + 7), 0x04);
    EXPECT_EQ(image.mainByte(kModelRecord + 8), 0xFF);
    EXPECT_EQ(image.mainByte(kModelRecord + 9), 0xF0);
    EXPECT_EQ(textAt(image, kProductChars, 6), "VRT58M");
    // Common settings.
    const std::pair<std::size_t, std::uint8_t> common[] = {
        {0x02, 5}, {0x03, 20}, {0x05, 30}, {0x10, 14},   {0x11, 0}, {0x18, 1},
        {0x2C, 1}, {0x3D, 1},  {0x41, 8},  {0x42, 10},   {0x44, 1}, {0x4C, 1},
        {0x5C, 1}, {0x5E, 1},  {0x0D, 0},  {0x1F, 0xFF}, {0x34, 0}};
    for (auto [offset, value] : common)
        EXPECT_EQ(image.mainByte(offset), value) << std::hex << offset;
    EXPECT_EQ(textAt(image, 0x60, 7), "159D   ");
    EXPECT_EQ(textAt(image, 0x68, 7), "A68*   ");
    EXPECT_EQ(image.mainByte(0x70), 0xFF);
    // Keys of a head of type 1.
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 0)), 16);
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 3)), 26);
    EXPECT_EQ(image.mainByte(kKeyPort + 0x60), 0);
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 0)), 0xFF);
    // Group records, 2-tone, emergency, record memory.
    for (int g : {0, 159}) {
        const auto r = image.groupRecord(g);
        EXPECT_EQ(r[0], 6);
        EXPECT_EQ(r[3], 0);
        EXPECT_EQ(r[4] & 0x03, 0x03);
    }
    EXPECT_EQ(image.mainByte(kTwoTone + 0x40), 0x15);
    EXPECT_EQ(image.mainByte(kTwoTone + 0x40 + 29), 0x00);
    EXPECT_EQ(image.mainByte(kTwoTone + 0x40 + 30), 0xFF);
    EXPECT_EQ(image.mainByte(kTwoTone + 0x60 + 12), 4);
    EXPECT_EQ(image.mainByte(kTwoTone + 0x74), 1);
    EXPECT_EQ(image.word(kEmergency + 0x0F), 1);
    EXPECT_EQ(image.mainByte(kEmergency + 0x09), 10);
    EXPECT_TRUE(allBytesAre(image.working().records, 0xFF));
    // Test frequencies of the first band only, and the snapshot.
    EXPECT_EQ(decodeFrequency(image.mainSpan(kTestFreqBand1, 4), '.'), "161.10000");
    EXPECT_TRUE(allBytesAre(image.mainSpan(kTestFreqBand2, kTestFreqAreaSize), 0xFF));
    EXPECT_FALSE(image.isModified());
    EXPECT_EQ(image.bandLimits(0).lower, 143.0);
}

TEST(NewConfiguration, HeadsBandsAndOptions) {
    RadioImage image;
    // Second band with option choice 2, second head of type 0, first head of type 0.
    test::makeNew(image, record("Q0120", 5, 0x50, 0xF7, 0xF0, 0xF2));
    EXPECT_EQ(image.mainByte(kModelRecord + 8), 0x07);
    EXPECT_EQ(image.mainByte(0x10), 8);  // no head of type 1
    EXPECT_EQ(image.mainByte(0x34), 2);
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 1)), 15);
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 2)), 0xFF);
    EXPECT_EQ(image.mainByte(kKeyPort + 0x61), 0);
    EXPECT_EQ(decodeFrequency(image.mainSpan(kTestFreqBand2 + 8 * 10, 4), '.'), "470.10000");

    RadioImage large({true, false});
    test::makeNew(large, defaultModelRecord());
    EXPECT_EQ(large.mainByte(0x1F), 1);
}

TEST(NewConfiguration, ZendralRecordsCarryFleetIdAndCheckWord) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    EXPECT_EQ(image.mainByte(kZendral + 0x00), 1);
    EXPECT_EQ(image.word(kZendral + 0x01), 10);
    EXPECT_EQ(image.word(kZendral + 0x06), 490);
    EXPECT_EQ(image.mainByte(kZendral + 0x16 + 6), 0xFC);
    // ID 1000 is stored as 1.
    image.setWord(kZendral + 0x04, 1);
    image.mainByte(kZendral + 0x03) = 1;
    regenerateZendralRecords(image);
    for (std::size_t at : {0x08u, 0x16u}) {
        EXPECT_EQ(image.mainByte(kZendral + at + 8), 1);
        EXPECT_EQ(image.mainByte(kZendral + at + 9), 0x00);
        EXPECT_EQ(image.mainByte(kZendral + at + 10), 0x10);
        EXPECT_EQ(image.mainByte(kZendral + at + 11), 0x01);
    }
    // The check word makes the record's bit count even together with bit 0.
    const auto r = image.mainSpan(kZendral + 0x08, 14);
    EXPECT_EQ(zendralCheckWord(r), (r[12] << 8) | r[13]);
    EXPECT_NE(zendralCheckWord(r), zendralCheckWord(image.mainSpan(kZendral + 0x16, 14)));
    EXPECT_EQ(image.mainByte(kZendralDerived + 14), image.mainByte(kZendral + 0x16));
}

// Fleet 100 and ID 1000 (bytes 0x01 and 0x0001), worked out by hand from the frame rule:
//   record 1: +6..+11 = FE 80 01 00 10 01, so W1 = FE80, W2 = 0100, W3 = 1001; P = 8 + 1 + 2 = 11.
//   Step 1: bit 15 of W1 set, FE80 ^ E815 = 1695; shifted with W2's top bit (0): W1 = 2D2A,
//   W2 = 0200 (W3's top bit 0), W3 = 2002. Step 2: bit 15 clear, W1 = 5A54. Step 3: B4A8.
//   Step 4: B4A8 ^ E815 = 5CBD, shifted = B97A. W1 after each of the 48 steps:
//     2D2A 5A54 B4A8 B97A A2DE 9596 FB06 2627 4C4E 989C E112 120E 241C 4838 9070 F0CA
//     31BE 637C C6F8 5DDB BBB6 A746 9EA6 ED66 0AE6 15CC 2B98 5730 AE60 8CEA C9FE 43D7
//     87AE DF76 6EC6 DD8C 6B32 D664 7CE2 F9C4 23A2 4744 8E88 CD3A 4A5E 94BC F952 228E
//   R = 228E, bit 1 inverted: 228C, 5 one bits; P = 16 is even, bit 0 stays clear: 228C.
//   record 2: +6, +7 = FC 80, W1 = FC80 (7 bits), P = 10; the same 48 steps end in C7BA,
//   bit 1 inverted C7B8 with 9 one bits, P = 19 is odd, bit 0 set: C7B9.
TEST(Zendral, CheckWordKnownAnswers) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    image.mainByte(kZendral + 0x03) = 1;
    image.setWord(kZendral + 0x04, 1);
    regenerateZendralRecords(image);
    const std::uint8_t expected[2][6] = {{0x01, 0x00, 0x10, 0x01, 0x22, 0x8C},
                                         {0x01, 0x00, 0x10, 0x01, 0xC7, 0xB9}};
    const std::size_t records[2] = {0x08, 0x16};
    for (int r = 0; r < 2; ++r)
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(image.mainByte(kZendral + records[r] + 8 + i), expected[r][i])
                << "record " << r << " byte +" << 8 + i;
    // The radio sends the finished frames from the derived block.
    EXPECT_EQ(image.mainByte(kZendralDerived + 12), 0x22);
    EXPECT_EQ(image.mainByte(kZendralDerived + 14 + 13), 0xB9);
}

TEST(Startup, InvalidRecordFallsBackAndOptionChoicesClear) {
    RadioImage image;
    initialiseAtStartup(image, record("Q0999", 4));
    EXPECT_EQ(currentModelRecord(image)[5], 0x04);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.modelRecord().data()), 5), "Q0120");

    initialiseAtStartup(image, record("Q0130", 6, 0x10, 0xFF, 0xF3));
    EXPECT_EQ(image.mainByte(kModelRecord + 6), 0xF0);
    EXPECT_EQ(image.mainByte(kModelRecord + 7), 0x10);
    EXPECT_FALSE(image.isModified());
}

TEST(CapacityMode, SmallRunTrimsALargeImage) {
    RadioImage large({true, false});
    test::makeNew(large, defaultModelRecord());
    ChannelStore bigStore(large);
    for (int c = 0; c < 200; ++c) {
        ASSERT_GE(bigStore.createChannel(0, c), 0);
        bigStore.setChannelFrequency(0, c, false, "150.0");
    }
    ASSERT_GE(bigStore.createChannel(1, 0), 0);
    bigStore.setChannelFrequency(1, 0, false, "150.0");
    large.mainByte(panelKeyOffset(0, 2)) = 33;
    large.mainByte(0x19) = 3;
    large.mainByte(0x1D) = 1;
    // The small program opens what the large one made.
    RadioImage image;
    image.transfer() = large.working();
    adoptTransferCopy(image, ImageSource::DataFile);
    ChannelStore store(image);
    EXPECT_EQ(store.channelCount(0), 160);
    EXPECT_FALSE(store.groupInUse(1));  // it lay in slot 200
    EXPECT_TRUE(store.channelExists(0, 159));
    EXPECT_FALSE(store.channelExists(0, 160));
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 2)), 0xFF);  // head of type 0
    EXPECT_EQ(image.mainByte(0x19), 1);
    EXPECT_EQ(image.mainByte(0x1D), 0);
    EXPECT_EQ(image.mainByte(0x1F), 0xFF);
    EXPECT_EQ(store.freeArea(), 0);

    RadioImage again({true, false});
    again.transfer() = image.working();
    adoptTransferCopy(again, ImageSource::DataFile);
    EXPECT_EQ(again.mainByte(0x1F), 1);
}

// What the standard capacity would take is counted on a copy, by hand: numbers above 160 go
// first, then whatever lies in slot 160 or later; the groups and the large-only settings
// (keys 32 to 34, OST Back Up above 1, OST Name Display on) that lose something are counted.
TEST(CapacityMode, StandardCapacityLossIsCountedBeforeAnythingIsDeleted) {
    struct Case {
        const char* name;
        std::vector<int> groupSizes;  // channels 1..n in groups 1, 2, ...
        bool large;                   // made with the larger capacity
        bool largeOnlySettings;
        int channels, groups, settings;
    };
    const Case cases[] = {
        {"numbers above 160, then the slots beyond", {170, 5}, true, false, 15, 2, 0},
        {"slots beyond the 160th alone", {100, 100}, true, false, 40, 1, 0},
        {"nothing beyond, settings only", {5}, true, true, 0, 0, 3},
        {"exactly 160", {80, 80}, true, false, 0, 0, 0},
        {"not made large", {5}, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioImage made({c.large, false});
        test::makeNew(made, defaultModelRecord());
        ChannelStore store(made);
        for (std::size_t g = 0; g < c.groupSizes.size(); ++g)
            for (int ch = 0; ch < c.groupSizes[g]; ++ch) {
                ASSERT_GE(store.createChannel(static_cast<int>(g), ch), 0);
                store.setChannelFrequency(static_cast<int>(g), ch, false, "150.0");
            }
        if (c.largeOnlySettings) {
            made.mainByte(panelKeyOffset(0, 2)) = 34;
            made.mainByte(0x19) = 2;
            made.mainByte(0x1D) = 1;
        }
        RadioImage standard;
        standard.transfer() = made.working();
        const ImageCopy loaded = standard.transfer();
        const CapacityLoss loss = standardCapacityLoss(standard.transfer());
        EXPECT_EQ(loss.madeLarge, c.large);
        EXPECT_EQ(loss.channels, c.channels);
        EXPECT_EQ(loss.groups, c.groups);
        EXPECT_EQ(loss.settings, c.settings);
        EXPECT_EQ(standard.transfer(), loaded);  // counted on a copy
        EXPECT_EQ(lossOnAdopting(standard).has_value(), c.large);
        RadioImage large({true, false});
        large.transfer() = made.working();
        EXPECT_FALSE(lossOnAdopting(large));  // the larger capacity takes it whole

        // The count is what adopting then deletes.
        const int before = store.channelsInUse();
        adoptTransferCopy(standard, ImageSource::DataFile);
        EXPECT_EQ(ChannelStore(standard).channelsInUse(), before - c.channels);
    }
}

TEST(CompleteLoadedImage, RepairsWhatAnImageLacks) {
    RadioImage image;
    test::makeNew(image, record("Q0120", 4, 0x40, 6));
    // A foreign image: no product text, second-band test channels empty, Zendral gaps.
    image.mainByte(kProductChars) = 'X';
    image.mainByte(0x20) = 0x42;
    completeLoadedImage(image);
    EXPECT_EQ(image.mainByte(0x20), 0xFF);  // rebuilt as a new configuration
    EXPECT_EQ(image.mainByte(kModelRecord + 8), 6);

    std::fill_n(&image.mainByte(kTestFreqBand2), kTestFreqAreaSize, 0xFF);
    image.mainByte(0x0F) = 0xFF;
    image.setWord(kZendral + 0x06, 0xFFFF);
    image.mainByte(kZendral + 0x08 + 4) = 0xFF;
    completeLoadedImage(image);
    EXPECT_EQ(image.mainByte(0x0F), 0);
    EXPECT_EQ(decodeFrequency(image.mainSpan(kTestFreqBand2, 4), '.'), "460.10000");
    EXPECT_EQ(image.word(kZendral + 0x06), 490);
    EXPECT_EQ(image.mainByte(kZendral + 0x08 + 4), 0x23);
}

TEST(PadNames, BlanksBeyondTheNameLengths) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    image.mainByte(0x10) = 0xFF;  // stands for 7
    image.mainByte(0x11) = 4;
    auto name = image.channelName(2);
    std::fill(name.begin(), name.end(), 'A');
    auto group = image.nameRecord(5);
    std::fill(group.begin(), group.end(), 'B');
    padNames(image);
    EXPECT_EQ(std::string(name.begin(), name.end()), std::string("AAAAAAA") + std::string(9, ' '));
    EXPECT_EQ(std::string(group.begin(), group.end()), std::string("BBBB") + std::string(12, ' '));
    EXPECT_TRUE(allBytesAre(image.nameRecord(6), 0xFF));  // not in use
}

TEST(KeyDefaults, ResetsFollowTheHeadType) {
    RadioImage image;
    test::makeNew(image, record("Q0120", 4, 0x14));  // head 1 type 1, second head type 0
    image.mainByte(panelKeyOffset(0, 3)) = 20;
    image.mainByte(panelKeyOffset(1, 3)) = 27;
    image.mainByte(panelKeyOffset(1, 9)) = 20;
    // Key 3 is no key of the 7-key head 2: it is not found there, but reset all the same.
    EXPECT_EQ(findKeyFunction(image, 27), std::nullopt);
    image.mainByte(panelKeyOffset(1, 4)) = 27;
    EXPECT_EQ(findKeyFunction(image, 27), (std::pair<int, int>{1, 4}));
    resetKeysHolding(image, {20, 27});
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 4)), 0xFF);
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 3)), 26);
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 3)), 0xFF);
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 9)), 0xFF);
    EXPECT_FALSE(findKeyFunction(image, 20));
    replaceKeyFunction(image, 16, 5);
    EXPECT_EQ(image.mainByte(panelKeyOffset(1, 0)), 5);
}

}  // namespace
}  // namespace zid
