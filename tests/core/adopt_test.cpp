// A radio read and an opened data file are adopted by the same steps.
#include <gtest/gtest.h>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/model/model_tables.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

// Images that exercise every step: names to pad, a large-capacity image in a normal run,
// gaps that the completion fills, and a foreign image that is rebuilt.
std::vector<std::pair<const char*, ImageCopy>> sampleImages() {
    std::vector<std::pair<const char*, ImageCopy>> images;
    RadioImage large({true, false});
    test::makeNew(large, test::record("Q0120", 4, 0x40, 6));
    ChannelStore store(large);
    for (int c = 0; c < 170; ++c) {
        EXPECT_GE(store.createChannel(0, c), 0);
        store.setChannelFrequency(0, c, false, "150.0");
    }
    auto name = large.channelName(3);
    std::fill(name.begin(), name.end(), 'N');
    large.mainByte(panelKeyOffset(0, 0)) = 34;
    large.mainByte(kCommon + 0x1D) = 0xFF;
    large.mainByte(kCommon + 0x0F) = 0xFF;
    std::fill_n(&large.mainByte(kTestFreqBand2), kTestFreqAreaSize, 0xFF);
    images.emplace_back("large image, gaps", large.working());

    RadioImage foreign;
    test::makeNew(foreign, test::record("Q0130", 8));
    foreign.mainByte(kProductChars) = 'X';
    foreign.mainByte(kCommon + 0x1F) = 1;
    images.emplace_back("foreign image", foreign.working());
    return images;
}

TEST(AdoptTransferCopy, ReadAndOpenGiveTheSameConfiguration) {
    test::TempDir dir;
    for (const auto& [what, bytes] : sampleImages()) {
        SCOPED_TRACE(what);
        // The same bytes reach the transfer copy once from a file, once as a read leaves them.
        RadioImage writer;
        writer.working() = bytes;
        ASSERT_EQ(saveDataFile(writer, dir.file("a.dat")).result, SaveResult::Written);
        RadioImage opened;
        ASSERT_EQ(loadDataFile(opened, dir.file("a.dat")), LoadResult::Loaded);
        RadioImage read;
        read.transfer() = writer.working();

        EXPECT_EQ(adoptTransferCopy(opened, ImageSource::DataFile, "a.dat"), "a.dat");
        // The one difference: a read has no file, so it goes by the default name.
        EXPECT_EQ(adoptTransferCopy(read, ImageSource::Radio, "a.dat"), "vrt58m.dat");
        EXPECT_EQ(read.working(), opened.working());
        EXPECT_EQ(read.saved(), opened.saved());
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(read.bandLimits(b).lower, opened.bandLimits(b).lower);
            EXPECT_EQ(read.bandLimits(b).upper, opened.bandLimits(b).upper);
        }
        EXPECT_FALSE(read.isModified());
        EXPECT_TRUE(test::consistent(read));

        // The order the read's steps were once taken in (band limits, capacity mode, names,
        // completion) leaves the same bytes.
        RadioImage reference;
        reference.transfer() = writer.working();
        reference.copyTransferToWorking();
        setupBandLimits(reference);
        applyCapacityMode(reference);
        padNames(reference);
        completeLoadedImage(reference);
        EXPECT_EQ(reference.working(), read.working());
    }
}

TEST(AdoptTransferCopy, EveryStepIsTaken) {
    const ImageCopy bytes = sampleImages()[0].second;
    RadioImage image;  // a normal run
    image.transfer() = bytes;
    adoptTransferCopy(image, ImageSource::Radio);
    ChannelStore store(image);
    EXPECT_EQ(store.channelCount(0), 160);                // capacity mode
    EXPECT_EQ(image.mainByte(kCommon + 0x1F), 0xFF);      // the large mark dropped
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 0)), 16);  // key back to its default
    EXPECT_EQ(image.mainByte(kCommon + 0x1D), 0);         // completion
    EXPECT_EQ(image.mainByte(kCommon + 0x0F), 0);         // completion
    EXPECT_NE(image.mainByte(kTestFreqBand2), 0xFF);      // band 2 test channels
    const auto name = image.channelName(3);               // padded to the 8 of a type 0 head
    EXPECT_EQ(std::string(name.begin(), name.end()), std::string(8, 'N') + std::string(8, ' '));
    EXPECT_EQ(image.working(), image.saved());  // snapshot

    RadioImage foreign;
    foreign.transfer() = sampleImages()[1].second;
    adoptTransferCopy(foreign, ImageSource::DataFile, "f.dat");
    EXPECT_EQ(foreign.mainByte(kProductChars), 'V');    // rebuilt as a new configuration
    EXPECT_EQ(foreign.mainByte(kCommon + 0x1F), 0xFF);  // without the large mark
    EXPECT_EQ(currentModelRecord(foreign), test::record("Q0130", 8));
}

}  // namespace
}  // namespace zid
