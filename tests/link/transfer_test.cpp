/*
 * Tests writeRadio and readRadio against the simulated radio in test::Rig. A configuration built
 * by makeContent is written and compared with the radio's decks and heads, then read into a fresh
 * image and compared again, except for the model record. SimOptions faults drive the retry, cancel
 * and close paths: bad checksums, rejected writes, and silence after a given byte count. The
 * recording UI collects progress totals and positions, questions with their default answers,
 * messages and waits, and the tests compare these as text ids. Outcomes are Done, Stopped or
 * CloseFailed; in the stopped cases checked, 'E' is the last byte written and the working copy is
 * unchanged.
 */
#include "core/link/transfer.h"

#include <gtest/gtest.h>

#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"
#include "sim/sim_setup.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

using test::record;

// A configuration with some content in every memory, for a given model record.
void makeContent(RadioImage& image, const ModelRecordBytes& r) {
    test::makeNew(image, r);
    ChannelStore store(image);
    // Five channels in group 2, all at 150.0, give the read-back check below a channel count of 5
    // to find.
    for (int c = 0; c < 5; ++c) {
        store.createChannel(2, c);
        store.setChannelFrequency(2, c, false, "150.0");
    }
    image.working().records[7] = 0x42;
    // Only the first 144 records are compared after the transfer, so record 150 is set to show
    // that it is not carried.
    image.working().records[100] = 0x00;  // becomes 0xFF on the way
    image.working().records[150] = 0x11;  // never travels
    image.takeSnapshot();
}

using test::Rig;

TEST(Transfer, WriteSendsEveryPresentUnitAndReadBringsItBack) {
    struct Case {
        std::uint8_t config;
        int units;
    };
    // Bit 0x40 adds a second deck and bit 0x10 a second head. The unit total is 192, plus 128 per
    // extra deck and 64 per extra head: 0x50 gives 192 + 128 + 64 = 384.
    const Case cases[] = {{0x00, 192}, {0x40, 320}, {0x10, 256}, {0x50, 384}};
    for (const Case& c : cases) {
        const auto r = record("Q0120", 4, c.config, c.config & 0x40 ? 6 : 0xFF);
        RadioImage image;
        makeContent(image, r);
        Rig rig(r);
        ASSERT_EQ(writeRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Done)
            << int(c.config);
        EXPECT_EQ(rig.ui.totals.back(), c.units);
        EXPECT_EQ(rig.ui.positions.back(), c.units);
        EXPECT_TRUE(rig.ui.okQuestions.empty());
        EXPECT_EQ(rig.radio->counters().ends, 1);
        const ImageCopy& sent = image.working();
        // The write changes the working copy itself: record 100 now holds 0xFF and main carries
        // the version stamp "V2.10".
        EXPECT_EQ(sent.records[100], 0xFF);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent.main[layout::kVersionStamp]), 5),
                  "V2.10");
        const int decks = (c.config & 0x40) ? 2 : 1;
        const int heads = (c.config & 0x10) ? 2 : 1;
        for (int d = 0; d < decks; ++d) {
            EXPECT_EQ(rig.radio->deckMain(d), sent.main) << "deck " << d;
            EXPECT_TRUE(std::equal(sent.records.begin(), sent.records.begin() + 144,
                                   rig.radio->deckRecords(d).begin()));
        }
        for (int h = 0; h < heads; ++h)
            EXPECT_EQ(rig.radio->headNames(h), sent.names) << "head " << h;
        // Each deck takes 128 block writes.
        EXPECT_EQ(rig.radio->counters().blockWrites, 128 * decks);

        // Read it back into a fresh program.
        RadioImage back;
        test::RecordingUi ui;
        ASSERT_EQ(readRadio(rig.link, back, test::texts(), ui), TransferResult::Done);
        EXPECT_EQ(ui.positions.back(), ui.totals.back());
        // The model record is the radio's identification; everything else is what was sent.
        auto expected = sent.main;
        // The model record in what is read back is the radio's identification, so the expected
        // bytes take r at kModelRecord.
        std::copy(r.begin(), r.end(), expected.begin() + layout::kModelRecord);
        EXPECT_EQ(back.transfer().main, expected);
        EXPECT_EQ(back.transfer().names, sent.names);
        EXPECT_TRUE(std::equal(sent.records.begin(), sent.records.begin() + 144,
                               back.transfer().records.begin()));
        // readRadio fills only the transfer copy; working and saved stay equal until
        // adoptTransferCopy takes the radio's copy over.
        EXPECT_EQ(back.working(), back.saved());  // untouched until accepted
        adoptTransferCopy(back, ImageSource::Radio);
        EXPECT_EQ(currentModelRecord(back), r);
        EXPECT_EQ(ChannelStore(back).channelCount(2), 5);
        EXPECT_FALSE(back.isModified());
    }
}

