// The typed record views against bytes worked out by hand from the record layouts.
#include "core/model/records.h"

#include <gtest/gtest.h>

#include <array>

namespace zid {
namespace {

using Bytes = std::array<std::uint8_t, 16>;

TEST(ChannelRecordView, BandBitIsBitZeroOfByte0F) {
    Bytes b{};
    b.fill(0xFF);
    ChannelRecord record(b);
    EXPECT_TRUE(record.band2());
    record.setBand2(false);
    EXPECT_EQ(b[0x0F], 0xFE);
    EXPECT_EQ(b[0x0E], 0xFF);  // the scrambler byte beside it stays
    EXPECT_EQ(ChannelRecordView(std::span<const std::uint8_t>(b)).band(), 0);
    b[0x0F] = 0x01;
    b[0x0E] = 0x00;
    EXPECT_TRUE(ChannelRecordView(std::span<const std::uint8_t>(b)).band2());
}

TEST(ChannelRecordView, StepBitsOfEachDirection) {
    Bytes b{};
    ChannelRecord record(b);
    record.setSteps(false, 1, 0, 3);  // receive: bit 8, bits 14-15
    EXPECT_EQ(b[0x0C], 0x00);
    EXPECT_EQ(b[0x0D], 0xC1);
    record.setSteps(false, 0, 1, 0);  // replaces them: bit 12 only
    EXPECT_EQ(b[0x0D], 0x10);
    b.fill(0);
    record.setSteps(true, 1, 1, 2);  // transmit: bits 9 and 13, z in bits 10-11 of word 0x0E
    EXPECT_EQ(b[0x0D], 0x22);
    EXPECT_EQ(b[0x0F], 0x08);
    EXPECT_EQ(b[0x0E], 0x00);
    b.fill(0);
    record.clearTransmitSteps();
    EXPECT_EQ(b[0x0D], 0x22);
    EXPECT_EQ(b[0x0F], 0x0C);
}

TEST(ChannelRecordView, FunctionBitsOfByte0C) {
    Bytes b{};
    b[0x0C] = 0x07;
    ChannelRecord record(b);
    record.setPower(1);
    EXPECT_EQ(b[0x0C], 0x47);
    EXPECT_EQ(record.power(), 1);
    EXPECT_EQ(record.signalling(), 7);
    b[0x0C] = 0xFF;
    record.setSignalling(4);
    EXPECT_EQ(b[0x0C], 0xFC);
    record.setPttId(false);
    EXPECT_EQ(b[0x0C], 0xF4);
    b.fill(0);
    record.setWide(true);
    record.setScanAdd(true);
    EXPECT_EQ(b[0x0D], 0x0C);
    record.setCompanderOff(true);
    EXPECT_EQ(b[0x0F], 0x02);
    b[0x0C] = 0xFF;
    record.clearFunctions();
    EXPECT_EQ(b[0x0C], 0x00);
    EXPECT_EQ(b[0x0D], 0x0C);
    record.setEncode(0x1234);
    EXPECT_EQ(b[0x0A], 0x34);
    EXPECT_EQ(b[0x0B], 0x12);
    EXPECT_EQ(record.tone(true), 0x1234);
}

TEST(GroupRecordView, ClearedRecordAndFlags) {
    std::array<std::uint8_t, 8> b{};
    b.fill(0xFF);
    GroupRecord record(b);
    record.clear();
    EXPECT_EQ(b, (std::array<std::uint8_t, 8>{6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    b.fill(0);
    record.clear();
    EXPECT_EQ(b[4], 0x03);
    record.setSignalling(false);
    EXPECT_EQ(b[4], 0x01);
    EXPECT_TRUE(record.groupAdd());
    record.setGroupAdd(false);
    EXPECT_EQ(b[4], 0x00);
}

TEST(ImageAreaViews, OffsetsInTheMainImage) {
    RadioImage image;
    image.blank();
    // Reference slot 2 (home) is common settings 0x54/0x55; repeater entry 1 is 0x5A/0x5B;
    // remote entry 2 is 0x0384/0x0385.
    referenceSlot(image, 2).set(3, 7);
    EXPECT_EQ(image.mainByte(0x54), 3);
    EXPECT_EQ(image.mainByte(0x55), 7);
    EXPECT_TRUE(CommonSettingsView(image).reference(2).names(3, 7));
    repeaterEntry(image, 1).set(1, 2);
    EXPECT_EQ(image.mainByte(0x5A), 1);
    EXPECT_EQ(image.mainByte(0x5B), 2);
    remoteEntry(image, 2).set(4, 5);
    EXPECT_EQ(image.mainByte(0x0384), 4);
    referenceSlot(image, 2).clear();
    EXPECT_EQ(image.mainByte(0x54), 0xFF);
    EXPECT_EQ(image.mainByte(0x55), 0xFF);

    // Panel key 2 of head 1 at 0x0300 + 15 + 2; knob of head 1 at 0x031F; input port 13 at
    // 0x0320 + 13; output function 4 at 0x0330 + 4.
    KeyPortArea keys(image);
    keys.panelKey(1, 2) = 0x11;
    keys.knob(1) = 0x12;
    keys.inputPort(13) = 0x13;
    keys.outputFunction(4) = 0x14;
    EXPECT_EQ(image.mainByte(0x0311), 0x11);
    EXPECT_EQ(image.mainByte(0x031F), 0x12);
    EXPECT_EQ(image.mainByte(0x032D), 0x13);
    EXPECT_EQ(image.mainByte(0x0334), 0x14);

    image.mainByte(0x01) = 3;
    image.mainByte(0x34) = 2;
    image.mainByte(0x37) = 1;
    const CommonSettingsView common(image);
    EXPECT_EQ(common.priority2(), 3);
    EXPECT_EQ(common.idFormat(), 2);
    EXPECT_TRUE(common.dialId());
}

}  // namespace
}  // namespace zid
