/*
 * Checks the tone helpers. normaliseTone tidies typed tone text, toneTextToCode and toneCodeToText
 * convert between text and a 16-bit stored code, and toneListText gives the text at each list
 * position, all with a chosen decimal point and off text.
 */
#include "core/model/tone.h"

#include <gtest/gtest.h>

namespace zid {
namespace {

constexpr std::string_view kOff = "None";

TEST(Tone, Normalise) {
    // Per these cases, analogue values are cut, not rounded, to one decimal and held within 67.0
    // to 254.1. A lower-case d code and -5 both give 67.0, and a D code's unknown last letter
    // becomes N.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"D8", "D700N"},         {"D023I", "D023I"},
        {"D023X", "D023N"}, {"D9/9Iextra", "D707I"}, {"d023n", "67.0"},
        {"300", "254.1"},   {"10", "67.0"},          {"88.53", "88.5"},
        {"100", "100.0"},   {"123.45", "123.4"},     {"-5", "67.0"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normaliseTone(in, '.'), out) << in;
    EXPECT_EQ(normaliseTone("88,5", ','), "88,5");
}

TEST(Tone, CodesAndTexts) {
    struct Case {
        const char* text;
        std::uint16_t code;
    };
    // An analogue tone is stored in tenths: 0x029E is 670 for 67.0. A D code keeps its octal
    // number in the low bits (023 is 0x13, 754 is 0x1EC) beside 0x2800, with 0x8000 added for I.
    // The off text maps to 0xFFFF.
    const Case cases[] = {{"67.0", 0x029E},  {"D023N", 0x2813}, {"D023I", 0xA813},
                          {"D754N", 0x29EC}, {"254.1", 2541},   {"None", 0xFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(toneTextToCode(c.text, kOff, '.'), c.code) << c.text;
        EXPECT_EQ(toneCodeToText(c.code, kOff, '.'), c.text) << c.text;
    }
    EXPECT_EQ(toneTextToCode("", kOff, '.'), 0xFFFF);
    // Bits 9 to 11 play no part in decoding a DQT code.
    EXPECT_EQ(toneCodeToText(0x2013, kOff, '.'), "D023N");
    EXPECT_EQ(toneCodeToText(0xAE13, kOff, '.'), "D023I");
    EXPECT_EQ(toneCodeToText(0x029E, kOff, ','), "67,0");
}

TEST(Tone, EveryListEntryRoundTrips) {
    EXPECT_EQ(toneListText(0, kOff, '.'), kOff);
    EXPECT_EQ(toneListText(1, kOff, '.'), "67.0");
    EXPECT_EQ(toneListText(39, kOff, '.'), "250.3");
    EXPECT_EQ(toneListText(40, kOff, '.'), "D023N");
    EXPECT_EQ(toneListText(122, kOff, '.'), "D754N");
    EXPECT_EQ(toneListText(123, kOff, '.'), "D023I");
    EXPECT_EQ(toneListText(205, kOff, '.'), "D754I");
    EXPECT_EQ(toneListText(206, kOff, '.'), "");
    EXPECT_EQ(toneListText(13, kOff, ','), "100,0");
    for (char point : {'.', ','}) {
        std::uint16_t previous = 0;
        for (int position = 0; position < kToneListSize; ++position) {
            const std::string text = toneListText(position, kOff, point);
            const std::uint16_t code = toneTextToCode(text, kOff, point);
            EXPECT_EQ(toneCodeToText(code, kOff, point), text) << position;
            if (position > 1 && position != 40 && position != 123) {
                EXPECT_GT(code, previous) << position;
            }
            previous = code;
        }
    }
}

}  // namespace
}  // namespace zid
