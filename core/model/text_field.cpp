/*
 * Converts between a fixed-size byte field and its text: reading stops at the first 0xFF and trims
 * trailing blanks, while writing pads with blanks or, for blank text, fills with 0xFF.
 */
#include "core/model/text_field.h"

#include <algorithm>

namespace zid {

std::string readTextField(std::span<const std::uint8_t> field, std::size_t shown) {
    std::string text;
    for (std::uint8_t b : field) {
        if (b == 0xFF) break;
        text += static_cast<char>(b);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.substr(0, shown);
}

void writeTextField(std::span<std::uint8_t> field, std::string_view text) {
    // all_of also holds for empty text, so empty text counts as blank.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    if (blank) {
        std::fill(field.begin(), field.end(), 0xFF);
        return;
    }
    std::fill(field.begin(), field.end(), ' ');
    std::copy_n(text.begin(), std::min(text.size(), field.size()), field.begin());
}

}  // namespace zid
