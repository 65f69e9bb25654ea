/*
 * Fuzzes reads and writes against a radio that answers with random bytes. Each round checks that
 * the working copy survives and that the link ends closed. One seeded generator drives every
 * round, so runs repeat exactly.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/features/configuration.h"
#include "core/link/transfer.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

// A radio that answers every write with random bytes, sometimes plausible ones.
test::ScriptedDevice::Responder randomRadio(std::mt19937& random) {
    return [&random](const std::uint8_t*, std::size_t, int) {
        std::vector<std::uint8_t> out;
        const int kind = static_cast<int>(random() % 4);
        // Kind 0 gives an empty reply, kind 1 a single byte, and kinds 2 and 3 up to 159 bytes.
        const std::size_t length = kind == 0 ? 0 : kind == 1 ? 1 : random() % 160;
        for (std::size_t i = 0; i < length; ++i) {
            const auto r = random() % 8;
            // Three values in eight are bytes the protocol uses, so replies sometimes look like
            // real frames.
            out.push_back(r == 0   ? 0x06
                          : r == 1 ? 'W'
                          : r == 2 ? 0x16
                                   : static_cast<std::uint8_t>(random()));
        }
        return out;
    };
}

TEST(Fuzz, RandomAnswersNeverCorruptTheImage) {
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        test::ScriptedProvider provider(randomRadio(random));
        CRadioLink link(&provider);
        link.setDevicePath("random");
        // The wait does nothing, so retries cost no time.
        link.setWaitFunction([](std::uint32_t) {});
        RadioImage image;
        test::makeNew(
            image,
            test::record("Q0120", 4, static_cast<std::uint8_t>(random() % 2 ? 0x50 : 0x00), 6));
        const ImageCopy before = image.working();
        test::RecordingUi ui;
        ui.retries = static_cast<int>(random() % 4);
        ui.ok = random() % 2;
        const TransferResult read = readRadio(link, image, test::texts(), ui);
        // A read, finished or not, must leave the working copy as it was.
        EXPECT_EQ(image.working(), before);
        if (read == TransferResult::Done) adoptTransferCopy(image, ImageSource::Radio);

        RadioImage target;
        test::makeNew(target, defaultModelRecord());
        const ImageCopy original = target.working();
        test::RecordingUi writeUi;
        writeUi.retries = static_cast<int>(random() % 4);
        // Only a write that does not finish is held to leaving the working copy unchanged.
        if (writeRadio(link, target, test::texts(), writeUi) != TransferResult::Done) {
            EXPECT_EQ(target.working(), original);
        }
        // Whatever the outcome, every round must end with the link closed.
        EXPECT_FALSE(link.isOpen());
    }
}

}  // namespace
}  // namespace zid
