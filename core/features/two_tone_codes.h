#pragma once
// The 2-tone decode codes in the image: tone frequencies in packed decimal and the tone
// parameters the radio's decoder works from.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/model/radio_image.h"

namespace zid {

// Tone frequencies are kept in tenths of a hertz, 288.5 to 2840.0 Hz.
inline constexpr int kToneLowest = 2885;
inline constexpr int kToneHighest = 28400;
enum class Tone { A = 0, B = 1, C = 2 };

// Three bytes, lowest first: units and tenths, hundreds and tens, thousands (low nibble).
std::array<std::uint8_t, 3> encodeToneFrequency(int tenths);
// The frequency in tenths, or nothing when a nibble is no decimal digit.
std::optional<int> decodeToneFrequency(std::span<const std::uint8_t> bytes);

// The decoder parameters of a tone: the factory bytes at a factory tone, else derived.
std::array<std::uint8_t, 7> twoToneParameters(int tenths);
// One code as a new configuration holds it: the three factory tones' parameters and
// frequencies (the first 30 bytes; the last two are 0xFF).
std::array<std::uint8_t, layout::twotone::kCodeSize> factoryTwoToneCode();
// How many bytes of a code the tones fill.
inline constexpr std::size_t kToneBytes =
    layout::twotone::kFrequencies + 3 * layout::twotone::kFrequencySize;

std::size_t toneFrequencyAt(int code, Tone tone);
std::size_t toneParametersAt(int code, Tone tone);
std::size_t twoToneDecoderAt(int code, std::size_t field);
std::size_t twoToneAlertByteAt(int code);

// The stored frequency of a tone in tenths when it lies in the allowed range.
std::optional<int> toneFrequency(const RadioImage& image, int code, Tone tone);
// Stores a tone's frequency; its parameters are derived again only when the frequency
// bytes change, so a tone left as it was keeps the parameters it came with.
void setToneFrequency(RadioImage& image, int code, Tone tone, int tenths);

}  // namespace zid
