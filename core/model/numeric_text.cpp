/*
 * Reads and writes numbers in text with a chosen decimal point. parseNumber copies the leading
 * number into a normalized string with '.' as the point and hands it to std::from_chars, which
 * does not depend on the locale. parseInteger adds up the digits itself and saturates on overflow.
 * formatFixed and withDecimalPoint go the other way, turning '.' into the given point.
 */
#include "core/model/numeric_text.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>

namespace zid {

// Only the first character of the locale's decimal_point string is used; a missing or empty one
// falls back to '.'.
char localeDecimalPoint() {
    const std::lconv* conv = std::localeconv();
    if (conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] == '\0')
        return '.';
    return conv->decimal_point[0];
}

double parseNumber(std::string_view text, char point) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // normal collects the accepted characters with '.' as the point, so "  12,5e3x" with point ','
    // becomes "12.5e3" and reads as 12500.
    std::string normal;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        normal += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == point) {
        ++i;
        normal += '.';
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            normal += text[i++];
            digits = true;
        }
    }
    // A sign or point with no digit at all, such as "-." or "x", reads as 0.
    if (!digits) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            exponent += text[j++];
        // An exponent marker without digits is left out, so "1e+" reads as 1.
        if (j > firstDigit) normal += exponent;
    }
    const char* begin = normal.data();
    // std::from_chars accepts a leading '-' but not '+', so the plus is stepped over here.
    if (*begin == '+') ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, normal.data() + normal.size(), value);
    // On a range error from std::from_chars, the sign of the normalized text picks the infinity
    // that is returned.
    if (result.ec == std::errc::result_out_of_range) {
        return (normal[0] == '-') ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

long parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        const int digit = text[i++] - '0';
        // This is checked before multiplying, because value * 10 + digit exceeds LONG_MAX exactly
        // when value > (LONG_MAX - digit) / 10. A negative number then saturates at LONG_MIN and a
        // positive one at LONG_MAX.
        if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::string formatFixed(double value, int decimals, int width, char point) {
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // If std::to_chars fails, the text is "0" whatever decimals asks for.
    std::string text =
        (result.ec == std::errc()) ? std::string(buffer, result.ptr) : std::string("0");
    for (char& c : text)
        if (c == '.') c = point;
    // Width only pads with blanks on the left and never cuts a longer text: formatFixed(3.14159,
    // 2, 6, ',') gives "  3,14".
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string withDecimalPoint(std::string_view text, char point) {
    std::string out(text);
    for (char& c : out)
        if (c == '.') c = point;
    return out;
}

}  // namespace zid
