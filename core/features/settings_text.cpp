#include "core/features/settings_text.h"

#include <algorithm>

#include "core/features/key_settings.h"
#include "core/features/settings_groups.h"
#include "core/features/settings_rows.h"
#include "core/features/settings_typing.h"
#include "core/text/language.h"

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

std::string settingValueText(const std::string& value) {
    const std::string_view mark(kDisabledMark);
    const bool quoted =
        !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '"' ||
                           std::string_view(value).ends_with(mark));
    if (!quoted) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::optional<std::string> readSettingValue(const std::string& text) {
    if (text.empty() || text.front() != '"') return text;
    if (text.size() < 2 || text.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '"') {
            if (i + 2 >= text.size() || text[i + 1] != '"') return std::nullopt;
            ++i;
        }
        out += text[i];
    }
    return out;
}

}  // namespace zid
