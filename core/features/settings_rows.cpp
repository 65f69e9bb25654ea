#include "features/settings_rows.h"

#include <algorithm>
#include <map>

#include "features/settings_typing.h"
#include "text/language.h"

namespace zid {

using settingstyping::refused;
using settingstyping::sameText;

namespace {

bool isSetting(const FeatureRow& r) {
    return r.kind != RowKind::Separator && r.kind != RowKind::GroupBox;
}

// An edit of a page table: typed as the window's filter takes it, then committed.
SetOutcome applyEdit(FeatureContext& context, const SettingLine& line, const std::string& value) {
    const FeatureRow& row = *line.row;
    settingstyping::EditField field{line.address, row.filter, row.maxLength(context)};
    SetOutcome outcome;
    auto typed = settingstyping::typeInto(field, value, outcome);
    if (!typed && settingstyping::asksNumber(row.filter)) {
        // A number field's own special texts ("Off", "None") are taken back as shown.
        RadioImage scratch = context.image;
        FeatureContext trial{scratch, context.texts};
        if (row.commit(trial, value).accepted && sameText(row.text(trial), value)) typed = value;
    }
    if (!typed) return outcome;
    const CommitOutcome committed = row.commit(context, *typed);
    if (!committed.accepted)
        return refused(line.address + ": " + std::string(context.texts.text(committed.message)));
    if (row.leave) row.leave(context);
    return settingstyping::stored(line.address, value, row.text(context));
}

}  // namespace

void FeatureTableSettings::appendLines(const FeatureContext& context,
                                       std::vector<SettingLine>& lines, bool) const {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string prefix = std::string(english.text(view_.titleText)) + ": ";
    std::map<std::string, int> seen;
    std::string lastLabel;
    for (const FeaturePage& page : view_.pages) {
        for (const FeatureRow& row : page.rows) {
            if (!isSetting(row)) continue;
            // A row without a label continues the one before it ("Home Group/Channel (2)").
            std::string label =
                row.labelText ? std::string(english.text(row.labelText)) : lastLabel;
            if (row.labelText) lastLabel = label;
            const int count = ++seen[label];
            if (count > 1) label += " (" + std::to_string(count) + ")";
            SettingLine line{prefix + label, row.text(context), row.enabled(context), &row};
            line.provider = this;
            lines.push_back(std::move(line));
        }
    }
}

SetOutcome FeatureTableSettings::apply(FeatureContext& context, const SettingLine& line,
                                       const std::string& value) const {
    if (!line.enabled) return refused(line.address + " is disabled by the other settings");
    const FeatureRow& row = *line.row;
    switch (row.kind) {
        case RowKind::Edit:
        case RowKind::EditSpin:
            return applyEdit(context, line, value);
        case RowKind::List: {
            const auto options = row.options(context);
            const auto chosen =
                std::find_if(options.begin(), options.end(),
                             [&](const ListItem& item) { return sameText(item.text, value); });
            if (chosen == options.end()) {
                std::string choices;
                for (const auto& o : options) choices += (choices.empty() ? "" : ", ") + o.text;
                return refused(line.address + ": \"" + value + "\" is not one of: " + choices);
            }
            row.choose(context, chosen->data);
            break;
        }
        case RowKind::Check: {
            const auto on = settingstyping::parseOnOff(value);
            if (!on) return refused(line.address + ": \"" + value + "\" is not on or off");
            row.choose(context, *on ? 1 : 0);
            break;
        }
        default:
            return refused(line.address + " cannot be set");
    }
    if (row.leave) row.leave(context);
    return {};
}

}  // namespace zid
