#pragma once
// Free-text fields of the image (power-on text, OST names, the embedded message): 0xFF ends
// the text, and a field with nothing but blanks in it is stored as all 0xFF.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zid {

// The text up to the first 0xFF, trailing blanks dropped, at most `shown` characters.
std::string readTextField(std::span<const std::uint8_t> field, std::size_t shown);
// Empty or all blanks: every byte 0xFF; else the text blank-padded (cut) to the field.
void writeTextField(std::span<std::uint8_t> field, std::string_view text);

}  // namespace zid
