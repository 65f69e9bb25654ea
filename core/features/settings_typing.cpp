/*
 * Replays a terminal value through the same per-key filter the window's edit fields use, so a
 * value is taken or refused just as typing it would be. It also builds the outcomes reported back:
 * refusals, and whether the field's own commit changed the value.
 */
#include "core/features/settings_typing.h"

#include <cctype>

#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"

namespace zid::settingstyping {

namespace {
// Longer than this, a run of digits is no number a field could hold.
constexpr std::size_t kMaxDigits = 9;
}  // namespace

// True for each digit-based filter class. typeInto uses it to report a refused key or an over-long
// run as NotANumber rather than Refused.
bool asksNumber(int f) {
    return f == filter::kDigits || f == filter::kDecimal || f == filter::kDigitsDash ||
           f == filter::kDigitsOrA || f == filter::kDigitsOrC || f == filter::kDigitsOrCO;
}

std::optional<std::string> typeInto(const EditField& field, const std::string& value,
                                    SetOutcome& refusal) {
    const bool number = asksNumber(field.filter);
    std::string text;
    const char point = localeDecimalPoint();
    // Each key is added at the end of the text built so far, so the filter sees the state it would
    // see in the window. The first refused key rejects the whole value.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto accepted = filterCharacter(
            field.filter, value[i], EditState{text, static_cast<int>(text.size()), 0}, point);
        if (!accepted) {
            if (number) {
                refusal = {SetStatus::NotANumber,
                           field.address + ": \"" + value + "\" is not a number"};
            } else {
                refusal = {SetStatus::Refused, field.address + ": \"" + value +
                                                   "\": " + refusedCharacterText(value, i) +
                                                   " cannot be typed into this field"};
            }
            return std::nullopt;
        }
        text += *accepted;
    }
    // The whole typed text counts, a decimal point included. "1234567890" is ten characters, so it
    // reads as no number even in a field with no limit.
    if (number && text.size() > kMaxDigits) {
        refusal = {SetStatus::NotANumber, field.address + ": \"" + value + "\" is not a number"};
        return std::nullopt;
    }
    if (field.limit > 0 && text.size() > static_cast<std::size_t>(field.limit)) {
        refusal = {SetStatus::Refused, field.address + ": \"" + value + "\" is longer than " +
                                           std::to_string(field.limit) + " characters"};
        return std::nullopt;
    }
    return text;
}

// The unsigned char cast keeps std::tolower defined for bytes above 0x7F.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Anything else, "2" or "true" included, gives nullopt.
std::optional<bool> parseOnOff(const std::string& value) {
    for (const char* on : {"on", "1", "yes"})
        if (sameText(value, on)) return true;
    for (const char* off : {"off", "0", "no"})
        if (sameText(value, off)) return false;
    return std::nullopt;
}

SetOutcome refused(std::string message) {
    return {SetStatus::Refused, std::move(message)};
}

SetOutcome stored(const std::string& address, const std::string& given, const std::string& shown) {
    // The comparison is exact. A field that stores "12.30" as "12.3" reports Adjusted, with both
    // texts.
    if (shown == given) return {};
    return {SetStatus::Adjusted, address + ": \"" + given + "\" stored as \"" + shown + "\""};
}

}  // namespace zid::settingstyping
