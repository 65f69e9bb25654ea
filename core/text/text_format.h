#pragma once
// Filling in the conversions of a language text ("%s", "%d", "% 3i", "%.1f") without the C
// library's printf: a translated text is data, and a conversion it gets wrong must not read
// an argument that is not there.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zid {

using TextArg = std::variant<long long, double, std::string>;

// The pattern with its conversions replaced by args in order. "%%" gives "%". A conversion
// with no argument left, or one that is not a conversion, stays as written; a number given
// to %s is written in decimal and a text given to %d as it is.
std::string formatText(std::string_view pattern, const std::vector<TextArg>& args);

// The conversions of a pattern in order, as written ("%s", "% 3i", "%.1f"): what a
// translation must keep.
std::vector<std::string> textConversions(std::string_view pattern);

}  // namespace zid
