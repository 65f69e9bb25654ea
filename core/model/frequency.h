#pragma once
// Frequencies: the packed 10 Hz BCD field, the channel-step search, and the checks
// a typed frequency passes against the band.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/numeric_text.h"
#include "core/model/radio_image.h"

namespace zid {

using FrequencyField = std::array<std::uint8_t, 4>;

// Step codes returned by the encoder.
inline constexpr int kStep1250 = 47;
inline constexpr int kStep2500 = 48;
inline constexpr int kStep5000 = 49;
inline constexpr int kStep6250 = 50;
inline constexpr int kStep7500 = 51;

bool frequencyPresent(std::span<const std::uint8_t> field);

// Encodes text for a band family into field; returns the step code, or -1 (nothing
// written) for an empty text or a value of zero.
int encodeFrequency(std::string_view text, int family, bool fineVhfStep, FrequencyField& field,
                    char point);
inline int encodeFrequency(std::string_view text, int family, bool fineVhfStep,
                           FrequencyField& field) {
    return encodeFrequency(text, family, fineVhfStep, field, localeDecimalPoint());
}

// The display text, or nothing for an unset field.
std::optional<std::string> decodeFrequency(std::span<const std::uint8_t> field, char point);
inline std::optional<std::string> decodeFrequency(std::span<const std::uint8_t> field) {
    return decodeFrequency(field, localeDecimalPoint());
}
// The frequency in 10 Hz units, or nothing for an unset or malformed field.
std::optional<long> frequencyUnits(std::span<const std::uint8_t> field);

// Band code limits used by the channel frequency check.
struct BandCodeLimits {
    double lower, upper, familyLower, familyUpper;
};
BandCodeLimits bandCodeLimits(int bandCode);

struct ChannelFrequencyCheck {
    int band = 1;  // 1 or 2
    bool accepted = false;
    std::string text;  // rewritten as "%9.5f"
};
// channelInBand2: the band bit of the channel (used for transmit entries on a dual-band radio).
ChannelFrequencyCheck checkChannelFrequency(const RadioImage& image, std::string_view text,
                                            bool transmit, bool channelInBand2, char point);
inline ChannelFrequencyCheck checkChannelFrequency(const RadioImage& image, std::string_view text,
                                                   bool transmit, bool channelInBand2) {
    return checkChannelFrequency(image, text, transmit, channelInBand2, localeDecimalPoint());
}

struct ListFrequencyCheck {
    bool accepted = false;
    std::string text;  // rewritten as "%.5f" (unchanged when empty)
};
ListFrequencyCheck checkListFrequency(const RadioImage& image, std::string_view text, int band,
                                      char point);
inline ListFrequencyCheck checkListFrequency(const RadioImage& image, std::string_view text,
                                             int band) {
    return checkListFrequency(image, text, band, localeDecimalPoint());
}

// Writes the step fields of one direction of a channel record for a step code; `units`
// is the stored frequency in 10 Hz (its last digits decide the 1.25 kHz sub-step).
void setChannelStepBits(std::span<std::uint8_t> record, bool transmit, int stepCode, long units);
// Sets all transmit step fields to ones, as for a cleared transmit frequency.
void clearTransmitStepBits(std::span<std::uint8_t> record);

}  // namespace zid
