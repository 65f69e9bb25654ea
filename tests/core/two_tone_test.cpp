// 2-Tone: packed-decimal tone frequencies, the tone parameters derived only for a tone that
// changed, decoder format lists that exclude each other, the enable rules and the Call
// Alert / Transpond pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/features/call_alert.h"
#include "core/features/settings_rows.h"
#include "core/features/two_tone_codes.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using Bytes = std::vector<std::uint8_t>;

class TwoToneTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int code, int valueId) {
        for (const FeatureRow& r : view.pages[static_cast<std::size_t>(code)].rows)
            if (r.valueId == valueId) return r;
        ADD_FAILURE() << "no row " << valueId;
        return view.pages[0].rows[0];
    }
    Bytes bytes(std::size_t offset, std::size_t n) {
        auto s = image.mainSpan(offset, n);
        return Bytes(s.begin(), s.end());
    }
    std::vector<int> listData(int code, int valueId) {
        std::vector<int> data;
        for (const ListItem& item : row(code, valueId).options(context)) data.push_back(item.data);
        return data;
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    FeatureContext context{image, texts};
    const FeatureViewTable& view = *featureView(32780);
};

TEST_F(TwoToneTest, FrequenciesArePackedDecimalDigits) {
    struct Case {
        int tenths;
        Bytes stored;
    };
    for (const Case& c : {Case{10000, {0x00, 0x00, 0x01}}, Case{2885, {0x85, 0x28, 0x00}},
                          Case{28400, {0x00, 0x84, 0x02}}, Case{3217, {0x17, 0x32, 0x00}}}) {
        const auto encoded = encodeToneFrequency(c.tenths);
        EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), c.stored) << c.tenths;
        EXPECT_EQ(decodeToneFrequency(c.stored), c.tenths);
    }
    EXPECT_FALSE(decodeToneFrequency(Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(decodeToneFrequency(Bytes{0x0A, 0x00, 0x01}));
}

TEST_F(TwoToneTest, TypedTonesAreClampedRoundedAndShown) {
    // Code 1, tone A: frequency at 2-tone area + 0x20 + 0x15.
    const std::size_t a = 0x80 + 0x20 + 0x15;
    struct Case {
        const char* typed;
        Bytes stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{"1000", {0x00, 0x00, 0x01}, "1000.0"}, Case{"288.5", {0x85, 0x28, 0x00}, "288.5"},
          Case{"1000.37", {0x03, 0x00, 0x01}, "1000.3"}, Case{"100", {0x85, 0x28, 0x00}, "288.5"},
          Case{"3000", {0x00, 0x84, 0x02}, "2840.0"}}) {
        row(1, 1080).commit(context, c.typed);
        EXPECT_EQ(bytes(a, 3), c.stored) << c.typed;
        EXPECT_EQ(row(1, 1080).text(context), c.shown) << c.typed;
    }
    image.mainSpan(a, 3)[0] = 0xFF;
    EXPECT_EQ(row(1, 1080).text(context), "");  // not a frequency: nothing shown
}

TEST_F(TwoToneTest, SpinsWrapThroughTheRange) {
    const FeatureRow& a = row(0, 1080);
    a.commit(context, "2840");
    a.step(context, +1);
    EXPECT_EQ(a.text(context), "288.5");
    EXPECT_EQ(bytes(0x80 + 0x15, 3), (Bytes{0x85, 0x28, 0x00}));
    a.step(context, -1);
    EXPECT_EQ(a.text(context), "2840.0");
    a.step(context, -1);
    EXPECT_EQ(a.text(context), "2839.9");
}

TEST_F(TwoToneTest, ParametersFollowTheirOwnToneOnly) {
    const Bytes at1000{0x36, 0x84, 0x76, 0xF7, 0xB3, 0x05, 0x3E};

    // Tone A of code 1 carries parameters that are not the derived ones; they stay.
    const std::size_t code1 = 0x80 + 0x20;
    for (std::size_t i = 0; i < 7; ++i) image.mainByte(code1 + i) = 0x11;
    const RadioImage before = image;
    row(1, 1080).commit(context, "321.7");  // A as it was: nothing changes
    EXPECT_EQ(image.working(), before.working());

    row(1, 1081).commit(context, "1000");  // B of code 1
    const std::size_t bParams = code1 + 7, bFrequency = code1 + 0x18;
    for (std::size_t i = 0; i < 0x4000; ++i) {
        const bool ownByte =
            (i >= bParams && i < bParams + 7) || (i >= bFrequency && i < bFrequency + 3);
        if (!ownByte) {
            EXPECT_EQ(image.mainByte(i), before.mainByte(i)) << std::hex << i;
        }
    }
    EXPECT_EQ(bytes(bParams, 7), at1000);
    EXPECT_EQ(bytes(bFrequency, 3), (Bytes{0x00, 0x00, 0x01}));

    // A spin changes the frequency, so its parameters are derived again too.
    row(1, 1083).step(context, +1);  // C: 600.9 -> 601.0
    const auto c = twoToneParameters(6010);
    EXPECT_EQ(bytes(code1 + 14, 7), Bytes(c.begin(), c.end()));
    EXPECT_EQ(bytes(code1, 7), Bytes(7, 0x11));
}

