#pragma once
// Key Assignment as settings: a line per key of each fitted head, and one for its knob.
#include "core/features/settings_provider.h"

namespace zid {

class KeySettings : public SettingsProvider {
  public:
    void appendLines(const FeatureContext& context, std::vector<SettingLine>& lines,
                     bool everything) const override;
    SetOutcome apply(FeatureContext& context, const SettingLine& line,
                     const std::string& value) const override;
};

}  // namespace zid
