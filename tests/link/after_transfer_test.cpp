// Around a transfer: the backup of a read, the read-back check after a write, and the
// channels outside the band that a write first asks about.
#include <gtest/gtest.h>

#include "core/channels/channel_cells.h"
#include "core/files/backups.h"
#include "core/files/data_file.h"
#include "core/link/band_warning.h"
#include "core/link/verify.h"
#include "core/text/language.h"
#include "sim/sim_setup.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

using test::Rig;

// A read is saved as a backup and the backup is opened again; the reopened transfer must equal the
// one read, including the two bytes set to unusual values in the simulated radio before the read.
TEST(AfterTransfer, AReadLeavesABackupThatOpensByteIdentical) {
    Rig rig(defaultModelRecord());
    rig.radio->deckMain(0)[0x3FF0] = 0x5A;  // bytes the program would tidy stay as read
    rig.radio->headNames(0)[0x10] = 0x00;
    RadioImage image;
    ASSERT_EQ(readRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Done);
    test::TempDir dir;
    // saveBackup takes the transferred image, a folder and the current time; on failure `saved` is
    // false and `problem` holds a message that the assertion formats in English.
    const auto backup = saveBackup(image.transfer(), dir.path(), std::time(nullptr));
    ASSERT_TRUE(backup.saved) << formatText(LanguageTexts::builtinEnglish(), backup.problem);
    RadioImage opened;
    ASSERT_EQ(loadDataFile(opened, backup.path), LoadResult::Loaded);
    // The whole transfer is compared first, then the one altered byte on its own, so a change to
    // that byte is named directly in a failure.
    EXPECT_EQ(opened.transfer(), image.transfer());
    EXPECT_EQ(opened.transfer().main[0x3FF0], 0x5A);
    // The folder holds exactly this one backup, and listBackups reads the model name back out of
    // the file.
    ASSERT_EQ(listBackups(dir.path()).size(), 1u);
    EXPECT_EQ(listBackups(dir.path())[0].model, "LX-120");
}

// A new configuration for the given model record with one receive frequency in group 1, channel 1,
// so a write has a channel to carry.
RadioImage configurationOf(const ModelRecordBytes& id) {
    RadioImage image;
    test::makeNew(image, id);
    ChannelCells(image, test::texts()).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    return image;
}

TEST(AfterTransfer, TheCheckPassesACleanWriteAndFindsASilentWrongByte) {
    // Two decks and two heads: every written unit is read back.
    const auto id = test::record("Q0120", 4, 0x50, 6);
    // The first pass has no fault (-1); in the second, the simulated radio quietly stores one
    // wrong byte at offset 0x1805 of the main image.
    for (const long wrong : {-1L, 0x1805L}) {
        sim::SimOptions options;
        options.faults.wrongStoredByte = wrong;
        Rig rig(id, options);
        RadioImage image = configurationOf(id);
        ASSERT_EQ(writeRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Done);
        // A fresh RecordingUi, so its totals and positions count only the read-back and not the
        // write before it.
        test::RecordingUi ui;
        const VerifyReport report = verifyWrite(rig.link, image, test::texts(), ui);
        EXPECT_EQ(report.result, TransferResult::Done);
        EXPECT_EQ(ui.totals.back(), 384);  // counted as the write counts
        EXPECT_EQ(ui.positions.back(), 384);
        // Two end commands reach the radio, one closing the write and one closing the read-back.
        EXPECT_EQ(rig.radio->counters().ends, 2);
        // Both passes agree up to here; the clean pass stops, and the checks below apply only to
        // the faulty one.
        if (wrong < 0) {
            EXPECT_TRUE(report.passed());
            continue;
        }
        EXPECT_FALSE(report.passed());
        ASSERT_EQ(report.differences.size(), 2u);  // the same byte on both decks
        // Units count from zero: unit 1 is the second deck, which the text shows as "deck 2".
        EXPECT_EQ(report.differences[1].unit, 1);
        EXPECT_EQ(verifyFailureText(LanguageTexts::builtinEnglish(), report),
                  "The radio does not hold what was written:\n"
                  "deck 1, main image 0x1805\n"
                  "deck 2, main image 0x1805");
    }
}

