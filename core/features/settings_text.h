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
// field's character class and length, then the field's own commit. A value equal to the
// one the listing shows changes nothing, even on a line not in use.
SetOutcome applySetting(FeatureContext& context, const std::string& address,
                        const std::string& value);

// A value as the listing writes it: as it stands, or between double quotes when reading it
// back would otherwise lose something: blanks at either end, a double quote at the start, an
// end that looks like the listing's disabled mark, or a byte no terminal shows as it is
// (below 0x20, 0x7F and above). Inside the quotes a double quote is written twice, a
// backslash as \\, line feed, carriage return and tab as \n, \r, \t, other such bytes as
// \xHH; so nothing the listing prints moves the cursor or reaches the terminal raw.
std::string settingValueText(const std::string& value);

// A value as an assignment gives it: exactly as it stands, or, when it starts with a double
// quote, the quoted form read back with its escapes (a backslash before anything else stands
// for itself). nullopt when the quoted form is broken (no closing quote, or a single double
// quote inside).
std::optional<std::string> readSettingValue(const std::string& text);

// A setting whose value a change moved.
struct MovedSetting {
    std::string address;
    std::string before;
    std::string after;
};

// The settings whose value differs between two listings of one configuration, in listing
// order, leaving out the addresses in `asked`: what a change moved beside what was asked. A
// line listed on one side only (a group that came into use) is left out.
std::vector<MovedSetting> movedSettings(const std::vector<SettingLine>& before,
                                        const std::vector<SettingLine>& after,
                                        const std::vector<std::string>& asked);

// "ADDRESS = AFTER (was BEFORE)", the values written as the listing writes them.
std::string movedSettingText(const MovedSetting& moved);

// Whether going from `before` to `after` cuts stored names that a save keeps today (a text
// size made smaller or None); then what it cuts, in one sentence ("would cut 12 channel names
// and 1 group name when saved"), else nullopt.
std::optional<std::string> namesCutByChange(const RadioImage& before, const RadioImage& after);

// What the listing appends to a setting that is not in use.
inline constexpr const char* kDisabledMark = "(disabled)";

}  // namespace zid
