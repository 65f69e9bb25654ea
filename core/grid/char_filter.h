#pragma once
// The character filters of the edit controls: which typed characters a field accepts,
// and the character that is inserted for them.
#include <optional>
#include <string>
#include <string_view>

namespace zid {

namespace filter {
inline constexpr int kNothing = 0, kAll = 1, kDigits = 2, kDecimal = 3, kDtmf = 5, kHex = 6,
                     kAlnum = 7, kName = 10;
inline constexpr int kDigitsDash = 20, kDigitsOrA = 21, kDigitsOrC = 30, kDigitsOrCO = 31;
}  // namespace filter

// The field's text and what of it is selected, when a character is typed.
struct EditState {
    std::string_view text;
    int selectionStart = 0;
    int selectionLength = 0;
    bool wholeSelected() const {
        return selectionStart == 0 && selectionLength == static_cast<int>(text.size());
    }
};

// The character to insert for `typed`, or nothing when the filter refuses it. `point` is
// the decimal point that a type-3 field inserts for either "." or ",".
std::optional<char> filterCharacter(int type, char typed, const EditState& state, char point);

// How a message names the refused character that starts at text[at]: in double quotes, a
// whole UTF-8 character however many bytes it takes ("\"É\"", never one broken byte of it);
// a byte that is no printable character on its own as "byte 0x07".
std::string refusedCharacterText(std::string_view text, std::size_t at);

}  // namespace zid
