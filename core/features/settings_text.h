#pragma once
// Every feature setting as "address = value" text, for the terminal: the same tables and
// rules as the windows. Addresses are made from the built-in English texts, so that a
// translated language file never changes a script; values read as the windows show them.
#include <optional>
#include <string>
#include <vector>

#include "features/form.h"

namespace zid {

struct SettingLine {
    std::string address;  // "Optional Features: Squelch Level", "Group 3: Group Name"
    std::string value;    // as the window shows it
    bool enabled;
    const FeatureRow* row;  // a page-table row, or null for a key or a group field
    int head = -1;          // Key Assignment: the head, and the key index (-1 = the knob)
    int key = -1;
    int group = -1;  // Group edit: the group and its field (groupfield::)
    int groupField = -1;
};

// Every setting: the feature pages, the keys of each fitted head, and the group edit
// fields of each group in use.
std::vector<SettingLine> listSettings(const FeatureContext& context);

enum class SetStatus {
    Applied,    // stored as given
    Adjusted,   // stored, but the field shows something else (a clamped number, upper case)
    Refused,    // a value the window would not accept; nothing stored
    NotANumber  // a number field given something that is not a number; nothing stored
};

struct SetOutcome {
    SetStatus status = SetStatus::Applied;
    std::string message;  // the reason, or what was stored; names the address
};

// Applies "value" to the setting at address as typing it into the window would: the
// field's character class and length, then the field's own commit.
SetOutcome applySetting(FeatureContext& context, const std::string& address,
                        const std::string& value);

}  // namespace zid
