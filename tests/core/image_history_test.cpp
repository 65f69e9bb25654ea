/*
 * Checks how ImageHistory records edits to a radio image. takeStep compares the working copy with
 * the last state and yields a before/after pair only when some byte changed. Consecutive steps
 * share the state that lies between them. restore puts back a recorded state together with its
 * band limits without counting as an edit, and restart makes the current image the new starting
 * point.
 */
#include "core/features/image_history.h"

#include <gtest/gtest.h>

#include "tests/core/test_support.h"

namespace zid {
namespace {

// Each memory, and the edges of each: an edit anywhere is a step.
TEST(ImageHistoryTest, AnyChangedByteIsOneStepFromTheLastState) {
    RadioImage image;
    test::makeNew(image, test::record("Q0120", 4));
    ImageHistory history(image);
    // A new history takes the image as it stands as its starting state, so nothing has changed
    // yet.
    EXPECT_FALSE(history.takeStep(image));
    struct Edit {
        const char* what;
        std::uint8_t* byte;
    };
    ImageCopy& w = image.working();
    // The first and last byte of each of the three areas, main, names and records, so an edit at
    // either edge of any area is caught.
    const Edit edits[] = {
        {"main first", &w.main.front()},       {"main last", &w.main.back()},
        {"names first", &w.names.front()},     {"names last", &w.names.back()},
        {"records first", &w.records.front()}, {"records last", &w.records.back()}};
    ImageState previous = history.last();
    for (const Edit& e : edits) {
        const ImageCopy before = w;
        *e.byte = static_cast<std::uint8_t>(*e.byte ^ 0x5A);
        const std::optional<ImageStep> step = history.takeStep(image);
        ASSERT_TRUE(step) << e.what;
        EXPECT_EQ(*step->before, before) << e.what;
        EXPECT_EQ(*step->after, w) << e.what;
        // The state between two steps is kept once.
        EXPECT_EQ(step->before.get(), previous.get()) << e.what;
        previous = step->after;
        EXPECT_FALSE(history.takeStep(image)) << e.what;
    }
}

TEST(ImageHistoryTest, RestoringPutsTheBytesAndTheBandsBack) {
    RadioImage image, uhf;
    test::makeNew(image, test::record("Q0120", 4));
    test::makeNew(uhf, test::record("Q0130", 8));
    ImageHistory history(image);
    const ImageCopy vhf = image.working();
    const BandLimits vhfLimits = image.bandLimits(0);
    // A whole other image put in, as the memory map can.
    image.working() = uhf.working();
    // Band limits are derived from the image, not stored in it, so they are worked out again after
    // the whole copy is swapped.
    setupBandLimits(image);
    const std::optional<ImageStep> step = history.takeStep(image);
    ASSERT_TRUE(step);
    EXPECT_TRUE(modelRecordDiffers(*step->before, *step->after));
    EXPECT_FALSE(modelRecordDiffers(*step->before, vhf));

    history.restore(image, step->before);
    EXPECT_EQ(image.working(), vhf);
    // Restoring sets the band limits again as well: family 1 and the VHF limits here, and family 2
    // after restoring the later state.
    EXPECT_EQ(image.bandLimits(0).family, 1);
    EXPECT_EQ(image.bandLimits(0).lower, vhfLimits.lower);
    EXPECT_EQ(image.bandLimits(0).upper, vhfLimits.upper);
    EXPECT_FALSE(history.takeStep(image));  // a restored state is no new edit

    history.restore(image, step->after);
    EXPECT_EQ(image.working(), uhf.working());
    EXPECT_EQ(image.bandLimits(0).family, 2);
    EXPECT_FALSE(history.takeStep(image));

    // Starting afresh forgets the state before.
    image.mainByte(0x10) ^= 1;
    // restart makes the edited image the new starting state, so the XOR made before it counts as
    // no step.
    history.restart(image);
    EXPECT_FALSE(history.takeStep(image));
}

}  // namespace
}  // namespace zid