// A factory tone typed back, into whichever code and tone, gives the factory bytes back.
TEST_F(TwoToneTest, FactoryTonesTypedBackGiveTheFactoryBytes) {
    const RadioImage fresh = image;
    row(1, 1081).commit(context, "1000");  // code 2, tone B
    ASSERT_NE(image.working(), fresh.working());
    row(1, 1081).commit(context, "928.1");
    EXPECT_EQ(image.working(), fresh.working());

    row(2, 1080).commit(context, "928.1");  // code 3, tone A takes tone B's factory tone
    EXPECT_EQ(bytes(0x80 + 0x40, 7), (Bytes{0xB2, 0x93, 0x10, 0xF8, 0x00, 0x05, 0x43}));
}

TEST_F(TwoToneTest, ParametersOfTheDecoderResonator) {
    // Worked by hand (rate 6172.74, Q 30): A = 65536 r cos(theta), B = 65536 r^2,
    // G = 51395 (1 - r^2) sin(theta), N = 10 rate / f, words lowest byte first.
    struct Case {
        int tenths;
        Bytes bytes;
        bool exactGain;  // the factory tones' bytes are their own; derived gains estimates
    };
    const Case cases[] = {
        {3217, {0x15, 0xF1, 0x39, 0xFD, 0xB3, 0x00, 0xC0}, true},  // factory tone A
        {9281, {0xB2, 0x93, 0x10, 0xF8, 0x00, 0x05, 0x43}, true},  // factory tone B
        {6009, {0x79, 0xCF, 0xD5, 0xFA, 0x5A, 0x02, 0x67}, true},  // factory tone C
        {10000, {0x36, 0x84, 0x76, 0xF7, 0xB3, 0x05, 0x3E}, true},
        // above a quarter of the rate the coefficient is negative: 61864 is -3672
        {16000, {0xA8, 0xF1, 0x79, 0xF2, 0x97, 0x0A, 0x27}, true},
        {2885, {0xD9, 0xF3, 0x82, 0xFD, 0x91, 0x00, 0xD6}, true},   // lowest: N still a byte
        {28400, {0xB2, 0x13, 0x7C, 0xE8, 0x95, 0x04, 0x16}, true},  // highest
    };
    const int tone = 0x80 + 0x20;  // code 1, tone A
    for (const Case& c : cases) {
        // Another frequency first, so the one under test is derived afresh.
        row(1, 1080).commit(context, "500");
        row(1, 1080).commit(context,
                            std::to_string(c.tenths / 10) + "." + std::to_string(c.tenths % 10));
        const Bytes got = bytes(tone, 7);
        for (std::size_t i : {0u, 1u, 2u, 3u, 6u})
            EXPECT_EQ(got[i], c.bytes[i]) << c.tenths << " byte " << i;
        const int gain = got[4] | got[5] << 8, want = c.bytes[4] | c.bytes[5] << 8;
        if (c.exactGain) {
            EXPECT_EQ(gain, want) << c.tenths;
        } else {
            EXPECT_NEAR(gain, want, want / 100.0) << c.tenths;
        }
    }
}

