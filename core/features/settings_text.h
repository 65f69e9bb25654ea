#pragma once
// Every feature setting as "address = value" text, for the terminal: the same tables and
// rules as the windows. Addresses are made from the built-in English texts, so that a
// translated language file never changes a script; values read as the windows show them.
#include <optional>
#include <string>
#include <vector>

#include "core/features/settings_provider.h"

namespace zid {

// Every setting: the feature pages, the keys of each fitted head, and the group edit
// fields of each group in use.
std::vector<SettingLine> listSettings(const FeatureContext& context);

// Whether address names a setting of this configuration, in use or not.
bool isSettingAddress(const FeatureContext& context, const std::string& address);

// Applies "value" to the setting at address as typing it into the window would: the
// field's character class and length, then the field's own commit.
SetOutcome applySetting(FeatureContext& context, const std::string& address,
                        const std::string& value);

// A value as the listing writes it: as it stands, or between double quotes when reading it
// back would otherwise lose something: blanks at either end, a double quote at the start, or
// an end that looks like the listing's disabled mark. Inside the quotes a double quote is
// written twice.
std::string settingValueText(const std::string& value);

// A value as an assignment gives it: exactly as it stands, or, when it starts with a double
// quote, the quoted form read back. nullopt when the quoted form is broken (no closing quote,
// or a single double quote inside).
std::optional<std::string> readSettingValue(const std::string& text);

// What the listing appends to a setting that is not in use.
inline constexpr const char* kDisabledMark = "(disabled)";

}  // namespace zid
