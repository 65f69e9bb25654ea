#pragma once
// The memory map: raw bytes of the main image or the name memory as lines of 16, the
// texts of its cells, the commit rules of its editors, its moves and the view record
// that brings a reopened window back to the same place.
//
// Rows and columns are counted as the window shows them: row 1 is the top line (the
// highest offsets), column 0 the line label, 1..16 the hex cells, 17 a separator and
// 18..33 the character cells.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/radio_image.h"

namespace zid {

inline constexpr int kMemoryDeck = 0;
inline constexpr int kMemoryHead = 1;
inline constexpr int kMemoryBytesPerLine = 16;
inline constexpr int kMemoryColumns = 34;
inline constexpr int kMemorySeparator = 17;
inline constexpr int kMemoryFirstChar = 18;

int memoryLines(int mode);  // deck 1024, head 512

// The window edits a copy of the chosen memory (deck: main image, head: name memory) held
// in the transfer copy; only Close puts it back into the working copy.
std::span<std::uint8_t> loadMemoryMap(RadioImage& image, int mode);
void copyMemoryMapBack(RadioImage& image, int mode);

struct MemoryMapView {
    int lines = 0;
    int topLine = 0;
    int currentLine = 0;
    int currentColumn = 0;
    bool initialised = false;
};

// The view record of both modes, kept for the whole run.
class MemoryMapViews {
  public:
    // The record of a mode, set to the bottom line and byte 0 on its first use.
    MemoryMapView& view(int mode);

  private:
    std::array<MemoryMapView, 2> views_{};
};

// The byte offset a cell shows; nullopt for the label and separator columns.
std::optional<int> memoryOffset(int lines, int row, int column);
// The hex column (1..16) or character column (18..33) and the row of a byte.
std::pair<int, int> memoryCellOf(int lines, int offset, bool character);

std::string memoryLineLabel(int lines, int row);  // "   %.3X_" of lines - row
std::string memoryColumnHeader(int column);       // "__%X", empty for 0 and 17
std::string memoryHexText(std::uint8_t byte);     // "%.2X"
// The byte as a character; bytes that do not print show ".".
std::string memoryCharText(std::uint8_t byte);
// "%.4X" of the current cell's offset; empty on the separator.
std::string memoryAddressText(int lines, int row, int column);

// Hex commit: empty is FF, one digit d is 0d; anything but hex digits is refused.
std::optional<std::uint8_t> commitMemoryHex(std::string_view text);
// Character commit: the first character (Latin-1 code, 0 when empty).
std::uint8_t commitMemoryChar(std::u16string_view text);

// Moves: right from the last byte of a line goes to the first of the line above (the next
// 16 bytes), left from the first to the last of the line below; never past the top or
// bottom line. Returns the new row and column.
std::pair<int, int> memoryMoveRight(int lines, int row, int column);
std::pair<int, int> memoryMoveLeft(int lines, int row, int column);
// Ctrl+Tab: between a byte's hex and character cell; the separator goes to column 1.
int memoryPartnerColumn(int column);

// One line of a terminal dump: offset, 16 hex bytes, the characters.
std::string memoryDumpLine(std::span<const std::uint8_t> memory, std::size_t offset,
                           std::size_t count);

}  // namespace zid
