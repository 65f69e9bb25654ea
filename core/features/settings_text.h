#pragma once
// Every feature setting as "address = value" text, for the terminal: the same tables and
// rules as the windows.
#include <optional>
#include <string>
#include <vector>

#include "features/form.h"

namespace zid {

struct SettingLine {
    std::string address;  // "Optional Features: Squelch Level"
    std::string value;    // as the window shows it
    bool enabled;
    const FeatureRow* row;  // a page-table row, or null for a key of Key Assignment
    int head = -1;          // Key Assignment: the head, and the key index (-1 = the knob)
    int key = -1;
};

std::vector<SettingLine> listSettings(const FeatureContext& context);

// Applies "value" to the setting at address; the reason when it is refused.
std::optional<std::string> applySetting(FeatureContext& context, const std::string& address,
                                        const std::string& value);

}  // namespace zid
