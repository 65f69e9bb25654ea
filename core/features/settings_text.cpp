/*
 * Gathers the lines of every provider, in provider order, and offers the terminal's operations on
 * them. Listing shows lines in use only. Lookup and assignment collect with `everything`, so a
 * disabled line is refused with a reason instead of being unknown. Two listings can be compared to
 * report settings that moved as a side effect. Changes in names cut on save are counted. Values
 * are quoted for display and read back from quoted text.
 */
#include "core/features/settings_text.h"

#include <algorithm>
#include <map>

#include "core/features/configuration.h"
#include "core/features/key_settings.h"
#include "core/features/settings_groups.h"
#include "core/features/settings_rows.h"
#include "core/features/settings_typing.h"
#include "core/text/language.h"

namespace zid {

const std::vector<const SettingsProvider*>& settingsProviders() {
    // Built once on the first call. The tables vector is filled before providers takes addresses
    // into it and is never resized afterwards, so those pointers stay valid.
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

// Lines keep provider order, so an address found in two providers resolves to the earlier one in
// applySetting.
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
    // The listing's own value changes nothing, as retyping a field's text does not in the
    // window: a line given back as listed leaves every byte as it was, in use or not.
    if (value == it->value) return {};
    // The line carries the provider that listed it, so assignment goes back to that provider.
    return it->provider->apply(context, *it, value);
}

std::vector<MovedSetting> movedSettings(const std::vector<SettingLine>& before,
                                        const std::vector<SettingLine>& after,
                                        const std::vector<std::string>& asked) {
    std::map<std::string, const SettingLine*> was;
    // emplace keeps the first line of a repeated address.
    for (const SettingLine& line : before) was.emplace(line.address, &line);
    std::vector<MovedSetting> moved;
    for (const SettingLine& line : after) {
        const auto it = was.find(line.address);
        // Addresses new in `after`, unchanged values and addresses the user assigned are not
        // reported.
        if (it == was.end() || it->second->value == line.value) continue;
        if (std::find(asked.begin(), asked.end(), line.address) != asked.end()) continue;
        moved.push_back({line.address, it->second->value, line.value});
    }
    return moved;
}

std::string movedSettingText(const MovedSetting& moved) {
    return moved.address + " = " + settingValueText(moved.after) + " (was " +
           settingValueText(moved.before) + ")";
}

std::optional<std::string> namesCutByChange(const RadioImage& before, const RadioImage& after) {
    const NamesCut was = namesCutBySave(before), now = namesCutBySave(after);
    // Reported only when either count grows. Example: 0 and 1 channel names cut before, 2 and 4
    // after, gives "would cut 2 channel names and 3 group names when saved".
    if (now.channels <= was.channels && now.groups <= was.groups) return std::nullopt;
    auto count = [](int n, const char* kind) {
        return std::to_string(n) + " " + kind + " name" + (n == 1 ? "" : "s");
    };
    std::string what;
    if (now.channels > was.channels) what = count(now.channels - was.channels, "channel");
    if (now.groups > was.groups)
        what += (what.empty() ? "" : " and ") + count(now.groups - was.groups, "group");
    return "would cut " + what + " when saved";
}

namespace {

// Bytes a terminal would act on or could not show: written as escapes between quotes.
bool needsEscape(unsigned char c) {
    // Covers control bytes and every byte from 0x7F up, including each byte of multi-byte UTF-8.
    return c < 0x20 || c >= 0x7F;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string settingValueText(const std::string& value) {
    const std::string_view mark(kDisabledMark);
    // Quoting is needed for edge spaces, a leading quote, a trailing disabled mark or any escaped
    // byte. A quote elsewhere in an unquoted value stays as it is, because reading unquotes only
    // text that starts with a quote.
    const bool quoted =
        !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '"' ||
                           std::string_view(value).ends_with(mark) ||
                           std::any_of(value.begin(), value.end(), [](char c) {
                               return needsEscape(static_cast<unsigned char>(c));
                           }));
    if (!quoted) return value;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Inside quotes a quote is doubled and a backslash is doubled. Example: byte 0x1B becomes
        // \x1B.
        if (c == '"')
            out += "\"\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (needsEscape(u))
            out += std::string("\\x") + kHex[u >> 4] + kHex[u & 0x0F];
        else
            out += c;
    }
    return out + '"';
}

std::optional<std::string> readSettingValue(const std::string& text) {
    // Unquoted text is returned unchanged, and an empty string stays empty.
    if (text.empty() || text.front() != '"') return text;
    // A lone quote, or a leading quote with no closing quote, cannot be read.
    if (text.size() < 2 || text.back() != '"') return std::nullopt;
    const std::size_t end = text.size() - 1;  // the closing quote
    std::string out;
    for (std::size_t i = 1; i < end; ++i) {
        const char c = text[i];
        if (c == '"') {
            // A quote inside must be doubled. A single one, even just before the closing quote,
            // makes the value unreadable.
            if (i + 1 >= end || text[i + 1] != '"') return std::nullopt;
            ++i;
            out += '"';
            continue;
        }
        // An escape; a backslash before anything else stands for itself.
        if (c == '\\' && i + 1 < end) {
            const char e = text[i + 1];
            if (e == '\\' || e == 'n' || e == 'r' || e == 't') {
                out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
            // \x needs two hex digits before the closing quote. Example: "\x41" reads as A, while
            // a short "\x4" keeps the backslash as itself.
            if (e == 'x' && i + 3 < end && hexDigit(text[i + 2]) >= 0 &&
                hexDigit(text[i + 3]) >= 0) {
                out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace zid