// Three hand-made differences in unit 2's name memory, each two bytes long (i*4 to i*4+1):
// 0x0000-0x0001, 0x0004-0x0005 and 0x0008-0x0009. With a limit of 2, verifyFailureText lists the
// first two and folds the third into "and 1 more"; unit 2 prints as "head 1".
TEST(AfterTransfer, DifferencesAreRunsAndTheListIsCut) {
    VerifyReport report;
    report.result = TransferResult::Done;
    for (std::size_t i = 0; i < 3; ++i)
        report.differences.push_back({2, msg::kNameMemory, i * 4, i * 4 + 1});
    EXPECT_EQ(verifyFailureText(LanguageTexts::builtinEnglish(), report, 2),
              "The radio does not hold what was written:\n"
              "head 1, name memory 0x0000-0x0001\n"
              "head 1, name memory 0x0004-0x0005\n"
              "and 1 more");
    // Once the read-back itself did not finish, the report fails whatever differences it holds,
    // and the text says the write is unconfirmed instead of listing bytes.
    report.result = TransferResult::Stopped;
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(verifyFailureText(LanguageTexts::builtinEnglish(), report),
              "The radio could not be read back, so the write is not confirmed.");
}

// The write succeeds, then the read-back keeps failing its checksum; the link asks the UI once,
// the answer is Cancel, and the result is Stopped rather than a pass.
TEST(AfterTransfer, ACancelledReadBackIsNoPass) {
    sim::SimOptions options;
    options.faults.badChecksumReads = 1000;  // more than the link retries by itself
    Rig rig(defaultModelRecord(), options);
    RadioImage image = configurationOf(defaultModelRecord());
    ASSERT_EQ(writeRadio(rig.link, image, test::texts(), rig.ui), TransferResult::Done);
    test::RecordingUi ui;  // answers Cancel
    const VerifyReport report = verifyWrite(rig.link, image, test::texts(), ui);
    EXPECT_EQ(report.result, TransferResult::Stopped);
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(ui.questions.size(), 1u);
}

TEST(AfterTransfer, TheWarningListsExactlyTheChannelsOutsideTheBand) {
    // LX-120 type 4: 143-179 MHz.
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    ChannelCells cells(image, test::texts());
    // g and c count from zero; the warning prints them from one, so {0, 2} becomes "Group 1,
    // Channel 3".
    struct Entry {
        int g, c;
        ChannelColumn column;
        const char* text;
    };
    const Entry entries[] = {
        {0, 0, ChannelColumn::Receive, "150.0"}, {0, 0, ChannelColumn::Transmit, "151.0"},
        {0, 2, ChannelColumn::Receive, "180.0"},  // above: warned, kept
        {1, 0, ChannelColumn::Receive, "143.0"}, {1, 0, ChannelColumn::Transmit, "142.0"},
        {1, 1, ChannelColumn::Receive, "179.0"},  // the edges are in the band
        {4, 6, ChannelColumn::Receive, "100.5"},
    };
    for (const Entry& e : entries) cells.setCellText(e.text, e.g, e.c, e.column, true);
    // Receive and transmit are judged separately: group 2, channel 1 is listed only for its 142.0
    // transmit, while its 143.0 receive sits on the lower edge.
    const auto outside = outOfBandChannels(image);
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_EQ(outOfBandWarning(LanguageTexts::builtinEnglish(), outside),
              "These channels have a frequency outside the radio's band:\n\n"
              "Group 1, Channel 3: RX 180.00000 MHz\n"
              "Group 2, Channel 1: TX 142.00000 MHz\n"
              "Group 5, Channel 7: RX 100.50000 MHz\n\n"
              "Write them to the radio all the same?");
    // Clearing one frequency and moving the other two into the band empties the list, so an
    // emptied cell is never reported.
    cells.setCellText("", 0, 2, ChannelColumn::Receive, true);
    cells.setCellText("150.0", 1, 0, ChannelColumn::Transmit, true);
    cells.setCellText("150.0", 4, 6, ChannelColumn::Receive, true);
    EXPECT_TRUE(outOfBandChannels(image).empty());
}

}  // namespace
}  // namespace zid
