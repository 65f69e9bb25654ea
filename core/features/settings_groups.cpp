/*
 * Lists and assigns the group edit fields as settings lines. appendLines walks every group and
 * skips those without channels unless `everything` is set. For each remaining group it emits one
 * line per field in kGroupFields, stamped with the group, the field and this provider. apply reads
 * those stamps back. Signalling is matched against two texts and group add against on/off words.
 * The other fields are typed through the field's filter and written by GroupFields::apply.
 */
#include "core/features/settings_groups.h"

#include "core/channels/channel_store.h"
#include "core/channels/group_fields.h"
#include "core/features/settings_typing.h"
#include "core/text/language.h"
#include "core/text/text_ids.h"

namespace zid {

using settingstyping::refused;
using settingstyping::sameText;

void GroupSettings::appendLines(const FeatureContext& context, std::vector<SettingLine>& lines,
                                bool everything) const {
    // Addresses use the built-in English texts, so they stay the same whatever language
    // context.texts holds. Values come from context.texts.
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const ChannelStore store = ChannelStore::reader(context.image);
    const GroupFields fields(context.image, context.texts);
    for (int g = 0; g < layout::kGroupCount; ++g) {
        const bool inUse = store.groupInUse(g);
        if (!inUse && !everything) continue;
        // Groups count from 1 in addresses: g = 2 gives "... 3: ".
        const std::string prefix =
            std::string(english.text(345)) + " " + std::to_string(g + 1) + ": ";
        for (const GroupField f : kGroupFields) {
            SettingLine line{prefix + std::string(english.text(groupFieldLabel(f))),
                             inUse ? fields.text(g, f) : std::string(), inUse, nullptr};
            line.group = g;
            line.groupField = f;
            line.provider = this;
            lines.push_back(std::move(line));
        }
    }
}

SetOutcome GroupSettings::apply(FeatureContext& context, const SettingLine& line,
                                const std::string& value) const {
    const int g = line.group;
    const GroupField f = line.groupField;
    if (!line.enabled)
        return refused(line.address + ": group " + std::to_string(g + 1) +
                       " is not in use (it has no channels)");
    GroupFields fields(context.image, context.texts);
    if (f == GroupField::Signalling) {
        // The index v (0 or 1) of the matching text, 367 or 368, is the value stored.
        for (int v = 0; v <= 1; ++v)
            if (sameText(value, context.texts.text(367 + v))) {
                fields.setSignalling(g, v);
                return {};
            }
        return refused(line.address + ": \"" + value +
                       "\" is not one of: " + std::string(context.texts.text(367)) + ", " +
                       std::string(context.texts.text(368)));
    }
    if (f == GroupField::GroupAdd) {
        std::optional<bool> on = settingstyping::parseOnOff(value);
        // The current language's yes and off texts override whatever parseOnOff returned.
        if (sameText(value, context.texts.text(txt::kYesText))) on = true;
        if (sameText(value, context.texts.text(txt::kOffText))) on = false;
        if (!on) return refused(line.address + ": \"" + value + "\" is not on or off");
        fields.setGroupAdd(g, *on);
        return {};
    }
    const settingstyping::EditField field{line.address, GroupFields::filterOf(f),
                                          fields.maxLength(f)};
    SetOutcome outcome;
    auto typed = settingstyping::typeInto(field, value, outcome);
    // Trial apply on a copy of the image. If the field then shows exactly the given text, that
    // text is the field's own off text, and the real image is untouched by the trial.
    if (!typed && settingstyping::asksNumber(field.filter)) {
        // The off text the times show is taken back as it stands.
        RadioImage scratch = context.image;
        if (sameText(GroupFields(scratch, context.texts).apply(g, f, value), value)) typed = value;
    }
    if (!typed) return outcome;
    // The outcome is reported from the given value and the text the field holds after the write.
    return settingstyping::stored(line.address, value, fields.apply(g, f, *typed));
}

}  // namespace zid
