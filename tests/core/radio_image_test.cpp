/*
 * Checks RadioImage's byte accessors against its two memories: in-range reads and writes, how an
 * out-of-range offset is reported and redirected to byte 0, blanking, modification tracking
 * against a snapshot, the capacity limits chosen at construction and the version stamp. Most tests
 * build a fresh image each time, so none depends on another's state; the range test swaps in its
 * own handler and restores it.
 */
#include "core/model/radio_image.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/model/model_tables.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

// An access beyond a memory is a fault of its caller: it is reported (the tests fail on it,
// a debug build stops), and a release build still addresses byte 0 as it always did.
TEST(RadioImage, OffsetsBeyondAMemoryAreReportedAndAddressItsFirstByte) {
    // The handler is a lambda without captures, so it records into a static vector, which is
    // cleared because it outlives a single run of the test.
    static std::vector<std::pair<std::size_t, std::size_t>> reported;
    reported.clear();
    // The previous handler is kept and reinstalled before the checks, so reports from other tests
    // still reach it.
    const auto previous = setOutOfRangeHandler(
        [](std::size_t offset, std::size_t size) { reported.emplace_back(offset, size); });
    RadioImage image;
    image.mainByte(0) = 0x12;
    image.nameByte(0) = 0x34;
    // Every last byte inside is no fault.
    EXPECT_EQ(&image.mainByte(kMainSize - 1), &image.working().main[kMainSize - 1]);
    EXPECT_EQ(image.mainSpan(kMainSize - 2, 2).data(), &image.working().main[kMainSize - 2]);
    EXPECT_EQ(image.nameRecord(kNameSize / 16 - 1).data(), &image.working().names[kNameSize - 16]);
    // Channel names follow 160 name records of 16 bytes: channel 3 starts at byte (3 + 160) * 16.
    EXPECT_EQ(image.channelName(3).data(), &image.nameByte((3 + 160) * 16));
    EXPECT_FALSE(image.channelRecordInUse(256));
    EXPECT_TRUE(reported.empty());

    // Each access from here to the setWord call adds one (offset, size) pair to the reported list,
    // in call order, and resolves to the memory's first byte.
    EXPECT_EQ(&image.mainByte(kMainSize), &image.mainByte(0));
    EXPECT_EQ(std::as_const(image).mainByte(kMainSize + 100), 0x12);
    EXPECT_EQ(&image.nameByte(kNameSize), &image.nameByte(0));
    // A two-byte span from the last byte runs one byte over, so it is reported with its start
    // offset and moved to byte 0.
    EXPECT_EQ(image.mainSpan(kMainSize - 1, 2).data(), &image.working().main[0]);
    EXPECT_EQ(image.nameRecord(-1).data(), &image.working().names[0]);
    EXPECT_EQ(image.nameRecord(kNameSize / 16).data(), &image.working().names[0]);
    // The low byte 0xCD fits in the last byte; the high byte 0xAB overflows and is written to byte
    // 0, replacing 0x12.
    image.setWord(kMainSize - 1, 0xABCD);  // its high byte lands beyond the end
    setOutOfRangeHandler(previous);
    const std::vector<std::pair<std::size_t, std::size_t>> expected{
        {kMainSize, kMainSize},     {kMainSize + 100, kMainSize}, {kNameSize, kNameSize},
        {kMainSize - 1, kMainSize}, {kNameSize, kNameSize},       {kNameSize, kNameSize},
        {kMainSize, kMainSize}};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(image.mainByte(0), 0xAB);  // where a release build has always put it
}

TEST(RadioImage, BlankFillsWorkingAndTransfer) {
    RadioImage image;
    // Zeroing bytes first shows that blank() writes over them, not just over an untouched image.
    image.working().main[5] = 0;
    image.working().records[159] = 0;
    image.transfer().names[7] = 0;
    image.blank();
    EXPECT_TRUE(allBytesAre(image.working().main, 0xFF));
    EXPECT_TRUE(allBytesAre(image.working().records, 0xFF));
    EXPECT_EQ(image.transfer(), image.working());
}

TEST(RadioImage, ModifiedIgnoresTheModelRecordOnly) {
    struct Case {
        const char* what;
        void (*change)(RadioImage&);
        bool modified;
    };
    const Case cases[] = {
        {"nothing", [](RadioImage&) {}, false},
        {"model record",
         [](RadioImage& i) {
             // Bytes kModelRecord to kModelRecord + 9 are excluded from the comparison; one byte
             // either side of that range counts as a change.
             i.mainByte(kModelRecord + 5) = 9;
             i.mainByte(kModelRecord) = 'X';
         },
         false},
        {"byte before the record", [](RadioImage& i) { i.mainByte(kModelRecord - 1) ^= 1; }, true},
        {"byte after the record", [](RadioImage& i) { i.mainByte(kModelRecord + 10) ^= 1; }, true},
        {"name memory", [](RadioImage& i) { i.nameByte(kNameSize - 1) ^= 1; }, true},
        {"record memory tail", [](RadioImage& i) { i.working().records[159] ^= 1; }, true},
    };
    for (const Case& c : cases) {
        RadioImage image;
        test::makeNew(image, defaultModelRecord());
        c.change(image);
        // A transfer-copy edit is made after the change; isModified must neither count it nor undo
        // it.
        image.transfer().main[0x10] = 0x5A;  // a read or memory map edit under way
        EXPECT_EQ(image.isModified(), c.modified) << c.what;
        EXPECT_EQ(image.transfer().main[0x10], 0x5A) << c.what;
        image.takeSnapshot();
        EXPECT_FALSE(image.isModified()) << c.what;
    }
}

TEST(RadioImage, CapacityFollowsTheLargeCapacitySwitch) {
    EXPECT_EQ(RadioImage(StartupFlags{}).limits().maxChannels, 160);
    EXPECT_EQ(RadioImage(StartupFlags{}).limits().maxChannelNumber, 160);
    // The first startup flag raises capacity to 255 channels, while the highest channel number
    // becomes 254.
    EXPECT_EQ(RadioImage({true, false}).limits().maxChannels, 255);
    EXPECT_EQ(RadioImage({true, false}).limits().maxChannelNumber, 254);
}

TEST(RadioImage, StampVersionWritesV210) {
    RadioImage image;
    image.stampVersion();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image.mainByte(kVersionStamp)), 5),
              "V2.10");
}

}  // namespace
}  // namespace zid