TEST_F(TwoToneTest, DecoderFormatListsExcludeEachOther) {
    // New configuration: decoder 1 is 4 (A then B), decoder 2 is 0 (none).
    EXPECT_EQ(listData(0, 1071), (std::vector<int>{4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(listData(0, 1072), (std::vector<int>{0, 5, 6, 1, 2, 3}));
    row(0, 1072).choose(context, 2);
    EXPECT_EQ(image.mainByte(0x80 + 0x62), 2);
    EXPECT_EQ(listData(0, 1071), (std::vector<int>{4, 5, 6, 1, 3}));
    EXPECT_EQ(listData(1, 1071), (std::vector<int>{4, 5, 6, 1, 2, 3}));  // another code
    EXPECT_EQ(row(0, 1072).text(context), "B");
}

TEST_F(TwoToneTest, TonesAndDecoder2TypeFollowTheFormats) {
    struct Case {
        int format1, format2;
        bool a, b, c, type2;
    };
    for (const Case& k :
         {Case{4, 0, true, true, false, false}, Case{1, 0, true, false, false, false},
          Case{5, 2, true, true, true, true}, Case{6, 0, false, true, true, false},
          Case{3, 2, false, true, true, true}, Case{2, 1, true, true, false, true}}) {
        image.mainByte(0x80 + 0x60 + 6 * 2) = static_cast<std::uint8_t>(k.format1);
        image.mainByte(0x80 + 0x62 + 6 * 2) = static_cast<std::uint8_t>(k.format2);
        EXPECT_EQ(row(2, 1080).enabled(context), k.a) << k.format1 << "/" << k.format2;
        EXPECT_EQ(row(2, 1081).enabled(context), k.b) << k.format1 << "/" << k.format2;
        EXPECT_EQ(row(2, 1083).enabled(context), k.c) << k.format1 << "/" << k.format2;
        EXPECT_EQ(row(2, 1075).enabled(context), k.type2) << k.format1 << "/" << k.format2;
        EXPECT_TRUE(row(2, 1070).enabled(context));
    }
}

TEST(CallAlert, TheTwoSettingsShareTwoBytes) {
    struct Case {
        CallAlert setting;
        AlertBytes bytes;
    };
    for (const Case& c :
         {Case{{0, false}, {0, 0}}, Case{{0, true}, {2, 0}}, Case{{1, false}, {1, 1}},
          Case{{1, true}, {1, 3}}, Case{{2, false}, {1, 2}}, Case{{2, true}, {1, 4}}}) {
        EXPECT_EQ(callAlertBytes(c.setting), c.bytes) << c.setting.alert << c.setting.transpond;
        EXPECT_EQ(readCallAlert(c.bytes), c.setting) << c.setting.alert << c.setting.transpond;
    }
    // Pairs no write produces still read by the rule.
    EXPECT_EQ(readCallAlert({1, 0}), (CallAlert{0, true}));
    EXPECT_EQ(readCallAlert({0, 5}), (CallAlert{0, true}));
    EXPECT_EQ(readCallAlert({3, 1}), (CallAlert{0, true}));
}

TEST_F(TwoToneTest, CallAlertAndTranspondWriteTheirCodesBytes) {
    // Code 2: alert mode at 2-tone area + 0x64 + 12, alert byte at + 0x72 + 2.
    const std::size_t mode = 0x80 + 0x64 + 12, alert = 0x80 + 0x72 + 2;
    row(2, 1497).choose(context, 1);  // Transpond on, Call Alert stays 1
    EXPECT_EQ(image.mainByte(mode), 1);
    EXPECT_EQ(image.mainByte(alert), 3);
    row(2, 1050).choose(context, 0);
    EXPECT_EQ(image.mainByte(mode), 2);
    EXPECT_EQ(image.mainByte(alert), 0);
    EXPECT_EQ(row(2, 1497).number(context), 1);
    EXPECT_EQ(image.mainByte(0x80 + 0x64), 1);  // code 0 untouched
    EXPECT_EQ(image.mainByte(0x80 + 0x72), 1);
}

TEST_F(TwoToneTest, TheTerminalNamesEachCodeByItsTab) {
    FeatureTableSettings settings(view);
    std::vector<SettingLine> lines;
    settings.appendLines(context, lines, true);
    auto line = [&lines](const std::string& address) {
        for (const SettingLine& l : lines)
            if (l.address == address) return l;
        ADD_FAILURE() << address;
        return lines.front();
    };
    EXPECT_EQ(line("2-Tone: Code 1: A Tone [Hz]").value, "321.7");
    EXPECT_FALSE(line("2-Tone: Code 3: C Tone [Hz]").enabled);  // format A - B uses no C
    EXPECT_EQ(settings.apply(context, line("2-Tone: Code 2: B Tone [Hz]"), "1000.0").status,
              SetStatus::Applied);
    EXPECT_EQ(bytes(0x80 + 0x20 + 0x18, 3), (Bytes{0x00, 0x00, 0x01}));
    EXPECT_EQ(settings.apply(context, line("2-Tone: Code 2: B Tone [Hz]"), "4000").status,
              SetStatus::Adjusted);
    EXPECT_EQ(settings.apply(context, line("2-Tone: Code 1: Decoder2 Call Format"), "A - B").status,
              SetStatus::Refused);  // decoder 1 holds A - B
    EXPECT_EQ(settings.apply(context, line("2-Tone: Code 1: Decoder2 Call Format"), "C").status,
              SetStatus::Applied);
    EXPECT_EQ(image.mainByte(0x80 + 0x62), 3);
}

}  // namespace
}  // namespace zid
