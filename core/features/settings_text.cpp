#include "features/settings_text.h"

#include <algorithm>

#include "features/key_settings.h"
#include "features/settings_groups.h"
#include "features/settings_rows.h"
#include "features/settings_typing.h"
#include "text/language.h"

namespace zid {

const std::vector<const SettingsProvider*>& settingsProviders() {
    static const std::vector<FeatureTableSettings> tables = [] {
        std::vector<FeatureTableSettings> out;
        for (const FeatureViewTable& view : featureViews()) out.emplace_back(view);
        return out;
    }();
    static const KeySettings keys;
    static const GroupSettings groups;
    static const std::vector<const SettingsProvider*> providers = [] {
        std::vector<const SettingsProvider*> out;
        for (const FeatureTableSettings& t : tables) out.push_back(&t);
        out.push_back(&keys);
        out.push_back(&groups);
        return out;
    }();
    return providers;
}

namespace {

std::vector<SettingLine> collect(const FeatureContext& context, bool everything) {
    std::vector<SettingLine> lines;
    for (const SettingsProvider* provider : settingsProviders())
        provider->appendLines(context, lines, everything);
    return lines;
}

}  // namespace

std::vector<SettingLine> listSettings(const FeatureContext& context) {
    return collect(context, false);
}

bool isSettingAddress(const FeatureContext& context, const std::string& address) {
    const auto lines = collect(context, true);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const SettingLine& l) { return l.address == address; });
}

SetOutcome applySetting(FeatureContext& context, const std::string& address,
                        const std::string& value) {
    const auto lines = collect(context, true);
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const SettingLine& l) { return l.address == address; });
    if (it == lines.end())
        return settingstyping::refused("no setting \"" + address +
                                       "\" (zid-cli settings lists them)");
    return it->provider->apply(context, *it, value);
}

}  // namespace zid
