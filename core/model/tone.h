#pragma once
// QT/DQT tone codes: the stored 16-bit word, its text forms and the 206-entry tone list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/numeric_text.h"

namespace zid {

inline constexpr std::uint16_t kToneOff = 0xFFFF;
inline constexpr int kToneListSize = 206;
inline constexpr int kToneOffText = 262;

// The canonical form of a typed tone ("D" and three octal digits and N/I, or "%.1f"
// within 67.0..254.1), or empty.
std::string normaliseTone(std::string_view text, char point);
inline std::string normaliseTone(std::string_view text) {
    return normaliseTone(text, localeDecimalPoint());
}

// offText is the language's text for "no tone".
std::uint16_t toneTextToCode(std::string_view text, std::string_view offText, char point);
inline std::uint16_t toneTextToCode(std::string_view text, std::string_view offText) {
    return toneTextToCode(text, offText, localeDecimalPoint());
}
std::string toneCodeToText(std::uint16_t code, std::string_view offText, char point);
inline std::string toneCodeToText(std::uint16_t code, std::string_view offText) {
    return toneCodeToText(code, offText, localeDecimalPoint());
}

// Text of tone list position 0..205 (position 0 is offText); empty outside the list.
std::string toneListText(int position, std::string_view offText, char point);
inline std::string toneListText(int position, std::string_view offText) {
    return toneListText(position, offText, localeDecimalPoint());
}

// The texts of the whole tone list, in list order, as the tone combos offer them.
std::vector<std::string> toneListTexts(std::string_view offText);

}  // namespace zid
