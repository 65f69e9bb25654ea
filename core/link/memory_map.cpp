/*
 * Maps raw image bytes onto a hex-editor grid whose bottom row holds offset 0 and whose row 1
 * holds the highest offsets. loadMemoryMap copies the chosen working memory into the front of the
 * transfer copy, the window edits that span, and copyMemoryMapBack writes it back. The other
 * functions convert between cells and offsets, format cell and dump texts, parse committed values
 * and move the cursor.
 */
#include "core/link/memory_map.h"

#include <algorithm>
#include <cstdio>

#include "core/model/image_layout.h"

namespace zid {

int memoryLines(int mode) {
    const std::size_t size = mode == kMemoryHead ? layout::kNameSize : layout::kMainSize;
    // Lines are the memory size divided by 16 bytes per line.
    return static_cast<int>(size) / kMemoryBytesPerLine;
}

MemoryMapView& MemoryMapViews::view(int mode) {
    // Slot 1 is the head; any other mode uses slot 0, the deck.
    MemoryMapView& v = views_[mode == kMemoryHead ? 1 : 0];
    if (!v.initialised) {
        v.lines = memoryLines(mode);
        // Opens 15 lines above the bottom with the cursor on the bottom line's first hex cell,
        // byte 0: for 1024 lines, top 1009 and current 1024.
        v.topLine = v.lines - 15;
        v.currentLine = v.lines;
        v.currentColumn = 1;
        v.initialised = true;
    }
    return v;
}

std::optional<int> memoryOffset(int lines, int row, int column) {
    if (row < 1 || row > lines) return std::nullopt;
    // With 1024 lines, row 1024 column 1 is offset 0, and row 1 column 18 is 1023 × 16 = 16368.
    const int base = (lines - row) * kMemoryBytesPerLine;
    if (column >= 1 && column <= 16) return base + column - 1;
    if (column >= kMemoryFirstChar && column < kMemoryColumns)
        return base + column - kMemoryFirstChar;
    return std::nullopt;
}

std::pair<int, int> memoryCellOf(int lines, int offset, bool character) {
    // The inverse of memoryOffset: offset 16368 as a character gives row 1024 − 1023 = 1 and
    // column 0 + 18 = 18.
    const int row = lines - offset / kMemoryBytesPerLine;
    const int column = offset % kMemoryBytesPerLine + (character ? kMemoryFirstChar : 1);
    return {row, column};
}

namespace {
std::span<std::uint8_t> workingMemory(RadioImage& image, int mode) {
    return mode == kMemoryHead ? std::span<std::uint8_t>(image.working().names)
                               : std::span<std::uint8_t>(image.working().main);
}
std::span<std::uint8_t> displayBuffer(RadioImage& image, int mode) {
    // The edit buffer is the first N bytes of the transfer main, N being the chosen memory's size,
    // so the transfer main must be at least that large.
    return std::span<std::uint8_t>(image.transfer().main).first(workingMemory(image, mode).size());
}
}  // namespace

std::span<std::uint8_t> loadMemoryMap(RadioImage& image, int mode) {
    const auto source = workingMemory(image, mode);
    const auto buffer = displayBuffer(image, mode);
    std::copy(source.begin(), source.end(), buffer.begin());
    return buffer;
}

void copyMemoryMapBack(RadioImage& image, int mode) {
    const auto buffer = displayBuffer(image, mode);
    // Every byte of the buffer is copied back, edited or not.
    std::copy(buffer.begin(), buffer.end(), workingMemory(image, mode).begin());
}

namespace {
std::string format(const char* pattern, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}
}  // namespace

std::string memoryLineLabel(int lines, int row) {
    // The label is the line number lines − row, not the offset: row 1 of 1024 lines shows "
    // 3FF_".
    return format("   %.3X_", lines - row);
}

std::string memoryColumnHeader(int column) {
    if (column >= 1 && column <= 16) return format("__%X", column - 1);
    if (column >= kMemoryFirstChar && column < kMemoryColumns)
        return format("__%X", column - kMemoryFirstChar);
    return {};
}

std::string memoryHexText(std::uint8_t byte) {
    return format("%.2X", byte);
}

std::string memoryCharText(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7F ? std::string(1, static_cast<char>(byte)) : ".";
}

std::string memoryAddressText(int lines, int row, int column) {
    const auto offset = memoryOffset(lines, row, column);
    return offset ? format("%.4X", *offset) : std::string();
}

std::optional<std::uint8_t> commitMemoryHex(std::string_view text) {
    if (text.size() > 2) return std::nullopt;
    // Empty commits 0xFF, "a" gives 0x0A, "1G" is refused, and more than two characters are
    // refused before parsing.
    if (text.empty()) return 0xFF;
    int value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

std::uint8_t commitMemoryChar(std::u16string_view text) {
    if (text.empty()) return 0;
    // Keeps the low 8 bits of the first UTF-16 unit, so U+0141 commits 0x41.
    return static_cast<std::uint8_t>(text.front() & 0xFF);
}

std::pair<int, int> memoryMoveRight(int, int row, int column) {
    // From the last hex cell (16) or the last character cell (33), the cursor goes up one row to
    // the first cell of the same kind: 16 − 15 = 1 and 33 − 15 = 18; on row 1 it stays.
    if (column == 16 || column == kMemoryColumns - 1) {
        if (row <= 1) return {row, column};
        return {row - 1, column - 15};
    }
    // Columns past the last character cell stay put; the separator steps right to 18.
    if (column >= kMemoryColumns - 1) return {row, column};
    return {row, column + 1};
}

std::pair<int, int> memoryMoveLeft(int lines, int row, int column) {
    // The mirror of the right move: 1 goes to 16 and 18 to 33 one row down, staying on the bottom
    // row; the separator steps left to 16.
    if (column == 1 || column == kMemoryFirstChar) {
        if (row >= lines) return {row, column};
        return {row + 1, column + 15};
    }
    if (column <= 0) return {row, column};
    return {row, column - 1};
}

int memoryPartnerColumn(int column) {
    // A hex cell and its character cell are 17 apart, e.g. 5 and 22; the label and separator go to
    // column 1.
    if (column >= 1 && column <= 16) return column + 17;
    if (column >= kMemoryFirstChar && column < kMemoryColumns) return column - 17;
    return 1;
}

std::string memoryDumpLine(std::span<const std::uint8_t> memory, std::size_t offset,
                           std::size_t count) {
    // The offset comes first in at least four hex digits; slots past count or the memory's end are
    // padded to three spaces so the character text lines up.
    std::string line = format("%.4X ", static_cast<int>(offset));
    std::string chars;
    for (std::size_t i = 0; i < kMemoryBytesPerLine; ++i) {
        if (i < count && offset + i < memory.size()) {
            line += " " + memoryHexText(memory[offset + i]);
            chars += memoryCharText(memory[offset + i]);
        } else {
            line += "   ";
        }
    }
    return line + "  " + chars;
}

}  // namespace zid
