/*
 * Parses per-radio option values: applyPerRadio splits an optional "N:" prefix, picks every spec
 * or spec N alone, and hands the rest to a setter; parseNumber is the digit check used both for
 * that prefix and for numeric values.
 */
#include "sim/per_radio.h"

#include <algorithm>
#include <cctype>

namespace zid::sim {

std::string parseNumber(const std::string& text, long low, long high, long& target) {
    // Digits only and at most nine, so stol cannot overflow a long; signs, spaces and empty text
    // fail.
    const bool digits =
        !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
    if (!digits || std::stol(text) < low || std::stol(text) > high)
        return "\"" + text + "\" is not a number from " + std::to_string(low) + " to " +
               std::to_string(high);
    target = std::stol(text);
    return {};
}

std::string applyPerRadio(const std::string& option, const std::vector<std::string>& values,
                          std::vector<RadioSpec>& specs,
                          const std::function<std::string(RadioSpec&, const std::string&)>& set) {
    for (const std::string& given : values) {
        std::string value = given;
        std::size_t first = 0, last = specs.size();
        const auto colon = given.find(':');
        long radio = 0;
        // A prefix that is not a number from 1 up stays part of the value: "x:5", "0:5" and ":5"
        // each go whole to every radio.
        if (colon != std::string::npos && colon > 0 &&
            parseNumber(given.substr(0, colon), 1, 1000000, radio).empty()) {
            // Radio 3 of two is an error; radio 2 of two sets index 1 alone.
            if (radio > static_cast<long>(specs.size()))
                return option + " " + given + ": there are only " + std::to_string(specs.size()) +
                       " radios";
            first = static_cast<std::size_t>(radio - 1);
            last = first + 1;
            value = given.substr(colon + 1);
        }
        for (std::size_t i = first; i < last; ++i)
            if (std::string problem = set(specs[i], value); !problem.empty())
                return option + " " + given + ": " + problem;
    }
    return {};
}

}  // namespace zid::sim
