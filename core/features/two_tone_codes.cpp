#include "features/two_tone_codes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/image_layout.h"

namespace zid {

using namespace layout;

std::array<std::uint8_t, 3> encodeToneFrequency(int tenths) {
    auto digit = [tenths](int unit) { return (tenths / unit) % 10; };
    return {static_cast<std::uint8_t>(digit(10) << 4 | digit(1)),
            static_cast<std::uint8_t>(digit(1000) << 4 | digit(100)),
            static_cast<std::uint8_t>(digit(10000))};
}

std::optional<int> decodeToneFrequency(std::span<const std::uint8_t> b) {
    const int digits[5] = {b[2] & 0x0F, b[1] >> 4, b[1] & 0x0F, b[0] >> 4, b[0] & 0x0F};
    int tenths = 0;
    for (int d : digits) {
        if (d > 9) return std::nullopt;
        tenths = tenths * 10 + d;
    }
    return tenths;
}

// The radio's decoder detects each tone with a Goertzel filter over samples taken at
// kDecoderSampleRate; these bytes are what that filter needs for the tone's frequency f:
//   bytes 0-1  the filter coefficient 2 cos(2 pi f / rate), signed, 14 fraction bits
//   bytes 2-3  sin(2 pi f / rate), signed, 14 fraction bits (the phase term of the result)
//   bytes 4-5  f in whole hertz (rounded), to check the set against its frequency
//   byte 6     samples in one cycle of the tone, rounded
// Words are lowest byte first, like the rest of the image. How the radio's own program
// derived them is not known; this set is complete for such a detector, depends on the
// frequency alone, and is only ever written for a tone whose frequency changed, so images
// that carry other parameters keep them.
std::array<std::uint8_t, 7> twoToneParameters(int tenths) {
    constexpr double kDecoderSampleRate = 8000.0;
    const double hertz = tenths / 10.0;
    const double omega = 2.0 * std::numbers::pi * hertz / kDecoderSampleRate;
    auto word = [](long v) { return static_cast<std::uint16_t>(v & 0xFFFF); };
    const std::uint16_t coefficient = word(std::lround(2.0 * std::cos(omega) * 16384.0));
    const std::uint16_t sine = word(std::lround(std::sin(omega) * 16384.0));
    const std::uint16_t whole = word(std::lround(hertz));
    const long perCycle = std::lround(kDecoderSampleRate / hertz);
    auto lo = [](std::uint16_t w) { return static_cast<std::uint8_t>(w & 0xFF); };
    auto hi = [](std::uint16_t w) { return static_cast<std::uint8_t>(w >> 8); };
    return {lo(coefficient),
            hi(coefficient),
            lo(sine),
            hi(sine),
            lo(whole),
            hi(whole),
            static_cast<std::uint8_t>(std::clamp(perCycle, 0L, 255L))};
}

std::size_t toneFrequencyAt(int code, Tone tone) {
    return kTwoTone + twotone::kCodeSize * static_cast<std::size_t>(code) + twotone::kFrequencies +
           twotone::kFrequencySize * static_cast<std::size_t>(tone);
}

std::size_t toneParametersAt(int code, Tone tone) {
    return kTwoTone + twotone::kCodeSize * static_cast<std::size_t>(code) + twotone::kParameters +
           twotone::kParameterSize * static_cast<std::size_t>(tone);
}

std::size_t twoToneDecoderAt(int code, std::size_t field) {
    return kTwoTone + twotone::kDecoders + twotone::kDecoderSize * static_cast<std::size_t>(code) +
           field;
}

std::size_t twoToneAlertByteAt(int code) {
    return kTwoTone + twotone::kAlertBytes + static_cast<std::size_t>(code);
}

std::optional<int> toneFrequency(const RadioImage& image, int code, Tone tone) {
    const auto tenths =
        decodeToneFrequency(image.mainSpan(toneFrequencyAt(code, tone), twotone::kFrequencySize));
    if (!tenths || *tenths < kToneLowest || *tenths > kToneHighest) return std::nullopt;
    return tenths;
}

void setToneFrequency(RadioImage& image, int code, Tone tone, int tenths) {
    const auto bytes = encodeToneFrequency(std::clamp(tenths, kToneLowest, kToneHighest));
    auto field = image.mainSpan(toneFrequencyAt(code, tone), twotone::kFrequencySize);
    if (std::equal(bytes.begin(), bytes.end(), field.begin())) return;
    std::copy(bytes.begin(), bytes.end(), field.begin());
    const auto parameters = twoToneParameters(std::clamp(tenths, kToneLowest, kToneHighest));
    std::copy(parameters.begin(), parameters.end(),
              image.mainSpan(toneParametersAt(code, tone), twotone::kParameterSize).begin());
}

}  // namespace zid
