#pragma once
// The settings of one feature view: a line per row of its page table.
#include "core/features/settings_provider.h"

namespace zid {

class FeatureTableSettings : public SettingsProvider {
  public:
    explicit FeatureTableSettings(const FeatureViewTable& view) : view_(view) {}
    void appendLines(const FeatureContext& context, std::vector<SettingLine>& lines,
                     bool everything) const override;
    SetOutcome apply(FeatureContext& context, const SettingLine& line,
                     const std::string& value) const override;

  private:
    const FeatureViewTable& view_;
};

}  // namespace zid
