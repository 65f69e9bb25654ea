/*
 * Tests channel editing across the cell, field, group and clipboard layers over one image.
 * Channels come into being by typing a receive frequency through ChannelCells, and add asserts
 * test::consistent after each one, so the slot list, group index and records must keep agreeing.
 * Inserting or deleting a position renumbers a group's channels and clears the references that
 * pointed at moved channels, while references into other groups or below the position stay. Copy,
 * paste and replace keep group settings; full memory, out-of-band and refused input either leave
 * the image unchanged or report a message number.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_cells.h"
#include "core/channels/channel_fields.h"
#include "core/channels/channel_functions.h"
#include "core/channels/group_fields.h"
#include "core/channels/row_buffer.h"
#include "core/model/model_tables.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

using test::consistent;

class ChannelsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    void add(int g, int c, const char* rx = "150.0") {
        ASSERT_TRUE(cells.setCellText(rx, g, c, ChannelColumn::Receive, false).accepted);
        ASSERT_TRUE(consistent(image));
    }
    // Fills groups 20 and up until `total` channels are in use.
    void fill(int total) {
        // Groups 20 and up take 100 indexes each; channels that already exist are skipped, and the
        // cap of 1000 tries ends the loop if creation keeps failing.
        for (int i = 0; cells.store().channelsInUse() < total && i < 1000; ++i)
            if (!cells.store().channelExists(20 + i / 100, i % 100)) add(20 + i / 100, i % 100);
    }
    std::vector<int> numbers(int g) {
        std::vector<int> n;
        // Store indexes are zero-based; tests compare channel numbers.
        for (int c : cells.store().channelIndexes(g)) n.push_back(c + 1);
        return n;
    }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    ChannelCells cells{image, texts};
};

TEST_F(ChannelsTest, InsertDeleteAndCopyKeepTheStructure) {
    for (int c : {0, 1, 4}) add(3, c);
    add(1, 0);
    add(7, 2);
    ChannelStore& store = cells.store();
    store.insertPosition(3, 1);
    EXPECT_TRUE(consistent(image));
    // Insert at index 1 moves indexes 1 and up by one: 0, 1, 4 become 0, 2, 5, numbers 1, 3, 6.
    EXPECT_EQ(numbers(3), (std::vector<int>{1, 3, 6}));
    store.deletePosition(3, 1);  // no channel 2: the others still move down
    EXPECT_EQ(numbers(3), (std::vector<int>{1, 2, 5}));
    store.deletePosition(3, 0);
    // Deleting index 0 removes that channel and moves 2 and 5 down to 1 and 4, numbers 1 and 4.
    EXPECT_EQ(numbers(3), (std::vector<int>{1, 4}));
    EXPECT_TRUE(consistent(image));

    add(3, 159);
    // Moving up would push index 159 past the last number, so the whole insert is dropped.
    store.insertPosition(3, 0);  // channel 160 exists: nothing moves
    EXPECT_EQ(numbers(3), (std::vector<int>{1, 4, 160}));

    image.groupRecord(3)[0] = 20;
    // Target first: group 3 overwrites group 7, whose own channel 3 is gone afterwards.
    ASSERT_TRUE(store.copyGroup(7, 3));
    EXPECT_TRUE(consistent(image));
    EXPECT_EQ(numbers(7), (std::vector<int>{1, 4, 160}));
    EXPECT_EQ(image.groupRecord(7)[0], 20);
    // 1 in group 1, 3 in group 3 and 3 copied into group 7.
    EXPECT_EQ(store.channelsInUse(), 7);

    // A copy that does not fit changes nothing.
    fill(159);
    const ImageCopy before = image.working();
    // Three channels cannot fit into the one free record, so nothing is copied.
    EXPECT_FALSE(store.copyGroup(30, 7));
    EXPECT_TRUE(image.working() == before);
}

TEST_F(ChannelsTest, RenumberingClearsTheReferencesItMoves) {
    for (int c : {0, 1, 4}) add(1, c);
    image.mainByte(0x54) = 1;  // home: group index 1, channel index 4
    image.mainByte(0x55) = 4;
    image.mainByte(0x50) = 1;  // priority 1: channel index 0 stays put
    image.mainByte(0x51) = 0;
    image.mainByte(kRemoteRepeater) = 2;  // remote entry: group 2, channel 5 (numbers)
    image.mainByte(kRemoteRepeater + 1) = 5;
    // Insert at index 1 moves home's index 4 and the remote entry's 2/5 (indexes 1/4), so both are
    // cleared; priority's index 0 lies below and stays.
    cells.store().insertPosition(1, 1);
    EXPECT_EQ(image.mainByte(0x54), 0xFF);
    EXPECT_EQ(image.mainByte(0x50), 1);
    EXPECT_EQ(image.mainByte(kRemoteRepeater), 0xFF);
}

// Exactly at the position: the reference to channel c goes, the one to c - 1 stays, and a
// reference into another group is never touched.
TEST_F(ChannelsTest, RenumberingClearsFromThePositionOn) {
    for (bool insert : {true, false}) {
        // Rebuilds the image so the delete pass starts from the same state as the insert pass.
        SetUp();
        for (int c : {0, 1, 2, 3}) add(1, c);
        add(2, 2);
        auto refer = [&](std::size_t at, int g, int c) {
            image.mainByte(at) = static_cast<std::uint8_t>(g);
            image.mainByte(at + 1) = static_cast<std::uint8_t>(c);
        };
        refer(0x50, 1, 1);                    // priority 1: channel index 1, below the position
        refer(0x52, 1, 2);                    // priority 2: exactly the position
        refer(0x56, 2, 2);                    // emergency: the same index in another group
        // Remote entries hold numbers, so group 2 here is the store's group 1; this entry's
        // channel 2 is index 1, below the position.
        image.mainByte(kRemoteRepeater) = 2;  // remote entry: group 2, channel 2 (numbers)
        image.mainByte(kRemoteRepeater + 1) = 2;
        image.mainByte(kRemoteRepeater + 2) = 2;  // group 2, channel 3 (numbers): index 2
        image.mainByte(kRemoteRepeater + 3) = 3;
        if (insert)
            cells.store().insertPosition(1, 2);
        else
            cells.store().deletePosition(1, 2);
        EXPECT_EQ(image.mainByte(0x50), 1) << insert;
        EXPECT_EQ(image.mainByte(0x51), 1) << insert;
        // Cleared whether the pass inserts or deletes, since the referenced channel sits exactly
        // at the position.
        EXPECT_EQ(image.mainByte(0x52), 0xFF) << insert;
        EXPECT_EQ(image.mainByte(0x53), 0xFF) << insert;
        EXPECT_EQ(image.mainByte(0x56), 2) << insert;
        // Index 1 stays, index 2 at the position is cleared, matching the priority bytes.
        EXPECT_EQ(image.mainByte(kRemoteRepeater), 2) << insert;
        EXPECT_EQ(image.mainByte(kRemoteRepeater + 2), 0xFF) << insert;
        EXPECT_TRUE(consistent(image));
    }
}

// Copying or pasting onto the only channel of a group replaces the channel, not the group:
// its settings, name and the references to it as a group stay.
TEST_F(ChannelsTest, ReplacingTheOnlyChannelKeepsTheGroup) {
    for (bool paste : {false, true}) {
        SetUp();
        add(0, 0, "150.0");
        cells.setCellText("SRC", 0, 0, ChannelColumn::Name, false);
        add(4, 2, "160.0");
        image.groupRecord(4)[0] = 20;  // 200 s time-out
        writeName(image.nameRecord(4), "FIELD");
        // Channel byte 0xFF makes this a reference to the group, not to one channel.
        image.mainByte(0x54) = 4;  // home: group 5 as a whole
        image.mainByte(0x55) = 0xFF;
        image.mainByte(0x50) = 4;  // priority 1: the replaced channel itself
        image.mainByte(0x51) = 2;
        if (paste) {
            RowBuffer buffer;
            buffer.copy(image, 0, 0, 0);
            ASSERT_TRUE(buffer.paste(image, 4, 2));
        } else {
            ASSERT_TRUE(channelCopy(image, 0, 0, 4, 2));
        }
        EXPECT_TRUE(consistent(image));
        // Group 5 still has only channel 3, now carrying the source's frequency and name.
        EXPECT_EQ(numbers(4), (std::vector<int>{3})) << paste;
        EXPECT_EQ(cells.cellText(4, 2, ChannelColumn::Receive), "150.00000") << paste;
        EXPECT_EQ(cells.cellText(4, 2, ChannelColumn::Name).substr(0, 3), "SRC") << paste;
        EXPECT_EQ(image.groupRecord(4)[0], 20) << paste;
        const auto name = image.nameRecord(4);
        EXPECT_EQ(std::string(name.begin(), name.begin() + 5), "FIELD") << paste;
        EXPECT_EQ(image.mainByte(0x54), 4) << paste;
        EXPECT_EQ(image.mainByte(0x50), 0xFF) << paste;  // as for any replaced channel
        // The source plus the replaced target; no channel was added.
        EXPECT_EQ(cells.store().channelsInUse(), 2) << paste;
    }
}

TEST_F(ChannelsTest, RowBufferCopyPasteDelete) {
    add(0, 0, "150.0");
    add(0, 2, "151.0");
    RowBuffer buffer;
    // Copies indexes 0 to 2 of group 0, so the gap at index 1 is kept as an entry that does not
    // exist.
    buffer.copy(image, 0, 0, 2);
    ASSERT_EQ(buffer.entries().size(), 3u);
    EXPECT_FALSE(buffer.entries()[1].exists);
    EXPECT_TRUE(buffer.paste(image, 5, 10));
    EXPECT_TRUE(consistent(image));
    // Pasted at index 10 with the gap kept: numbers 11 and 13.
    EXPECT_EQ(numbers(5), (std::vector<int>{11, 13}));
    EXPECT_EQ(cells.cellText(5, 12, ChannelColumn::Receive), "151.00000");
    RowBuffer::remove(image, 5, 10, 12);
    // Removing indexes 10 to 12 takes both channels and with them the group.
    EXPECT_FALSE(cells.store().groupInUse(5));
    // Pasting into a full memory stops with no free record.
    fill(160);
    // Full memory makes the paste fail, and consistency is checked afterwards.
    EXPECT_FALSE(buffer.paste(image, 10, 0));
    EXPECT_TRUE(consistent(image));
}

TEST_F(ChannelsTest, CellEntries) {
    // Out of band: refused quietly, or stored with warning 222 when typed.
    EXPECT_EQ(cells.setCellText("300", 0, 0, ChannelColumn::Receive, false).message, 0);
    EXPECT_FALSE(cells.store().groupInUse(0));
    EXPECT_TRUE(consistent(image));
    const CellResult typed = cells.setCellText("300", 0, 0, ChannelColumn::Receive, true);
    EXPECT_FALSE(typed.accepted);
    EXPECT_EQ(typed.message, 222);
    // Although the result says not accepted, a channel now exists and reads back as 179.00000.
    EXPECT_EQ(cells.cellText(0, 0, ChannelColumn::Receive), "179.00000");

    // A fresh channel's defaults.
    add(2, 0);
    ChannelFields fields(image, texts);
    EXPECT_EQ(fields.listValue(2, 0, ChannelField::Power), 0);
    EXPECT_EQ(fields.listValue(2, 0, ChannelField::Signalling), 0);
    EXPECT_TRUE(fields.fieldChecked(2, 0, ChannelField::ScanAdd));
    EXPECT_FALSE(fields.fieldChecked(2, 0, ChannelField::Compander));
    EXPECT_FALSE(fields.fieldChecked(2, 0, ChannelField::PttId));
    EXPECT_EQ(fields.listValue(2, 0, ChannelField::Width), 1);
    EXPECT_EQ(fields.fieldText(2, 0, ChannelField::Scrambler), "#278");
    EXPECT_EQ(cells.cellText(2, 0, ChannelColumn::Decode), "#262");

    // A typed out-of-band transmit frequency reports 223.
    EXPECT_EQ(cells.setCellText("185", 2, 0, ChannelColumn::Transmit, true).message, 223);
    cells.setCellText("D023N", 2, 0, ChannelColumn::Encode, false);
    cells.setCellText("", 2, 0, ChannelColumn::Transmit, false);
    EXPECT_EQ(cells.cellText(2, 0, ChannelColumn::Transmit), "");
    // Clearing the transmit frequency also drops the encode tone set just before, so it reads like
    // the fresh channel's decode cell.
    EXPECT_EQ(cells.cellText(2, 0, ChannelColumn::Encode), "#262");
    cells.setCellText("AB", 2, 0, ChannelColumn::Name, false);
    const auto name = image.channelName(cells.store().findChannel(2, 0));
    // Names are padded with spaces to 16 bytes.
    EXPECT_EQ(std::string(name.begin(), name.end()), "AB" + std::string(14, ' '));
    cells.setCellChoice(2, 0, ChannelColumn::ScanAdd, 0);
    cells.setCellChoice(2, 0, ChannelColumn::Signalling, 3);
    EXPECT_EQ(cells.cellText(2, 0, ChannelColumn::ScanAdd), "#354");
    EXPECT_EQ(cells.cellText(2, 0, ChannelColumn::Signalling), "#357");
    cells.setCellText("", 2, 0, ChannelColumn::Receive, false);
    // Clearing the receive frequency deletes the channel, and as it was group 2's only one, the
    // group too.
    EXPECT_FALSE(cells.store().groupInUse(2));

    // Full memory: message 229 when typed.
    fill(160);
    // Typed input with no free record reports 229 and leaves the image consistent.
    EXPECT_EQ(cells.setCellText("150", 10, 0, ChannelColumn::Receive, true).message, 229);
    EXPECT_TRUE(consistent(image));
}

TEST_F(ChannelsTest, DualBandReceiveMovesTheChannel) {
    // A model with a second band, so 460.0 can land on band 2.
    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));
    add(0, 0, "150.0");
    cells.setCellText("151.0", 0, 0, ChannelColumn::Transmit, false);
    cells.setCellText("67.0", 0, 0, ChannelColumn::Encode, false);
    add(0, 0, "460.0");
    const auto r = image.channelRecord(cells.store().findChannel(0, 0));
    EXPECT_TRUE(readWord(r, 0x0E) & 0x0100);  // band 2
    EXPECT_EQ(cells.cellText(0, 0, ChannelColumn::Transmit), "");
    // Moving to the other band clears the transmit frequency and leaves this word at 0xFFFF.
    EXPECT_EQ(readWord(r, 0x0A), 0xFFFF);
}

TEST_F(ChannelsTest, ChannelEditFields) {
    add(1, 2);
    ChannelFields fields(image, texts);
    // Input 17 is shown as 16 and stored as 15: the shown value is one above the stored byte; 0
    // stores 0xFF.
    EXPECT_EQ(fields.setScrambler(1, 2, "17"), "16");
    EXPECT_EQ(image.channelRecord(cells.store().findChannel(1, 2))[0x0E], 15);
    EXPECT_EQ(fields.setScrambler(1, 2, "0"), "0");
    EXPECT_EQ(image.channelRecord(cells.store().findChannel(1, 2))[0x0E], 0xFF);
    fields.setChecked(1, 2, ChannelField::Compander, true);
    // Turning the compander on clears bit 0x0200, so the flag is stored inverted.
    EXPECT_FALSE(readWord(image.channelRecord(cells.store().findChannel(1, 2)), 0x0E) & 0x0200);
    fields.setChecked(1, 2, ChannelField::Home, true);  // no key has the home function
    EXPECT_EQ(image.mainByte(0x54), 0xFF);
    image.mainByte(panelKeyOffset(0, 6)) = 17;
    // After a panel key gets function 17, the home field stores the group and channel indexes at
    // 0x54 and 0x55.
    fields.setChecked(1, 2, ChannelField::Home, true);
    EXPECT_EQ(image.mainByte(0x54), 1);
    EXPECT_EQ(image.mainByte(0x55), 2);
    EXPECT_EQ(fields.fieldText(1, 2, ChannelField::Home), "#277");
    fields.setList(1, 2, ChannelField::Power, 1);
    EXPECT_EQ(fields.fieldText(1, 2, ChannelField::Power), "#199");
}

TEST_F(ChannelsTest, RemoteAndRepeaterEntries) {
    add(0, 0, "150.0");
    ChannelFields fields(image, texts);
    // With no remote option, setListEntry returns -1 and stores nothing.
    EXPECT_EQ(fields.setListEntry(0, 0, false, 1), -1);  // no remote option: no entries
    image.mainByte(kModelRecord + 7) |= 0x01 | 0x02;     // three entries
    EXPECT_EQ(fields.setListEntry(0, 0, false, 3), 0);
    EXPECT_EQ(fields.fieldText(0, 0, ChannelField::Remote), "3");
    // Entry 4 lies beyond the three allowed, so it is refused with -1.
    EXPECT_EQ(fields.setListEntry(0, 0, false, 4), -1);
    EXPECT_EQ(fields.setListEntry(0, 0, false, 1), 0);  // moves to entry 1
    // Moving to entry 1 clears entry 3, two entries on at offset 4.
    EXPECT_EQ(image.mainByte(kRemoteRepeater + 4), 0xFF);
    EXPECT_EQ(fields.listEntry(0, 0, false), 1);

    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));
    add(0, 0, "150.0");
    add(0, 1, "151.0");
    add(0, 2, "460.0");
    EXPECT_EQ(fields.setListEntry(0, 0, true, 1), 0);
    // Entry 1 already holds a band-1 channel, so this one returns -2.
    EXPECT_EQ(fields.setListEntry(0, 1, true, 2), -2);  // same band as entry 1
    EXPECT_EQ(fields.setListEntry(0, 2, true, 2), 0);
    // A repeater channel moved onto the other entry's band leaves the list.
    EXPECT_EQ(fields.listEntry(0, 2, true), 2);
    add(0, 2, "152.0");
    // 152.0 moves the channel to entry 1's band, so it leaves entry 2 while entry 1 keeps its
    // channel.
    EXPECT_EQ(fields.listEntry(0, 2, true), 0);
    EXPECT_EQ(fields.listEntry(0, 0, true), 1);
}

TEST_F(ChannelsTest, GroupFieldsAndFunctions) {
    GroupFields group(image, texts);
    // Typed, shown and stored values: time-out stores a tenth of the shown value, capped at 300
    // with 60 for empty input, and 20 stores 0 and shows a text instead of a number; pre-alert and
    // rekey store the shown value, capped at 10 and 60.
    const std::tuple<GroupField, const char*, const char*, int> cases[] = {
        {GroupField::TimeOut, "95", "90", 9},   {GroupField::TimeOut, "400", "300", 30},
        {GroupField::TimeOut, "", "60", 6},     {GroupField::TimeOut, "20", "#278", 0},
        {GroupField::PreAlert, "11", "10", 10}, {GroupField::Rekey, "61", "60", 60},
    };
    for (const auto& [f, typed, shown, stored] : cases) {
        EXPECT_EQ(group.apply(4, f, typed), shown) << typed;
        // A field's byte sits at its enum value minus one in the group record.
        EXPECT_EQ(image.groupRecord(4)[static_cast<std::size_t>(f) - 1], stored) << typed;
    }
    image.groupRecord(4)[0] = 1;
    // Stored 1 is off the steps and reads as empty text.
    EXPECT_EQ(group.text(4, GroupField::TimeOut), "");
    // Time-out steps: by 3 within 3..30, through off; values off the steps (from a radio)
    // go to the neighbouring step.
    const std::tuple<int, bool, int> steps[] = {{28, true, 30}, {28, false, 27}, {30, true, 0},
                                                {0, true, 3},   {3, false, 0},   {0, false, 30},
                                                {4, false, 3},  {29, true, 30},  {27, true, 30}};
    // For example, 28 up becomes 30, 30 up goes to 0, 0 up goes to 3 and 0 down wraps to 30.
    for (const auto& [from, up, to] : steps) {
        image.groupRecord(4)[0] = static_cast<std::uint8_t>(from);
        group.step(4, GroupField::TimeOut, up);
        EXPECT_EQ(image.groupRecord(4)[0], to) << from << (up ? " up" : " down");
    }
    EXPECT_EQ(groupUp(159), 0);
    // Group numbers wrap within 0..159, and clampGroupNumber caps values above that range.
    EXPECT_EQ(groupDown(0), 159);
    EXPECT_EQ(clampGroupNumber(0), 0);
    EXPECT_EQ(clampGroupNumber(500), 159);

    add(0, 4);
    cells.setCellText("ONE", 0, 4, ChannelColumn::Name, false);
    add(1, 1, "160.0");
    ASSERT_TRUE(channelCopy(image, 0, 4, 1, 1));  // replaces the target completely
    EXPECT_TRUE(consistent(image));
    EXPECT_EQ(cells.cellText(1, 1, ChannelColumn::Receive), "150.00000");
    EXPECT_EQ(cells.cellText(1, 1, ChannelColumn::Name).substr(0, 3), "ONE");
    // Copying a channel onto itself returns true with nothing to do.
    EXPECT_TRUE(channelCopy(image, 0, 4, 0, 4));  // onto itself: nothing
    // Group 0 has no channel at index 3, so channel copy is not offered there.
    EXPECT_FALSE(functionsOffered(image, 0, 3).channelCopy);
    EXPECT_FALSE(functionsOffered(image, 0, 4).toneCopy);
}

}  // namespace
}  // namespace zid
