#pragma once
// Numbers as the user types and sees them: the decimal point of the current numeric
// locale, and the lenient prefix parsing the radio program has always used.
#include <string>
#include <string_view>

namespace zid {

// The decimal-point character of the current C numeric locale.
char localeDecimalPoint();

// Reads the longest leading number of text (leading blanks, sign, digits, one decimal
// point given by `point`, exponent), as the C library's text-to-double conversion does;
// a text without a leading number reads as 0.
double parseNumber(std::string_view text, char point);
inline double parseNumber(std::string_view text) {
    return parseNumber(text, localeDecimalPoint());
}

// Integer reading in the same lenient way ("12ab" -> 12, "x" -> 0); out-of-range values saturate.
long parseInteger(std::string_view text);

// printf("%*.*f") with the given decimal point.
std::string formatFixed(double value, int decimals, int width, char point);

// Replaces every '.' of text by point.
std::string withDecimalPoint(std::string_view text, char point);

}  // namespace zid
