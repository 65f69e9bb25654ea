#include "core/features/two_tone_codes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/image_layout.h"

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

// The radio's decoder finds each tone with a two-pole resonator (Q = 30) running at
// kDecoderSampleRate; its poles are those of an analogue resonator mapped by z = exp(sT).
// With w = 2 pi f / rate, zeta = 1 / (2 Q), r = exp(-zeta w), theta = w sqrt(1 - zeta^2):
//   bytes 0-1  A, the feedback coefficient round(65536 r cos theta), modulo 65536 (so
//              negative above a quarter of the sample rate)
//   bytes 2-3  B, the pole radius squared, round(65536 r^2)
//   bytes 4-5  G, the input gain, round(kDecoderGainScale (1 - r^2) sin theta)
//   byte 6     N, the measuring window of ten tone periods, round(10 rate / f) samples
// Words are lowest byte first, like the rest of the image. A, B and N give the factory
// bytes of all three default tones exactly (321.7, 600.9 and 928.1 Hz). G is the resonator's
// unit-peak-gain term scaled by the constant that fits those three best: exact at 321.7 Hz,
// within 1 % at the other two; no smooth formula found gives all three exactly, so G is an
// estimate. The bytes are written only for a tone whose frequency changed, so images that
// carry the radio's own parameters keep them; and a factory tone gets the factory bytes, so
// typing it back gives back what a new configuration holds.
namespace {

struct FactoryTone {
    int tenths;
    std::array<std::uint8_t, 7> parameters;
};
// The tones A, B and C of every code in a new configuration, with the radio's own bytes.
constexpr FactoryTone kFactoryTones[] = {
    {3217, {0x15, 0xF1, 0x39, 0xFD, 0xB3, 0x00, 0xC0}},
    {9281, {0xB2, 0x93, 0x10, 0xF8, 0x00, 0x05, 0x43}},
    {6009, {0x79, 0xCF, 0xD5, 0xFA, 0x5A, 0x02, 0x67}},
};

}  // namespace

std::array<std::uint8_t, 7> twoToneParameters(int tenths) {
    for (const FactoryTone& factory : kFactoryTones)
        if (factory.tenths == tenths) return factory.parameters;
    constexpr double kDecoderSampleRate = 6172.74;
    constexpr double kResonatorQ = 30.0;
    constexpr double kDecoderGainScale = 51395.0;
    const double hertz = tenths / 10.0;
    const double zeta = 1.0 / (2.0 * kResonatorQ);
    const double omega = 2.0 * std::numbers::pi * hertz / kDecoderSampleRate;
    const double radius = std::exp(-zeta * omega);
    const double theta = omega * std::sqrt(1.0 - zeta * zeta);
    auto round = [](double v) { return static_cast<long>(std::floor(v + 0.5)); };
    auto word = [](long v) { return static_cast<std::uint16_t>(v & 0xFFFF); };
    const std::uint16_t feedback = word(round(65536.0 * radius * std::cos(theta)));
    const std::uint16_t radiusSquared = word(round(65536.0 * radius * radius));
    const std::uint16_t gain =
        word(round(kDecoderGainScale * (1.0 - radius * radius) * std::sin(theta)));
    const long window = round(10.0 * kDecoderSampleRate / hertz);
    auto lo = [](std::uint16_t w) { return static_cast<std::uint8_t>(w & 0xFF); };
    auto hi = [](std::uint16_t w) { return static_cast<std::uint8_t>(w >> 8); };
    return {lo(feedback),
            hi(feedback),
            lo(radiusSquared),
            hi(radiusSquared),
            lo(gain),
            hi(gain),
            static_cast<std::uint8_t>(std::clamp(window, 0L, 255L))};
}

std::array<std::uint8_t, twotone::kCodeSize> factoryTwoToneCode() {
    std::array<std::uint8_t, twotone::kCodeSize> code{};
    code.fill(0xFF);
    for (std::size_t t = 0; t < std::size(kFactoryTones); ++t) {
        const auto& factory = kFactoryTones[t];
        std::copy(factory.parameters.begin(), factory.parameters.end(),
                  code.begin() + static_cast<std::ptrdiff_t>(twotone::kParameters +
                                                             twotone::kParameterSize * t));
        const auto frequency = encodeToneFrequency(factory.tenths);
        std::copy(frequency.begin(), frequency.end(),
                  code.begin() + static_cast<std::ptrdiff_t>(twotone::kFrequencies +
                                                             twotone::kFrequencySize * t));
    }
    return code;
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
