/*
 * Exposes Key Assignment as settings lines, one per key of each fitted head plus one per knob, and
 * applies typed values back to the image. Line names are built from the built-in English texts,
 * while values use the current language's texts. Each line carries its head, and key lines also
 * carry their key. The knob line sets no key, and apply takes a negative key as the knob.
 */
#include "core/features/key_settings.h"

#include "core/areas/key_defaults.h"
#include "core/features/key_assignment.h"
#include "core/features/settings_typing.h"
#include "core/text/language.h"

namespace zid {

using settingstyping::refused;
using settingstyping::sameText;

namespace {
constexpr int kTitleText = 244, kHeadText = 462, kKnobText = 464, kKeyNameText = 466;
}  // namespace

void KeySettings::appendLines(const FeatureContext& context, std::vector<SettingLine>& lines,
                              bool) const {
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string title = std::string(english.text(kTitleText)) + ": ";
    // Two heads are listed only when a second head is fitted.
    for (int head = 0; head < (hasSecondHead(context.image) ? 2 : 1); ++head) {
        const std::string prefix = title + std::string(english.text(kHeadText + head)) + ": ";
        for (int key : headKeys(context.image, head)) {
            // A stored code not in the table gives an empty value, as in the key grid.
            const KeyFunction* f = keyFunctionOf(context.image.mainByte(panelKeyOffset(head, key)));
            SettingLine line{prefix + std::string(english.text(kKeyNameText + key)),
                             f ? std::string(context.texts.text(f->text)) : std::string(),
                             true,
                             nullptr,
                             head,
                             key};
            line.provider = this;
            lines.push_back(std::move(line));
        }
        SettingLine line{prefix + std::string(english.text(kKnobText)),
                         knobFunctionText(context.image, context.texts, head), true, nullptr, head};
        line.provider = this;
        lines.push_back(std::move(line));
    }
}

SetOutcome KeySettings::apply(FeatureContext& context, const SettingLine& line,
                              const std::string& value) const {
    // The knob line set no key when it was built, which marks it here as the knob.
    if (line.key < 0) {
        std::string names;
        // The typed value is matched with sameText against each knob function's text in the
        // current language, and the first match is written.
        for (const KeyFunction& f : knobFunctions()) {
            if (sameText(value, context.texts.text(f.text))) {
                context.image.mainByte(knobOffset(line.head)) = static_cast<std::uint8_t>(f.code);
                return {};
            }
            // Collects the names for the refusal, joined with " or " in table order.
            names += (names.empty() ? "" : " or ") + std::string(context.texts.text(f.text));
        }
        return refused(line.address + ": \"" + value + "\" is not " + names);
    }
    // Only functions this head is offered are accepted, through the same filter as the grid, so
    // typing cannot set a function the model lacks.
    for (const ListItem& item : offeredKeyFunctions(context.image, context.texts, line.head))
        if (sameText(item.text, value)) {
            context.image.mainByte(panelKeyOffset(line.head, line.key)) =
                static_cast<std::uint8_t>(item.data);
            return {};
        }
    return refused(line.address + ": \"" + value + "\" is not a function this head offers");
}

}  // namespace zid
