/*
 * Tests the test-mode session against a simulated radio reached through a scripted provider. The
 * Rig passes each write to the radio through a lambda that can hide it (drop, silent) or throw
 * away the answer after the radio has acted (mute), so a test can make one command go unheard or
 * its reply be lost. A session runs openPort, then start, then nudges, tuning, transmit and polls,
 * and ends through leave or its destructor. The tests compare the bytes the provider saw written,
 * the test commands the radio recorded, and the questions, messages and waits the recording UI
 * collected. stepTestChannel, wrapSignalling, visibleAlignmentItems and alignmentPointOf are also
 * checked on their own.
 */
#include "core/link/test_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/model/model_tables.h"
#include "sim/sim_setup.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A configuration and a simulated radio holding the same one. The radio does not hear a
// write that starts with `drop`, nor anything while `silent`; it hears test commands `mute` but its
// answer is lost.
struct Rig {
    // The image is made from `ours` and the radio from `radioId`, so a test can give the radio
    // another model, band or identification than the configuration holds.
    explicit Rig(const ModelRecordBytes& ours, const ModelRecordBytes& radioId)
        : radio(sim::radioFromRecord(radioId, {})),
          provider([this](const std::uint8_t* data, std::size_t count, int speed) {
              // drop is tested against the first byte of a write only: with drop = 'T', every
              // write beginning with 'T' gets an empty reply, which the link sees as silence.
              if (silent || (drop >= 0 && count > 0 && data[0] == drop)) return Bytes{};
              // The count of recorded test commands, taken before the radio answers, tells whether
              // this write added one.
              const std::size_t before = radio->counters().testCommands.size();
              const Bytes reply = test::simResponder(*radio)(data, count, speed);
              const auto& seen = radio->counters().testCommands;
              // If this write added a command equal to mute, the reply is discarded even though
              // the radio has already acted. With mute = 0x08, for example, the radio changes its
              // transmit state but the program hears nothing.
              if (mute >= 0 && seen.size() > before && seen.back() == mute) return Bytes{};
              return reply;
          }),
          link(&provider) {
        test::makeNew(image, ours);
        link.setDevicePath("memory");
        // The link's own waits return at once, which keeps the tests fast.
        link.setWaitFunction([](std::uint32_t) {});
    }
    // With the same record on both sides, model and band match, so start passes its identification
    // checks.
    explicit Rig(const ModelRecordBytes& both) : Rig(both, both) {}
    TestModeSession session() { return TestModeSession(link, image, test::texts(), ui); }
    const sim::SimRadio::TestState& state() const { return radio->testState(); }
    // Tests take written.size() before an action and pass it here, so only the frames of that
    // action are returned.
    Bytes sentSince(std::size_t from) const {
        return Bytes(provider.written.begin() + static_cast<std::ptrdiff_t>(from),
                     provider.written.end());
    }

    RadioImage image;
    // radio is declared before provider, so it exists when the provider is built. The lambda
    // captures this and reads radio, drop, mute and silent on each call, so changing them mid-test
    // takes effect on the next write.
    std::unique_ptr<sim::SimRadio> radio;
    // -1 means none: a byte is never negative, so -1 matches nothing.
    int drop = -1;
    int mute = -1;
    bool silent = false;  // hears nothing at all
    // link is built from &provider, so provider must stay declared before link.
    test::ScriptedProvider provider;
    CRadioLink link;
    test::RecordingUi ui;
};

// A Q0120 record with band code 4: the test below shows that start treats it as enhanced and reads
// two extra values.
const auto kVhf = test::record("Q0120", 4);