TEST(Transfer, ReadTakesTheIdentificationAsModelRecord) {
    // The identification, not block 0, supplies the model record, so the 'X' written into the
    // radio's block must not appear in what is read.
    const auto id = record("Q0130", 8, 0x00, 0xFF, 0x50);
    Rig rig(id);
    rig.radio->deckMain(0)[layout::kModelRecord] = 'X';  // whatever the block held
    RadioImage image;
    ASSERT_EQ(readRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Done);
    EXPECT_EQ(currentModelRecordOf(image.transfer()), id);
    EXPECT_EQ(rig.ui.texts.front(), "#165 0 / 256");  // 64 more for the second look at names
}

TEST(Transfer, RetryRestartsThePassAndCancelSendsEnd) {
    sim::SimOptions options;
    // Three bad checksums use up block 0's attempts. The single #209 question is answered Retry,
    // which restarts the pass: 128 + 3 block reads.
    options.faults.badChecksumReads = 3;  // the first block fails all three attempts
    Rig rig(defaultModelRecord(), options);
    rig.ui.retries = 1;
    RadioImage image;
    ASSERT_EQ(readRadio(rig.link, image, test::texts(), rig.ui, ReadOptions{.verify = false}),
              TransferResult::Done);
    ASSERT_EQ(rig.ui.questions.size(), 1u);
    EXPECT_EQ(rig.ui.questions[0], "#209");
    EXPECT_EQ(rig.radio->counters().blockReads, 128 + 3);

    sim::SimOptions silent;
    silent.faults.silenceAfterBytes = 1 + 10 + 1 + 5 * 130;  // mode, identity, block 0-4
    Rig cut(defaultModelRecord(), silent);
    cut.ui.retries = 0;
    RadioImage other;
    test::makeNew(other, defaultModelRecord());
    EXPECT_EQ(readRadio(cut.link, other, test::texts(), cut.ui), TransferResult::Stopped);
    // With no retries the read stops, sends 'E' last, closes the port and leaves the image
    // unmodified.
    EXPECT_EQ(cut.provider.written.back(), 'E');
    EXPECT_FALSE(cut.link.isOpen());
    EXPECT_FALSE(other.isModified());
}

TEST(Transfer, AFailedWriteLeavesTheWorkingCopyAlone) {
    RadioImage image;
    makeContent(image, defaultModelRecord());
    image.mainByte(layout::kModelRecord + 6) = 0x50;  // high bits the write would clear
    const ImageCopy before = image.working();
    sim::SimOptions options;
    // Three rejections exceed the block's attempts, so the write stops and the working copy,
    // including the 0x50 at byte 6, is left exactly as it was.
    options.faults.rejectedWrites = 3;
    Rig rig(defaultModelRecord(), options);
    EXPECT_EQ(writeRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Stopped);
    EXPECT_EQ(image.working(), before);
    EXPECT_EQ(rig.provider.written.back(), 'E');

    // Two rejections are absorbed by the block's own attempts.
    sim::SimOptions two;
    two.faults.rejectedWrites = 2;
    Rig ok(defaultModelRecord(), two);
    EXPECT_EQ(writeRadio(ok.link, image, test::texts(), ok.ui), TransferResult::Done);
    // A write that succeeds clears those high bits in the working copy.
    EXPECT_EQ(image.mainByte(layout::kModelRecord + 6), 0x00);
}

TEST(Transfer, AWriteThatEndsEarlySaysWhatTheRadioHolds) {
    RadioImage image;
    makeContent(image, defaultModelRecord());
    const std::string partial = formatText(test::texts(), msg::kWriteIncomplete);
    const std::string unconfirmed = formatText(test::texts(), msg::kWriteEndUnconfirmed);
    struct Case {
        const char* what;
        long silenceAfter;  // bytes the radio sends before it falls silent
        TransferResult result;
        std::vector<std::string> messages;
    };
    // The first 12 bytes the radio sends are mode, identification and handshake; each case counts
    // its silence point from there.
    const long head = 1 + 10 + 1;  // mode, identification, handshake
    // Silence once blocks have begun, or just before the first block, reports a partial write. An
    // unacknowledged End gives CloseFailed with the unconfirmed text. Silence before the
    // identification says nothing.
    const Case cases[] = {
        {"cable pulled at block 20", head + 20, TransferResult::Stopped, {partial}},
        {"silent before the first block", head, TransferResult::Stopped, {partial}},
        {"End not acknowledged", head + 128 + 9 + 256, TransferResult::CloseFailed, {unconfirmed}},
        {"identification never comes", 1, TransferResult::Stopped, {}},
    };
    for (const Case& c : cases) {
        sim::SimOptions options;
        options.faults.silenceAfterBytes = c.silenceAfter;
        Rig rig(defaultModelRecord(), options);
        EXPECT_EQ(writeRadio(rig.link, image, test::texts(), rig.ui), c.result) << c.what;
        EXPECT_EQ(rig.ui.messages, c.messages) << c.what;
    }
    // Cancel at the model question: nothing was written, nothing to say.
    Rig other(record("Q0130", 6));
    // ui.ok = false answers Cancel at the other-model question, so no message follows.
    other.ui.ok = false;
    EXPECT_EQ(writeRadio(other.link, image, test::texts(), other.ui), TransferResult::Stopped);
    EXPECT_TRUE(other.ui.messages.empty());
}

