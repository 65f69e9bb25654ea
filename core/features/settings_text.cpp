#include "features/settings_text.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "areas/key_defaults.h"
#include "features/key_assignment.h"
#include "features/settings_groups.h"
#include "features/settings_typing.h"
#include "text/language.h"

namespace zid {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<bool> parseOnOff(const std::string& value) {
    const std::string v = lower(value);
    if (v == "on" || v == "1" || v == "yes") return true;
    if (v == "off" || v == "0" || v == "no") return false;
    return std::nullopt;
}

namespace {

bool isSetting(const FeatureRow& r) {
    return r.kind != RowKind::Separator && r.kind != RowKind::GroupBox;
}

}  // namespace

std::vector<SettingLine> listSettings(const FeatureContext& context) {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    std::vector<SettingLine> lines;
    for (const FeatureViewTable& view : featureViews()) {
        const std::string prefix = std::string(english.text(view.titleText)) + ": ";
        std::map<std::string, int> seen;
        std::string lastLabel;
        for (const FeaturePage& page : view.pages) {
            for (const FeatureRow& row : page.rows) {
                if (!isSetting(row)) continue;
                // A row without a label continues the one before it ("Home Group/Channel (2)").
                std::string label =
                    row.labelText ? std::string(english.text(row.labelText)) : lastLabel;
                if (row.labelText) lastLabel = label;
                const int count = ++seen[label];
                if (count > 1) label += " (" + std::to_string(count) + ")";
                lines.push_back({prefix + label, row.text(context), row.enabled(context), &row});
            }
        }
    }
    // Key Assignment: one line per key of each fitted head, and its knob.
    const std::string keys = std::string(english.text(244)) + ": ";
    for (int head = 0; head < (hasSecondHead(context.image) ? 2 : 1); ++head) {
        const std::string prefix = keys + std::string(english.text(462 + head)) + ": ";
        for (int key : headKeys(context.image, head)) {
            std::string value;
            const int code = context.image.mainByte(panelKeyOffset(head, key));
            for (const KeyFunction& f : keyFunctions())
                if (f.code == code) value = context.texts.text(f.text);
            lines.push_back(
                {prefix + std::string(english.text(466 + key)), value, true, nullptr, head, key});
        }
        const int knob = context.image.mainByte(knobOffset(head));
        lines.push_back({prefix + std::string(english.text(464)),
                         knob <= 1 ? std::string(context.texts.text(307 + knob)) : std::string(),
                         true, nullptr, head, -1});
    }
    appendGroupSettings(context, lines, false);
    return lines;
}

namespace {

SetOutcome refused(std::string message) {
    return {SetStatus::Refused, std::move(message)};
}

SetOutcome applyKey(FeatureContext& context, const SettingLine& line, const std::string& value) {
    if (line.key < 0) {
        for (int code = 0; code <= 1; ++code)
            if (lower(value) == lower(std::string(context.texts.text(307 + code)))) {
                context.image.mainByte(knobOffset(line.head)) = static_cast<std::uint8_t>(code);
                return {};
            }
        return refused(line.address + ": \"" + value + "\" is not " +
                       std::string(context.texts.text(307)) + " or " +
                       std::string(context.texts.text(308)));
    }
    for (const ListItem& item : offeredKeyFunctions(context.image, context.texts, line.head))
        if (lower(item.text) == lower(value)) {
            context.image.mainByte(panelKeyOffset(line.head, line.key)) =
                static_cast<std::uint8_t>(item.data);
            return {};
        }
    return refused(line.address + ": \"" + value + "\" is not a function this head offers");
}

// An edit of a page table: typed as the window's filter takes it, then committed.
SetOutcome applyEdit(FeatureContext& context, const SettingLine& line, const std::string& value) {
    const FeatureRow& row = *line.row;
    settingstyping::EditField field{line.address, row.filter,
                                    row.maxLength ? row.maxLength(context) : 0};
    SetOutcome outcome;
    auto typed = settingstyping::typeInto(field, value, outcome);
    if (!typed && settingstyping::asksNumber(row.filter)) {
        // A number field's own special texts ("Off", "None") are taken back as shown.
        RadioImage scratch = context.image;
        FeatureContext trial{scratch, context.texts};
        if (row.commit(trial, value).accepted && lower(row.text(trial)) == lower(value))
            typed = value;
    }
    if (!typed) return outcome;
    const CommitOutcome committed = row.commit(context, *typed);
    if (!committed.accepted)
        return refused(line.address + ": " + std::string(context.texts.text(committed.message)));
    if (row.leave) row.leave(context);
    return settingstyping::stored(line.address, value, row.text(context));
}

}  // namespace

SetOutcome applySetting(FeatureContext& context, const std::string& address,
                        const std::string& value) {
    auto lines = listSettings(context);
    appendGroupSettings(context, lines, true);
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const SettingLine& l) { return l.address == address; });
    if (it == lines.end())
        return refused("no setting \"" + address + "\" (zid-cli settings lists them)");
    if (it->group >= 0) return applyGroupSetting(context, *it, value);
    if (!it->enabled) return refused(address + " is disabled by the other settings");
    if (!it->row) return applyKey(context, *it, value);
    const FeatureRow& row = *it->row;
    switch (row.kind) {
        case RowKind::Edit:
        case RowKind::EditSpin:
            return applyEdit(context, *it, value);
        case RowKind::List: {
            const auto options = row.options(context);
            const auto chosen = std::find_if(
                options.begin(), options.end(),
                [&](const ListItem& item) { return lower(item.text) == lower(value); });
            if (chosen == options.end()) {
                std::string choices;
                for (const auto& o : options) choices += (choices.empty() ? "" : ", ") + o.text;
                return refused(address + ": \"" + value + "\" is not one of: " + choices);
            }
            row.choose(context, chosen->data);
            break;
        }
        case RowKind::Check: {
            const auto on = parseOnOff(value);
            if (!on) return refused(address + ": \"" + value + "\" is not on or off");
            row.choose(context, *on ? 1 : 0);
            break;
        }
        default:
            return refused(address + " cannot be set");
    }
    if (row.leave) row.leave(context);
    return {};
}

}  // namespace zid