TEST(TestMode, StartRunsTheSequenceAndSelectsChannelOneSignallingOne) {
    Rig rig(kVhf);
    TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
    ASSERT_TRUE(s.openPort());
    // openPort sets the link's read time limit to 1500.
    EXPECT_EQ(rig.link.readTimeLimit(), 1500u);
    ASSERT_TRUE(s.start());
    // Identify, handshake and test option, test data, two extra values (enhanced VHF),
    // 16 test channels, level, then channel 1 and signalling 1.
    Bytes expected{0x02, 0x06, 0x22, 0x05, 0x37, 0x38};
    expected.insert(expected.end(), 16, 0x10);
    expected.insert(expected.end(), {0x50, 0x10, 0x11});
    EXPECT_EQ(rig.radio->counters().testCommands, expected);
    EXPECT_TRUE(s.enhanced());
    EXPECT_EQ(rig.state().level, 20);
    EXPECT_EQ(rig.state().channel, 1);
    EXPECT_EQ(rig.state().signalling, 1);
    EXPECT_TRUE(rig.state().testOption);
    // The session counts channel and signalling from zero, while the radio's state counts from
    // one: channel 1 on the radio is 0 here.
    EXPECT_EQ(s.channel(), 0);
    EXPECT_EQ(s.signalling(), 0);
    EXPECT_EQ(s.spacing(), 0);
    // The simulated radio's values are 0x80 + index: item 8 point 2 is byte 8, item 1 the
    // first extra value (index 32).
    EXPECT_EQ(s.value(0, 0), 0x80);
    EXPECT_EQ(s.value(8, 2), 0x88);
    EXPECT_EQ(s.value(15, 0), 0x80 + 17);
    EXPECT_EQ(s.value(1, 0), 0x80 + 32);
    EXPECT_TRUE(rig.ui.questions.empty());
    // leave puts the radio back into normal mode and closes the port.
    s.leave();
    EXPECT_EQ(rig.radio->mode(), sim::SimMode::Normal);
    EXPECT_FALSE(rig.link.isOpen());
}

