#pragma once
// The group edit fields as settings lines: one set of lines per group in use.
#include "core/features/settings_provider.h"

namespace zid {

// With `everything`, the groups not in use are listed too (disabled), so that an assignment
// to one is refused with its reason.
class GroupSettings : public SettingsProvider {
  public:
    void appendLines(const FeatureContext& context, std::vector<SettingLine>& lines,
                     bool everything) const override;
    SetOutcome apply(FeatureContext& context, const SettingLine& line,
                     const std::string& value) const override;
};

}  // namespace zid
