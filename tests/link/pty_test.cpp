#include <gtest/gtest.h>

#include <chrono>

#include "core/features/configuration.h"
#include "core/link/serial_system.h"
#include "core/link/transfer.h"
#include "sim/sim_port.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

// The simulated radio on the line the built-in port "sim" uses on this system (a real
// pseudo-terminal opened through the POSIX layer, or a line in memory on Windows).
struct PtyRig {
    explicit PtyRig(const ModelRecordBytes& id, sim::SimOptions options = {})
        : provider(systemSerialProvider(),
                   [id, options] { return sim::radioFromRecord(id, options); }),
          link(&provider) {
        link.setDevicePath(sim::kSimPortName);
    }
    sim::SimServer& server() {
        sim::SimServer* made = provider.server();
        EXPECT_NE(made, nullptr);
        return *made;
    }
    sim::SimAwareProvider provider;
    CRadioLink link;
    test::RecordingUi ui;
};

TEST(OverPty, NegotiatesEverySpeed) {
    const std::pair<int, std::uint32_t> speeds[] = {
        {9600, 550}, {19200, 550}, {4800, 1100}, {2400, 2200}, {1200, 4400}};
    for (auto [speed, limit] : speeds) {
        sim::SimOptions options;
        options.radioSpeed = speed;
        PtyRig rig(defaultModelRecord(), options);
        ASSERT_TRUE(rig.link.open());
        ASSERT_EQ(rig.link.enterProgrammingMode(), 0) << speed;
        EXPECT_EQ(rig.link.lineSettings(), std::to_string(speed) + ",N,8,2");
        EXPECT_EQ(rig.link.readTimeLimit(), limit);
        std::uint8_t id[10];
        EXPECT_EQ(rig.link.identify(0x0F, id), 0);
        EXPECT_EQ(rig.link.end(), 0);
        rig.server().stop();
        EXPECT_EQ(rig.server().radio().counters().programEntries, 1);
    }
}

TEST(OverPty, RoundTripWithStrayBytesAndFillReplies) {
    const auto r = test::record("Q0110", 2, 0x50, 6);
    RadioImage image;
    test::makeNew(image, r);
    sim::SimOptions options;
    options.faults.strayBytes = 2;  // the first replies to the write and to the read
    options.faults.fillReplies = true;
    PtyRig rig(r, options);
    rig.ui.retries = 2;
    ASSERT_EQ(writeRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Done);
    RadioImage back;
    ASSERT_EQ(readRadio(rig.link, back, test::texts(), rig.ui), TransferResult::Done);
    rig.server().stop();
    auto expected = image.working().main;
    std::copy(r.begin(), r.end(),
              expected.begin() + layout::kModelRecord);  // the radio's identification
    EXPECT_EQ(back.transfer().main, expected);
    EXPECT_EQ(back.transfer().names, image.working().names);
    EXPECT_EQ(rig.server().radio().deckMain(1), image.working().main);
    EXPECT_EQ(rig.server().radio().headNames(1), image.working().names);
    EXPECT_GT(rig.server().radio().counters().fillBlockWrites, 0);
    // The second stray byte spoiled the write's identification: the radio looked old and
    // of another model, and both questions came (answered OK).
    ASSERT_EQ(rig.ui.okQuestions.size(), 2u);
    EXPECT_EQ(rig.ui.okQuestions[0].substr(0, 4), "#230");
    EXPECT_EQ(rig.ui.okQuestions[1], "#213");
}

TEST(OverPty, ASilentRadioEndsInTheQuestionNotAHang) {
    sim::SimOptions options;
    options.faults.silenceAfterBytes = 12 + 3 * 131;
    PtyRig rig(defaultModelRecord(), options);
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(readRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Stopped);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(rig.ui.questions.size(), 1u);
    EXPECT_FALSE(rig.link.isOpen());
    rig.server().stop();
    EXPECT_EQ(rig.server().radio().counters().bytesReceived,
              7 + 3 + 3 * 5 + 3 * 4 + 1);  // three blocks, three tries of the fourth, then End
    EXPECT_FALSE(image.isModified());
}

}  // namespace
}  // namespace zid