TEST(TestMode, StartFailuresShowTheirTextAndLeaveTheRadio) {
    struct Case {
        const char* name;
        ModelRecordBytes radioId;
        std::function<void(Rig&)> setUp;
        int retries;
        std::vector<std::string> questions, messages;
        int tuningEntries;
    };
    // Model or band mismatches give message #212 after one test entry. A flipped bit in the
    // radio's test channel 5 gives #211. An unknown model asks #210, and one Retry means two
    // questions and two entries. Dropping every write that starts with 'T' keeps testEntries at
    // zero, and two Retries give three #209 questions.
    const Case cases[] = {
        {"other model", test::record("Q0130", 7), nullptr, 0, {}, {"#212"}, 1},
        {"other band", test::record("Q0120", 5), nullptr, 0, {}, {"#212"}, 1},
        {"test channel differs",
         kVhf,
         [](Rig& r) { r.radio->deckMain(0)[layout::kTestFreqBand1 + 8 * 5 + 1] ^= 0x10; },
         0,
         {},
         {"#211"},
         1},
        {"unknown model, Retry then Cancel",
         kVhf,
         [](Rig& r) { r.radio->setIdentification(test::record("Q0999", 4)); },
         1,
         {"#210", "#210"},
         {},
         2},
        {"silent radio, Retry twice",
         kVhf,
         [](Rig& r) { r.drop = 'T'; },
         2,
         {"#209", "#209", "#209"},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(kVhf, c.radioId);
        if (c.setUp) c.setUp(rig);
        // ui.retries is the number of Retry answers the UI gives before answering Cancel.
        rig.ui.retries = c.retries;
        TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
        ASSERT_TRUE(s.openPort());
        EXPECT_FALSE(s.start());
        EXPECT_EQ(rig.ui.questions, c.questions);
        EXPECT_EQ(rig.ui.messages, c.messages);
        EXPECT_EQ(rig.radio->counters().testEntries, c.tuningEntries);
        EXPECT_EQ(rig.radio->mode(), sim::SimMode::Normal);
        EXPECT_FALSE(rig.link.isOpen());
        EXPECT_TRUE(rig.ui.waits.empty());  // no close delay after a failed start
    }
}

TEST(TestMode, PortThatDoesNotOpenSendsNothing) {
    Rig rig(kVhf);
    // failOpen makes opening fail; the marker texts show #208 followed by text 1840 with the
    // device path "memory" as its argument.
    rig.provider.failOpen = true;
    TestModeSession s(rig.link, rig.image, test::markerTexts(), rig.ui);
    EXPECT_FALSE(s.openPort());
    EXPECT_EQ(rig.ui.messages, (std::vector<std::string>{"#208\n\n<1840|memory>"}));
    EXPECT_TRUE(rig.provider.written.empty());
}

TEST(TestMode, ChannelStepSkipsUnusedChannelsAndWraps) {
    RadioImage image;
    test::makeNew(image, kVhf);
    auto& main = image.working().main;
    // Filling the area with 0xFF leaves every test channel unused; only channels 0, 3 and 15 then
    // get a receive frequency, 8 bytes per channel.
    std::fill_n(main.begin() + layout::kTestFreqBand1, layout::kTestFreqAreaSize, 0xFF);
    for (int ch : {0, 3, 15}) {
        const std::size_t at = layout::kTestFreqBand1 + 8 * static_cast<std::size_t>(ch);
        main[at] = 0x01;  // 150.00000 MHz receive
        main[at + 1] = 0x50;
        main[at + 2] = 0x00;
        main[at + 3] = 0x00;
    }
    const int steps[][3] = {{0, 1, 3},   {3, 1, 15},  {15, 1, 0},
                            {0, -1, 15}, {15, -1, 3}, {7, 1, 15}};
    // Stepping moves to the next channel in use and wraps at either end. Up from 15 gives 0, down
    // from 0 gives 15, and a start on an unused channel such as 7 still moves up to 15.
    for (const auto& c : steps) EXPECT_EQ(stepTestChannel(image, c[0], c[1]), c[2]) << c[0];
    std::fill_n(main.begin() + layout::kTestFreqBand1, layout::kTestFreqAreaSize, 0xFF);
    EXPECT_EQ(stepTestChannel(image, 5, 1), 5);  // nothing in use: stays
    // Signalling wraps within 0 to 8 in both directions.
    EXPECT_EQ(wrapSignalling(9), 0);
    EXPECT_EQ(wrapSignalling(-1), 8);
}

TEST(TestMode, AlignmentListFollowsBandCodeAndEnhancedFlag) {
    using V = std::vector<int>;
    const V rest{6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    auto with = [&](V head) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    // The items before 6 depend on band code and enhanced flag. Bands 4 and 5 with the enhanced
    // flag show 0 to 3. Band 4 without the flag, band 6 and band 1 show 0 and 3. Band 9 shows 0, 4
    // and 5. Items 6 to 15 always follow.
    EXPECT_EQ(visibleAlignmentItems(4, true), with({0, 1, 2, 3}));
    EXPECT_EQ(visibleAlignmentItems(5, true), with({0, 1, 2, 3}));
    EXPECT_EQ(visibleAlignmentItems(4, false), with({0, 3}));
    EXPECT_EQ(visibleAlignmentItems(6, true), with({0, 3}));
    EXPECT_EQ(visibleAlignmentItems(9, true), with({0, 4, 5}));
    EXPECT_EQ(visibleAlignmentItems(1, false), with({0, 3}));
    EXPECT_EQ(alignmentItems()[8].points, 4);
    // A command byte maps back to its item and point: 0x25 is item 8 point 2, the same byte the
    // nudge below sends for that point.
    EXPECT_EQ(alignmentPointOf(0x25), (std::pair{8, 2}));
    EXPECT_EQ(alignmentPointOf(0x35), (std::pair{13, 1}));
}

TEST(TestMode, NudgesSendOneFramePerIncrementWithinOneTo255) {
    Rig rig(kVhf);
    TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
    ASSERT_TRUE(s.openPort() && s.start());
    std::size_t from = rig.provider.written.size();
    // A nudge of -3 from 0x88 sends the point's three-byte frame three times, once per step, and
    // both the session and the radio end at 0x85.
    ASSERT_TRUE(s.nudge(8, 2, -3));
    EXPECT_EQ(rig.sentSince(from), (Bytes{0x25, 0x0F, 0x0B, 0x25, 0x0F, 0x0B, 0x25, 0x0F, 0x0B}));
    EXPECT_EQ(s.value(8, 2), 0x85);
    EXPECT_EQ(rig.radio->testValue(8), 0x85);

    rig.radio->setTestValue(0, 254);
    // readAdjustmentValues refreshes the session's copy, so the next nudge starts from 254 rather
    // than the stale 0x80.
    ASSERT_TRUE(s.readAdjustmentValues());
    from = rig.provider.written.size();
    // From 254 a step of +5 is clamped at 255, so only one frame goes out.
    ASSERT_TRUE(s.nudge(0, 0, 5));  // only one step to 255
    EXPECT_EQ(rig.sentSince(from), (Bytes{0x20, 0x0F, 0x0A}));
    EXPECT_EQ(s.value(0, 0), 255);
}

TEST(TestMode, TuneOpensThePointReadsItsValuesAndCancelRestores) {
    Rig rig(kVhf);
    TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
    ASSERT_TRUE(s.openPort() && s.start());
    rig.radio->setTestValue(7, 0x33);  // item 8 point 1
    // tuneSelect sends the item command, 0x24 for item 8 point 1, and reads the item's values, so
    // the session sees the 0x33 set on the radio.
    ASSERT_TRUE(s.tuneSelect(8, 1));
    EXPECT_EQ(rig.state().itemCommand, 0x24);
    EXPECT_EQ(s.value(8, 1), 0x33);  // four values read with 0x07
    ASSERT_TRUE(s.nudge(8, 1, 2));
    ASSERT_TRUE(s.setTransmit(true));
    EXPECT_TRUE(rig.state().transmitting);
    const std::size_t commands = rig.radio->counters().testCommands.size();
    // Cancel (false) sends transmit off (0x08), 0x05, channel and signalling again (0x10, 0x11)
    // and the item command 0x24. Afterwards the radio has no item selected (-1) and is not
    // transmitting.
    ASSERT_TRUE(s.tuneFinish(8, 1, false));
    const auto& seen = rig.radio->counters().testCommands;
    EXPECT_EQ(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(commands), seen.end()),
              (Bytes{0x08, 0x05, 0x10, 0x11, 0x24}));
    EXPECT_FALSE(rig.state().transmitting);
    EXPECT_EQ(rig.state().itemCommand, -1);
    EXPECT_FALSE(s.transmitting());

    ASSERT_TRUE(s.tuneSelect(0, 0));
    const std::size_t before = seen.size();
    // OK sends only the point's command 0x20 and restores nothing.
    ASSERT_TRUE(s.tuneFinish(0, 0, true));  // OK: no restore
    EXPECT_EQ(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end()), Bytes{0x20});
}

