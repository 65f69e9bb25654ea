/*
 * Decides, for each numbered filter type, whether a typed character may enter an edit field and
 * which character goes in (often upper-cased), and names a refused character for messages.
 * filterCharacter looks at the field's text and selection only for the decimal type and the
 * digits-or-letter types; an unknown type refuses every character. refusedCharacterText reads at
 * most one UTF-8 sequence starting at the given byte.
 */
#include "core/grid/char_filter.h"

#include <cctype>
#include <string>

namespace zid {

namespace {

char upper(char c) {
    // Goes through unsigned char because passing a negative char to std::toupper is undefined.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Types 21, 30 and 31: digits, or one letter standing alone in the field.
std::optional<char> digitsOrLetter(char typed, const EditState& s, std::string_view letters) {
    const char u = upper(typed);
    // The field holds a letter if any of the allowed letters appears anywhere in its text.
    const bool holdsLetter = s.text.find_first_of(letters) != std::string_view::npos;
    if (digit(typed)) {
        // A digit may not join a field that holds the letter unless the whole text is selected and
        // so replaced.
        if (holdsLetter && !s.wholeSelected()) return std::nullopt;
        return typed;
    }
    // A letter goes only into an empty or fully selected field: with type 31 and "12" unselected,
    // 'c' is refused; in an empty field it inserts 'C'.
    if (letters.find(u) != std::string_view::npos && (s.text.empty() || s.wholeSelected()))
        return u;
    return std::nullopt;
}

}  // namespace

std::optional<char> filterCharacter(int type, char c, const EditState& s, char point) {
    // Types that return u insert the upper-case form; the others insert c as typed.
    const char u = upper(c);
    switch (type) {
        case filter::kNothing:
            return std::nullopt;
        case filter::kAll:
            // Any character the radio stores in one byte: a typed character outside printable
            // ASCII would go in as several bytes of UTF-8.
            return c >= 0x20 && c < 0x7F ? std::optional<char>(c) : std::nullopt;
        case filter::kDigits:
            return digit(c) ? std::optional<char>(c) : std::nullopt;
        case filter::kDecimal: {
            if (digit(c)) return c;
            if (c != '.' && c != ',') return std::nullopt;
            // A second point is refused unless the existing one lies inside the selection the
            // insert replaces: for "1.5" with selection start 1 and length 1, at = 1 falls in [1,
            // 2), so it is accepted.
            const std::size_t existing = s.text.find(point);
            if (existing == std::string_view::npos) return point;
            const auto at = static_cast<int>(existing);
            if (at >= s.selectionStart && at < s.selectionStart + s.selectionLength) return point;
            return std::nullopt;
        }
        case filter::kDtmf:
            if (digit(c) || c == '*' || c == '#' || (u >= 'A' && u <= 'D')) return u;
            return std::nullopt;
        case filter::kHex:
            if (digit(c) || (u >= 'A' && u <= 'F')) return u;
            return std::nullopt;
        case filter::kAlnum:
            // Accepted letters keep their case here, unlike the hex and name filters.
            return std::isalnum(static_cast<unsigned char>(c)) ? std::optional<char>(c)
                                                               : std::nullopt;
        case filter::kName:
            if (digit(c) || (u >= 'A' && u <= 'Z') || c == ' ' || c == '@' ||
                std::string_view("#$%()*+,-./=\\_|").find(c) != std::string_view::npos)
                return u;
            return std::nullopt;
        case filter::kDigitsDash:
            return ((c >= '0' && c <= '5') || c == '-') ? std::optional<char>(c) : std::nullopt;
        case filter::kDigitsOrA:
            return digitsOrLetter(c, s, "A");
        case filter::kDigitsOrC:
            return digitsOrLetter(c, s, "C");
        case filter::kDigitsOrCO:
            return digitsOrLetter(c, s, "CO");
        default:
            return std::nullopt;
    }
}

std::string refusedCharacterText(std::string_view text, std::size_t at) {
    // The lead byte's value alone sets the expected length: printable ASCII 1, C2–DF 2, E0–EF 3,
    // F0–F4 4; control, continuation and other bytes give 0.
    const auto lead = static_cast<unsigned char>(text.at(at));
    std::size_t length = 0;
    if (lead >= 0x20 && lead < 0x7F)
        length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // The sequence counts as whole only if it fits in the text and each following byte has the
    // 10xxxxxx continuation form.
    bool whole = length > 0 && at + length <= text.size();
    for (std::size_t i = 1; whole && i < length; ++i)
        whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
    if (whole) return "\"" + std::string(text.substr(at, length)) + "\"";
    static const char digits[] = "0123456789ABCDEF";
    // Otherwise the lead byte alone is shown in two hex digits, e.g. a lone 0xC3 at the end of the
    // text gives "byte 0xC3".
    return std::string("byte 0x") + digits[lead >> 4] + digits[lead & 0x0F];
}

}  // namespace zid
