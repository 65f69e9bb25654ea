#pragma once
// The group edit fields as settings lines: one set of lines per group in use.
#include <optional>
#include <string>
#include <vector>

#include "features/settings_text.h"

namespace zid {

// Appends the lines of every group in use; with `unusedToo` also those of the groups not
// in use (disabled), so that an assignment to one can be refused with its reason.
void appendGroupSettings(const FeatureContext& context, std::vector<SettingLine>& lines,
                         bool unusedToo);
SetOutcome applyGroupSetting(FeatureContext& context, const SettingLine& line,
                             const std::string& value);

// "on", "1", "yes" / "off", "0", "no", in any case.
std::optional<bool> parseOnOff(const std::string& value);

}  // namespace zid