TEST(Transfer, WriteQuestionsAboutTheRadio) {
    RadioImage image;
    makeContent(image, defaultModelRecord());
    // An older radio: notice with its items; an OK goes on.
    auto old = defaultModelRecord();
    // Byte 6 at 0x30 makes the radio look older. The notice lists its items, defaults to OK, and
    // the write goes on.
    old[6] = 0x30;
    Rig older(old);
    ASSERT_EQ(writeRadio(older.link, image, test::texts(), older.ui), TransferResult::Done);
    ASSERT_EQ(older.ui.okQuestions.size(), 1u);
    EXPECT_EQ(older.ui.okQuestions[0], "#230\n\n#245\n#402\n#233\n#231\n#232\n#234\n#256\n\n#236");
    EXPECT_EQ(older.ui.okDefaults[0], DefaultAnswer::Ok);

    // Another model: question 213; Cancel stops before any block.
    Rig other(record("Q0130", 6));
    other.ui.ok = false;
    EXPECT_EQ(writeRadio(other.link, image, test::texts(), other.ui), TransferResult::Stopped);
    EXPECT_EQ(other.ui.okQuestions.back(), "#213");
    // Cancel on #213 writes no block but still sends End once.
    EXPECT_EQ(other.ui.okDefaults.back(), DefaultAnswer::Cancel);  // the harmful one
    EXPECT_EQ(other.radio->counters().blockWrites, 0);
    EXPECT_EQ(other.radio->counters().ends, 1);

    // Differences only in the high bits of bytes 6 and 9 ask nothing.
    auto newer = defaultModelRecord();
    // Bytes 6 and 9 differ from the default record only in their high bits here, and no question
    // is asked.
    newer[6] = 0x70;
    newer[9] = 0x30;
    Rig same(newer);
    ASSERT_EQ(writeRadio(same.link, image, test::texts(), same.ui), TransferResult::Done);
    EXPECT_TRUE(same.ui.okQuestions.empty());
}

TEST(Transfer, PortProblemsAndTheCloseDelay) {
    Rig rig(defaultModelRecord());
    rig.provider.failOpen = true;
    RadioImage image;
    // The device's own reason follows, in the same texts.
    EXPECT_EQ(readRadio(rig.link, image, test::markerTexts(), rig.ui), TransferResult::Stopped);
    EXPECT_EQ(rig.ui.messages, (std::vector<std::string>{"#208\n\n<1840|memory>"}));

    Rig odd(defaultModelRecord());
    // The odd settings are accepted, but open then fails; the error text 1852 names the settings
    // and the device.
    ASSERT_TRUE(odd.link.setLineSettings("9600,Q"));
    EXPECT_FALSE(odd.link.open());
    EXPECT_EQ(formatText(test::markerTexts(), odd.link.lastOpenError()), "<1852|9600,Q|memory>");

    Rig delayed(defaultModelRecord());
    // A close delay of 1 makes the UI wait 3000 once after the read.
    delayed.link.setCloseDelay(1);
    EXPECT_EQ(readRadio(delayed.link, image, test::texts(), delayed.ui), TransferResult::Done);
    EXPECT_EQ(delayed.ui.waits, (std::vector<int>{3000}));

    // A radio that does not confirm End gives no success.
    sim::SimOptions mute;
    // Silence falls just as the read's blocks are done, so End goes unconfirmed and the read
    // reports CloseFailed instead of Done.
    mute.faults.silenceAfterBytes = 12 + 128 * 131 + 9 * 18 + 256 * 36;
    Rig quiet(defaultModelRecord(), mute);
    EXPECT_EQ(readRadio(quiet.link, image, test::texts(), quiet.ui, ReadOptions{.verify = false}),
              TransferResult::CloseFailed);
}

}  // namespace
}  // namespace zid