// Every way out of test mode while transmitting ends with the transmitter off and End.
TEST(TestMode, EveryWayOutReleasesTheTransmitter) {
    const std::vector<std::pair<const char*, std::function<void(Rig&, TestModeSession&)>>> ways{
        {"leave", [](Rig&, TestModeSession& s) { s.leave(); }},
        {"exception",
         [](Rig&, TestModeSession&) {
             // The session below is destroyed by the unwinding.
         }},
        {"failed operation, Cancel",
         [](Rig& r, TestModeSession& s) {
             // Muting 0x20 loses the answer to the nudge on item 0 point 0. The nudge fails, the
             // session switches the transmitter off and no longer allows transmitting.
             r.mute = 0x20;
             EXPECT_FALSE(s.nudge(0, 0, 1));
             EXPECT_FALSE(r.state().transmitting);
             EXPECT_FALSE(s.mayTransmit());
             s.leave();
         }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        Rig rig(kVhf);
        // With a close delay of 1, every way out makes the UI wait 3000 once.
        rig.link.setCloseDelay(1);
        try {
            TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
            ASSERT_TRUE(s.openPort() && s.start());
            ASSERT_TRUE(s.setTransmit(true));
            ASSERT_TRUE(rig.state().transmitting);
            way(rig, s);
            // The throw follows every way, so the "exception" way relies on the session's
            // destructor alone; the others have already left.
            throw std::runtime_error("out");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(rig.state().transmitting);
        EXPECT_EQ(rig.radio->mode(), sim::SimMode::Normal);
        // Whichever way was taken, 'E' is the last test command the radio heard.
        EXPECT_EQ(rig.radio->counters().testCommands.back(), 'E');
        EXPECT_EQ(rig.ui.waits, std::vector<int>{3000});
        EXPECT_FALSE(rig.link.isOpen());
    }
}

TEST(TestMode, UnconfirmedTransmitOnIsSwitchedOffOnCancel) {
    Rig rig(kVhf);
    TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
    ASSERT_TRUE(s.openPort() && s.start());
    // The radio keys up but its answer is lost: the program cannot know, so it switches off.
    rig.mute = 0x08;
    // The radio keys up, but with its answer lost setTransmit fails and the session switches the
    // transmitter off at once; transmitting is still allowed afterwards.
    EXPECT_FALSE(s.setTransmit(true));
    EXPECT_FALSE(rig.state().transmitting);  // switched off at once, unconfirmed
    EXPECT_TRUE(s.mayTransmit());
    EXPECT_FALSE(s.transmitting());
    rig.mute = -1;
    s.leave();
    EXPECT_FALSE(rig.state().transmitting);
    const auto& seen = rig.radio->counters().testCommands;
    // Leaving still sends transmit off before 'E', even though the transmitter is already off.
    EXPECT_EQ(Bytes(seen.end() - 2, seen.end()), (Bytes{0x08, 'E'}));
}

// The poll while transmitting: a link that holds keeps the transmitter on; two failed reads
// are reported at once, then the transmitter is switched off if the radio still hears.
TEST(TestMode, FailedPollSwitchesTheTransmitterOff) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> fault;
        bool held, keyedAfter;
        Bytes commandsAfter;  // the test commands the radio heard from the poll on
    };
    const Case cases[] = {
        {"link holds", nullptr, true, true, {0x05}},
        {"answers lost, the radio hears",
         [](Rig& r) { r.mute = 0x05; },
         false,
         false,
         {0x05, 0x05, 0x08}},
        {"radio silent", [](Rig& r) { r.silent = true; }, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(kVhf);
        TestModeSession s(rig.link, rig.image, test::texts(), rig.ui);
        ASSERT_TRUE(s.openPort() && s.start() && s.setTransmit(true));
        const std::size_t heard = rig.radio->counters().testCommands.size();
        const std::size_t sent = rig.provider.written.size();
        if (c.fault) c.fault(rig);
        Bytes sentWhenLost;
        int lostCalls = 0;
        // The lost callback runs once, after the two failed reads. The bytes written by then hold
        // two 0x05 polls and no 0x08.
        EXPECT_EQ(s.pollLink([&] {
            ++lostCalls;
            sentWhenLost = rig.sentSince(sent);
        }),
                  c.held);
        EXPECT_EQ(lostCalls, c.held ? 0 : 1);
        const auto& seen = rig.radio->counters().testCommands;
        EXPECT_EQ(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(heard), seen.end()),
                  c.commandsAfter);
        // When the radio hears but its answers are lost, one transmit off reaches it and it
        // unkeys. When the radio is silent it stays keyed and the session keeps allowing transmit,
        // after three unconfirmed tries of 0x08.
        EXPECT_EQ(rig.state().transmitting, c.keyedAfter);
        EXPECT_EQ(s.mayTransmit(), c.keyedAfter);
        if (!c.held) {
            // Told after the two reads, before any transmit off was sent.
            EXPECT_EQ(std::count(sentWhenLost.begin(), sentWhenLost.end(), 0x05), 2);
            EXPECT_EQ(std::count(sentWhenLost.begin(), sentWhenLost.end(), 0x08), 0);
            // Three tries of transmit off when none is confirmed.
            const Bytes all = rig.sentSince(sent);
            EXPECT_EQ(std::count(all.begin(), all.end(), 0x08), c.keyedAfter ? 3 : 1);
        }
        // The faults are cleared so that leave can reach the radio; after it the transmitter is
        // off and the radio is in normal mode.
        rig.silent = false;
        rig.mute = -1;
        s.leave();
        EXPECT_FALSE(rig.state().transmitting);
        EXPECT_EQ(rig.radio->mode(), sim::SimMode::Normal);
    }
}

}  // namespace
}  // namespace zid
