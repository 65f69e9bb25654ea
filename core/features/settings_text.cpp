#include "features/settings_text.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "features/key_assignment.h"
#include "features/key_defaults.h"
#include "files/language.h"

namespace zid {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isSetting(const FeatureRow& r) {
    return r.kind != RowKind::Separator && r.kind != RowKind::GroupBox;
}

}  // namespace

std::vector<SettingLine> listSettings(const FeatureContext& context) {
    std::vector<SettingLine> lines;
    for (const FeatureViewTable& view : featureViews()) {
        const std::string prefix = std::string(context.texts.text(view.titleText)) + ": ";
        std::map<std::string, int> seen;
        std::string lastLabel;
        for (const FeaturePage& page : view.pages) {
            for (const FeatureRow& row : page.rows) {
                if (!isSetting(row)) continue;
                // A row without a label continues the one before it ("Home Group/Channel (2)").
                std::string label =
                    row.labelText ? std::string(context.texts.text(row.labelText)) : lastLabel;
                if (row.labelText) lastLabel = label;
                const int count = ++seen[label];
                if (count > 1) label += " (" + std::to_string(count) + ")";
                lines.push_back({prefix + label, row.text(context), row.enabled(context), &row});
            }
        }
    }
    // Key Assignment: one line per key of each fitted head, and its knob.
    const std::string keys = std::string(context.texts.text(244)) + ": ";
    for (int head = 0; head < (hasSecondHead(context.image) ? 2 : 1); ++head) {
        const std::string prefix = keys + std::string(context.texts.text(462 + head)) + ": ";
        for (int key : headKeys(context.image, head)) {
            std::string value;
            const int code = context.image.mainByte(panelKeyOffset(head, key));
            for (const KeyFunction& f : keyFunctions())
                if (f.code == code) value = context.texts.text(f.text);
            lines.push_back({prefix + std::string(context.texts.text(466 + key)), value, true,
                             nullptr, head, key});
        }
        const int knob = context.image.mainByte(knobOffset(head));
        lines.push_back({prefix + std::string(context.texts.text(464)),
                         knob <= 1 ? std::string(context.texts.text(307 + knob)) : std::string(),
                         true, nullptr, head, -1});
    }
    return lines;
}

namespace {

std::optional<std::string> applyKey(FeatureContext& context, const SettingLine& line,
                                    const std::string& value) {
    if (line.key < 0) {
        for (int code = 0; code <= 1; ++code)
            if (lower(value) == lower(std::string(context.texts.text(307 + code)))) {
                context.image.mainByte(knobOffset(line.head)) = static_cast<std::uint8_t>(code);
                return std::nullopt;
            }
        return line.address + ": \"" + value + "\" is not " + std::string(context.texts.text(307)) +
               " or " + std::string(context.texts.text(308));
    }
    for (const ListItem& item : offeredKeyFunctions(context.image, context.texts, line.head))
        if (lower(item.text) == lower(value)) {
            context.image.mainByte(panelKeyOffset(line.head, line.key)) =
                static_cast<std::uint8_t>(item.data);
            return std::nullopt;
        }
    return line.address + ": \"" + value + "\" is not a function this head offers";
}

}  // namespace

std::optional<std::string> applySetting(FeatureContext& context, const std::string& address,
                                        const std::string& value) {
    const auto lines = listSettings(context);
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const SettingLine& l) { return l.address == address; });
    if (it == lines.end()) return "no setting \"" + address + "\" (zid-cli settings lists them)";
    if (!it->enabled) return address + " is disabled by the other settings";
    if (!it->row) return applyKey(context, *it, value);
    const FeatureRow& row = *it->row;
    switch (row.kind) {
        case RowKind::Edit:
        case RowKind::EditSpin: {
            // Texts are held to the field's length; numbers are clamped by the commit, and
            // their special texts ("Off") may be longer than the digits.
            const int limit = row.kind == RowKind::Edit ? row.maxLength(context) : 0;
            if (limit > 0 && static_cast<int>(value.size()) > limit)
                return address + ": \"" + value + "\" is longer than " + std::to_string(limit) +
                       " characters";
            const CommitOutcome outcome = row.commit(context, value);
            if (!outcome.accepted)
                return address + ": " + std::string(context.texts.text(outcome.message));
            break;
        }
        case RowKind::List: {
            const auto options = row.options(context);
            const auto chosen = std::find_if(
                options.begin(), options.end(),
                [&](const ListItem& item) { return lower(item.text) == lower(value); });
            if (chosen == options.end()) {
                std::string choices;
                for (const auto& o : options) choices += (choices.empty() ? "" : ", ") + o.text;
                return address + ": \"" + value + "\" is not one of: " + choices;
            }
            row.choose(context, chosen->data);
            break;
        }
        case RowKind::Check: {
            const std::string v = lower(value);
            if (v == "on" || v == "1" || v == "yes")
                row.choose(context, 1);
            else if (v == "off" || v == "0" || v == "no")
                row.choose(context, 0);
            else
                return address + ": \"" + value + "\" is not on or off";
            break;
        }
        default:
            return address + " cannot be set";
    }
    if (row.leave) row.leave(context);
    return std::nullopt;
}

}  // namespace zid
