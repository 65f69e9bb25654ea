/*
 * Tests the arithmetic behind a hex memory view whose rows count from the bottom: the view's row 1
 * is the highest line. Columns 1 to 16 show hex bytes, column 17 is a gap, and columns 18 to 33
 * show the same bytes as characters. The tests cover labels, offsets, cell lookup, commit and
 * display rules, cursor moves, per-mode view records and text dump lines.
 */
#include "core/link/memory_map.h"

#include <gtest/gtest.h>

namespace zid {
namespace {

TEST(MemoryMap, CellsLabelsAndAddressesCountFromTheBottom) {
    // The deck has 1024 lines of 16 bytes and the head has 512, so labels run 000 to 3FF and 000
    // to 1FF.
    EXPECT_EQ(memoryLines(kMemoryDeck), 1024);
    EXPECT_EQ(memoryLines(kMemoryHead), 512);
    // Deck: row 1024 is line 000 (bytes 0..F), row 1 line 3FF (bytes 3FF0..3FFF).
    EXPECT_EQ(memoryLineLabel(1024, 1024), "   000_");
    EXPECT_EQ(memoryLineLabel(1024, 1), "   3FF_");
    EXPECT_EQ(memoryLineLabel(512, 1), "   1FF_");
    EXPECT_EQ(memoryColumnHeader(1), "__0");
    EXPECT_EQ(memoryColumnHeader(16), "__F");
    // Column 17 is the gap between the hex half and the character half, so it has no header.
    // Column 33 repeats column 16's header.
    EXPECT_EQ(memoryColumnHeader(17), "");
    EXPECT_EQ(memoryColumnHeader(33), "__F");
    EXPECT_EQ(memoryOffset(1024, 1024, 1), 0);
    // Row 1023 is one line above the bottom: (1024 - 1023) * 16 = 0x10.
    EXPECT_EQ(memoryOffset(1024, 1023, 1), 0x10);
    EXPECT_EQ(memoryOffset(1024, 1, 16), 0x3FFF);
    EXPECT_EQ(memoryOffset(1024, 1024, 18), 0);
    EXPECT_EQ(memoryOffset(1024, 1024, 33), 0x0F);
    // The gap column maps to no byte, so the offset is empty.
    EXPECT_FALSE(memoryOffset(1024, 1024, 17));
    EXPECT_EQ(memoryAddressText(1024, 1, 16), "3FFF");
    EXPECT_EQ(memoryAddressText(512, 511, 20), "0012");
    EXPECT_EQ(memoryAddressText(1024, 3, 17), "");
    EXPECT_EQ(memoryCellOf(1024, 0x3EE5, false), (std::pair{1024 - 0x3EE, 6}));
    EXPECT_EQ(memoryCellOf(1024, 0x3EE5, true), (std::pair{1024 - 0x3EE, 23}));
}

TEST(MemoryMap, CommitRules) {
    // Empty text commits as 0xFF. Otherwise one or two hex digits are taken, in either case.
    const std::pair<const char*, int> hex[] = {{"", 0xFF},   {"A", 0x0A}, {"a", 0x0A},
                                               {"7F", 0x7F}, {"0", 0x00}, {"fe", 0xFE}};
    for (const auto& [text, byte] : hex) EXPECT_EQ(commitMemoryHex(text), byte) << text;
    // Refused inputs: non-hex digits, three digits, a leading space and a sign.
    for (const char* refused : {"G", "1G", "123", " 1", "-1"})
        EXPECT_FALSE(commitMemoryHex(refused)) << refused;
    // Only the first character counts, and empty text commits 0.
    EXPECT_EQ(commitMemoryChar(u""), 0);
    EXPECT_EQ(commitMemoryChar(u"Qx"), 'Q');
    EXPECT_EQ(memoryHexText(0x0A), "0A");
    EXPECT_EQ(memoryCharText('Q'), "Q");
    // Both 0x00 and 0xFF print as a dot.
    EXPECT_EQ(memoryCharText(0x00), ".");
    EXPECT_EQ(memoryCharText(0xFF), ".");
}

TEST(MemoryMap, MovesBetweenLinesAndCells) {
    struct Move {
        int row, column, right[2], left[2];
    };
    // Moving past column 16 wraps to column 1 of the next line up, which has a smaller row number.
    // The character half wraps the same way, between 33 and 18. Nothing moves past the top or
    // bottom byte.
    const Move moves[] = {
        {1024, 16, {1023, 1}, {1024, 15}},  // byte 0x000F: right goes to 0x0010
        {1023, 1, {1023, 2}, {1024, 16}},   // byte 0x0010: left goes back to 0x000F
        {1024, 33, {1023, 18}, {1024, 32}}, {1023, 18, {1023, 19}, {1024, 33}},
        {1, 16, {1, 16}, {1, 15}},        // top line: no further right
        {1024, 1, {1024, 2}, {1024, 1}},  // bottom line: no further left
    };
    for (const Move& m : moves) {
        EXPECT_EQ(memoryMoveRight(1024, m.row, m.column), (std::pair{m.right[0], m.right[1]}))
            << m.row << "," << m.column;
        EXPECT_EQ(memoryMoveLeft(1024, m.row, m.column), (std::pair{m.left[0], m.left[1]}))
            << m.row << "," << m.column;
    }
    // The partner of a column is the same byte in the other half. The gap column's partner is
    // column 1.
    EXPECT_EQ(memoryPartnerColumn(1), 18);
    EXPECT_EQ(memoryPartnerColumn(33), 16);
    EXPECT_EQ(memoryPartnerColumn(17), 1);
}

TEST(MemoryMap, ViewRecordStartsAtTheBottomPerMode) {
    MemoryMapViews views;
    MemoryMapView& deck = views.view(kMemoryDeck);
    // A fresh view puts the cursor on the bottom line, with topLine 15 rows above it (1024 - 15 =
    // 1009).
    EXPECT_EQ(deck.topLine, 1009);
    EXPECT_EQ(deck.currentLine, 1024);
    EXPECT_EQ(deck.currentColumn, 1);
    deck.currentLine = 5;
    // The record is returned by reference and kept per mode, so the deck's edit does not touch the
    // head's view.
    EXPECT_EQ(views.view(kMemoryDeck).currentLine, 5);  // kept
    EXPECT_EQ(views.view(kMemoryHead).currentLine, 512);
    // The head view starts the same way: 512 - 15 = 497.
    EXPECT_EQ(views.view(kMemoryHead).topLine, 497);
}

TEST(MemoryMap, DumpLine) {
    const std::uint8_t bytes[] = {0x51, 0x30, 0x00, 0xFF, 0x7E};
    // A dump line is the start offset in four hex digits, then one three-character slot per byte,
    // then two spaces and the characters. The 11 slots for missing bytes are padded with spaces,
    // and 0x00 and 0xFF show as dots.
    EXPECT_EQ(memoryDumpLine(bytes, 0, 5),
              "0000  51 30 00 FF 7E" + std::string(11 * 3, ' ') + "  Q0..~");
    // From offset 3 only two of the five bytes remain, so 14 of the 16 asked-for slots are
    // padding.
    EXPECT_EQ(memoryDumpLine(bytes, 3, 16), "0003  FF 7E" + std::string(14 * 3, ' ') + "  .~");
}

}  // namespace
}  // namespace zid
