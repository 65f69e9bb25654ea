#include "core/model/frequency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/model/model_tables.h"
#include "core/model/records.h"

namespace zid {

namespace {

struct Step {
    long hz;
    int code;
};
constexpr std::array<Step, 5> kSteps{{{1250, kStep1250},
                                      {2500, kStep2500},
                                      {7500, kStep7500},
                                      {5000, kStep5000},
                                      {6250, kStep6250}}};

// Family ranges in which a value is taken as plausible for that family.
struct Range {
    double lower, upper;
};
constexpr std::array<Range, 3> kFamilyRanges{{{29.7, 50.0}, {100.0, 280.0}, {327.0, 550.0}}};
// Ranges that place a receive frequency in a band family on a dual-band radio.
constexpr std::array<Range, 3> kPlacementRanges{{{24.7, 55.0}, {100.0, 280.0}, {327.0, 550.0}}};

}  // namespace

bool frequencyPresent(std::span<const std::uint8_t> field) {
    return std::any_of(field.begin(), field.begin() + 4, [](std::uint8_t b) { return b != 0xFF; });
}

int encodeFrequency(std::string_view text, int family, bool fineVhfStep, FrequencyField& field,
                    char point) {
    if (text.empty()) return -1;
    const double value = parseNumber(text, point);
    if (value == 0.0) return -1;
    // Anything beyond eight BCD digits of 10 Hz cannot be stored; clamp before the integer cast.
    const double scaled = std::clamp(value * 1000000.0 + 0.5, 0.0, 999999990.0);
    long hz = static_cast<long>(scaled);

    std::optional<Step> found;
    if (family == kVhf) {
        const int lowest = fineVhfStep ? 0 : 1;
        for (int i = 4; i >= lowest && !found; --i)
            if (hz % kSteps[i].hz == 0) found = kSteps[i];
    } else if (family == kUhf) {
        for (int i = 4; i >= 3 && !found; --i)
            if (hz % kSteps[i].hz == 0) found = kSteps[i];
    }
    Step step;
    if (found) {
        step = *found;
    } else {
        step = (family == kUhf) ? kSteps[4] : kSteps[3];
        hz = (hz / step.hz) * step.hz;
    }

    char digits[32];
    std::snprintf(digits, sizeof digits, "%08ld", hz / 10);
    for (int i = 0; i < 4; ++i) {
        const int high = digits[6 - 2 * i] - '0';
        const int low = digits[7 - 2 * i] - '0';
        field[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return step.code;
}

std::optional<long> frequencyUnits(std::span<const std::uint8_t> field) {
    if (!frequencyPresent(field)) return std::nullopt;
    long units = 0;
    for (int i = 3; i >= 0; --i) {
        const int high = field[i] >> 4;
        const int low = field[i] & 0x0F;
        if (high > 9 || low > 9) return std::nullopt;
        units = units * 100 + high * 10 + low;
    }
    return units;
}

std::optional<std::string> decodeFrequency(std::span<const std::uint8_t> field, char point) {
    if (!frequencyPresent(field)) return std::nullopt;
    std::string digits;
    for (int i = 3; i >= 0; --i) {
        // A nibble above 9 (radio garbage) shows as the hex digit rather than a stray character.
        const char* hex = "0123456789ABCDEF";
        digits += hex[field[i] >> 4];
        digits += hex[field[i] & 0x0F];
    }
    std::string text = digits.substr(0, 3) + point + digits.substr(3);
    if (text[0] == '0') text.erase(0, text.find_first_not_of('0'));
    return text;
}

BandCodeLimits bandCodeLimits(int code) {
    // Band lower and upper edge, then the plausible range of the band's family.
    static constexpr std::array<BandCodeLimits, 10> kLimits{{
        {100.0, 550.0, 100.0, 550.0},  // any other code
        {24.7, 42.0, 29.7, 50.0},
        {30.0, 48.0, 29.7, 50.0},
        {35.0, 55.0, 29.7, 55.0},
        {143.0, 179.0, 100.0, 280.0},
        {131.0, 161.0, 100.0, 280.0},
        {445.0, 495.0, 327.0, 550.0},
        {475.0, 517.0, 327.0, 550.0},
        {398.0, 435.0, 327.0, 550.0},
        {445.0, 485.0, 327.0, 550.0},
    }};
    return (code >= 1 && code <= 9) ? kLimits[static_cast<std::size_t>(code)] : kLimits[0];
}

ChannelFrequencyCheck checkChannelFrequency(const RadioImage& image, std::string_view text,
                                            bool transmit, bool channelInBand2, char point) {
    const double entered = parseNumber(text, point);
    ChannelFrequencyCheck result;
    if (hasSecondBand(image)) {
        if (transmit) {
            result.band = channelInBand2 ? 2 : 1;
        } else {
            result.band = 0;
            for (int b = 0; b < 2 && result.band == 0; ++b) {
                const auto family = bandFamily(image, b);
                if (!family) continue;
                const Range& range = kPlacementRanges[*family];
                if (entered >= range.lower && entered <= range.upper) result.band = b + 1;
            }
            if (result.band == 0) result.band = bandCode(image, 1) < bandCode(image, 0) ? 2 : 1;
        }
    }
    const BandCodeLimits limits = bandCodeLimits(bandCode(image, result.band - 1));
    double f = entered;
    // A frequency the band holds is taken as typed, even where the band reaches beyond the
    // family's plausible range (25.0 MHz on a 24.7-42.0 MHz band whose range starts at 29.7).
    // Anything else is refused, shown at the band's edge when it is not even plausible.
    result.accepted = f >= limits.lower && f <= limits.upper;
    if (!result.accepted && f < limits.familyLower)
        f = limits.lower;
    else if (!result.accepted && f > limits.familyUpper)
        f = limits.upper;
    result.text = formatFixed(f, 5, 9, point);
    return result;
}

ListFrequencyCheck checkListFrequency(const RadioImage& image, std::string_view text, int band,
                                      char point) {
    ListFrequencyCheck result;
    if (text.empty()) {
        result.accepted = true;
        return result;
    }
    const BandLimits& limits = image.bandLimits(band - 1);
    const Range& range = kFamilyRanges[std::clamp(limits.family, 0, 2)];
    double f = parseNumber(text, point);
    // A frequency the band holds stands as typed, even where the band reaches beyond the
    // family's plausible range (24.7 MHz on a low band whose range starts at 29.7).
    if (f >= limits.lower && f <= limits.upper) {
        result.accepted = true;
    } else if (f > range.upper) {
        f = limits.upper;
        result.accepted = true;
    } else if (f < range.lower) {
        f = limits.lower;
        result.accepted = true;
    }
    result.text = formatFixed(f, 5, 0, point);
    return result;
}

void setChannelStepBits(std::span<std::uint8_t> record, bool transmit, int stepCode, long units) {
    int x = 0, y = 0, z = 3;
    switch (stepCode) {
        case kStep6250:
            x = 1;
            y = 0;
            z = 3;
            break;
        case kStep5000:
            x = 0;
            y = 0;
            z = 3;
            break;
        case kStep7500:
            x = 0;
            y = 1;
            z = 3;
            break;
        case kStep2500:
            x = 1;
            y = 1;
            z = 0;
            break;
        case kStep1250: {
            // The last three decimals of the MHz text: 125 and 625 give 1, 375 and 875 give 2.
            const long tail = units % 1000;
            x = 1;
            y = 1;
            z = (tail == 375 || tail == 875) ? 2 : 1;
            break;
        }
        default:
            break;
    }
    ChannelRecord(record).setSteps(transmit, x, y, z);
}

void clearTransmitStepBits(std::span<std::uint8_t> record) {
    ChannelRecord(record).clearTransmitSteps();
}

}  // namespace zid
