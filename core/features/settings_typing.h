#pragma once
// Typing a value from the terminal into an edit field, as the window's key filter would.
#include <optional>
#include <string>
#include <string_view>

#include "core/features/settings_provider.h"

namespace zid::settingstyping {

struct EditField {
    std::string address;
    int filter = 0;  // character class
    int limit = 0;   // text limit, 0 = none
};

// Whether the field asks for a number (digits, with or without a decimal point or letter).
bool asksNumber(int filter);

// The text the field holds after `value` is typed into it empty, key by key (with the
// filter's upper-case conversion), or why the field would not take it.
std::optional<std::string> typeInto(const EditField& field, const std::string& value,
                                    SetOutcome& refusal);

// Texts compared as the terminal takes them: case does not matter.
bool sameText(std::string_view a, std::string_view b);
// "on", "1", "yes" / "off", "0", "no", in any case.
std::optional<bool> parseOnOff(const std::string& value);
SetOutcome refused(std::string message);

// Applied or Adjusted, by comparing what the field shows after the commit with `given`.
SetOutcome stored(const std::string& address, const std::string& given, const std::string& shown);

}  // namespace zid::settingstyping
