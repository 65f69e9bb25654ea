/*
 * Fills the printf-style conversions of a language text from a typed argument list and copies
 * every other byte. readConversion parses one conversion with bounded flags, width and precision;
 * formatText and textConversions both scan with it, so they agree on what counts as a conversion.
 * formatOne builds the spec handed to snprintf from the parsed pieces and the argument's own type,
 * not from the pattern text.
 */
#include "core/text/text_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zid {

namespace {

struct Conversion {
    std::size_t length = 0;  // bytes of the pattern it takes, from its '%'
    std::string flags;       // "-+ 0#" in the order written
    // Width and precision are -1 when not written and never exceed two digits.
    int width = -1;
    int precision = -1;
    char type = 0;           // s d i u x X f c, or '%'
};

// Reads a conversion at pattern[at] == '%'; length 0 when none stands there.
Conversion readConversion(std::string_view pattern, std::size_t at) {
    Conversion c;
    std::size_t i = at + 1;
    if (i < pattern.size() && pattern[i] == '%') {
        c.type = '%';
        c.length = 2;
        return c;
    }
    // The '\0' test is needed because strchr matches the terminator of its set. A sixth flag ends
    // the loop, and since it is neither a digit nor a type letter the conversion is refused.
    while (i < pattern.size() && std::strchr("-+ 0#", pattern[i]) && pattern[i] != '\0' &&
           c.flags.size() < 5)
        c.flags += pattern[i++];
    auto number = [&](int& out) {
        int digits = 0;
        out = 0;
        // Example: "%123d" reads width 12, then '3' is no type letter, so the pattern keeps it
        // literally.
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && digits < 2) {
            out = out * 10 + (pattern[i++] - '0');
            ++digits;
        }
        return digits > 0;
    };
    if (!number(c.width)) c.width = -1;
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        if (!number(c.precision)) c.precision = 0;
    }
    if (i < pattern.size() && pattern[i] != '\0' && std::strchr("sdiuxXfc", pattern[i])) {
        c.type = pattern[i++];
        c.length = i - at;
    }
    return c;
}

std::string pad(std::string text, const Conversion& c) {
    if (c.width < 0 || text.size() >= static_cast<std::size_t>(c.width)) return text;
    const std::string fill(static_cast<std::size_t>(c.width) - text.size(), ' ');
    return c.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

std::string formatOne(const Conversion& c, const TextArg& arg) {
    if (c.type == 's') {
        if (const auto* s = std::get_if<std::string>(&arg)) {
            std::string text = *s;
            if (c.precision >= 0 && text.size() > static_cast<std::size_t>(c.precision))
                text.resize(static_cast<std::size_t>(c.precision));
            return pad(std::move(text), c);
        }
    }
    // A text given to a numeric conversion is padded as it is, with its precision ignored.
    if (const auto* s = std::get_if<std::string>(&arg)) return pad(*s, c);
    // The spec is rebuilt from checked pieces, so snprintf sees only what it expects.
    std::string spec = "%" + c.flags;
    if (c.width >= 0) spec += std::to_string(c.width);
    if (c.precision >= 0) spec += "." + std::to_string(c.precision);
    char buffer[128];
    const bool floating = c.type == 'f';
    // A long long given to %f becomes a double; a double given to %d is cut toward zero.
    const double d = std::holds_alternative<double>(arg)
                         ? std::get<double>(arg)
                         : static_cast<double>(std::get<long long>(arg));
    const long long n = std::holds_alternative<long long>(arg)
                            ? std::get<long long>(arg)
                            : static_cast<long long>(std::get<double>(arg));
    int written = 0;
    if (floating) {
        spec += "f";
        written = std::snprintf(buffer, sizeof buffer, spec.c_str(), d);
    } else if (c.type == 's') {
        spec += "lld";
        written = std::snprintf(buffer, sizeof buffer, spec.c_str(), n);
    } else if (c.type == 'c') {
        return pad(std::string(1, static_cast<char>(n)), c);
    } else {
        spec += "ll";
        spec += c.type == 'i' ? 'd' : c.type;
        written = std::snprintf(buffer, sizeof buffer, spec.c_str(), n);
    }
    if (written < 0) return {};
    // snprintf returns the untruncated length, so the result is capped at the buffer less its
    // terminator, 127 bytes. Example: "%5.1f" with 3.14159 gives "  3.1".
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
}

}  // namespace

std::string formatText(std::string_view pattern, const std::vector<TextArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%') {
            out += pattern[i++];
            continue;
        }
        const Conversion c = readConversion(pattern, i);
        // A refused conversion, or one with no argument left, emits only its '%' and scanning
        // resumes at the next byte, so the rest appears as written; arguments left over are
        // ignored.
        if (c.length == 0 || (c.type != '%' && next >= args.size())) {
            out += pattern[i++];
            continue;
        }
        out += c.type == '%' ? std::string("%") : formatOne(c, args[next++]);
        i += c.length;
    }
    return out;
}

std::vector<std::string> textConversions(std::string_view pattern) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        const Conversion c = readConversion(pattern, i);
        if (c.length == 0) continue;
        // "%%" is stepped over but not listed, as it takes no argument.
        if (c.type != '%') found.emplace_back(pattern.substr(i, c.length));
        i += c.length - 1;
    }
    return found;
}

}  // namespace zid
