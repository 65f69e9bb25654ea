#pragma once
// The settings the terminal lists and assigns come from providers: the page table of each
// feature view, the keys of the control heads and the group edit fields. Listing and
// assigning walk the providers in order, so a new editor adds a provider, not a case.
#include <string>
#include <vector>

#include "core/channels/group_fields.h"
#include "core/features/form.h"

namespace zid {

class SettingsProvider;

struct SettingLine {
    std::string address;  // "Optional Features: Squelch Level", "Group 3: Group Name"
    std::string value;    // as the window shows it
    bool enabled;
    const FeatureRow* row;  // a page-table row, or null for a key or a group field
    int head = -1;          // Key Assignment: the head, and the key index (-1 = the knob)
    int key = -1;
    int group = -1;  // Group edit: the group and its field (GroupField)
    GroupField groupField = GroupField::Name;
    int page = -1;  // a grid cell of a page table: the page, row and column
    int gridRow = -1;
    int gridColumn = -1;
    const SettingsProvider* provider = nullptr;  // the provider that listed the line
};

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

class SettingsProvider {
  public:
    virtual ~SettingsProvider() = default;
    // Appends this provider's lines, each with `provider` set to this. With `everything`
    // also the lines of what is not in use (disabled), so that an assignment to one is
    // refused with its reason instead of as an unknown address.
    virtual void appendLines(const FeatureContext& context, std::vector<SettingLine>& lines,
                             bool everything) const = 0;
    // Applies a value to one of this provider's lines as the window would take it.
    virtual SetOutcome apply(FeatureContext& context, const SettingLine& line,
                             const std::string& value) const = 0;
};

// Every provider in listing order: the feature views in menu order, Key Assignment, then
// the groups.
const std::vector<const SettingsProvider*>& settingsProviders();

}  // namespace zid
