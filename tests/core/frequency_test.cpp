#include "core/model/frequency.h"

#include <gtest/gtest.h>

#include "core/channels/channel_store.h"
#include "core/model/model_tables.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using test::record;

TEST(Frequency, PacksTenHertzBcdLeastSignificantFirst) {
    FrequencyField field{};
    ASSERT_GE(encodeFrequency("136.0975", kVhf, false, field, '.'), 0);
    EXPECT_EQ(field, (FrequencyField{0x50, 0x97, 0x60, 0x13}));
    EXPECT_EQ(decodeFrequency(field, '.'), "136.09750");
    EXPECT_EQ(decodeFrequency(FrequencyField{0x00, 0x00, 0x54, 0x04}, '.'), "45.40000");
    EXPECT_EQ(decodeFrequency(FrequencyField{0xFF, 0xFF, 0xFF, 0xFF}, '.'), std::nullopt);
    EXPECT_EQ(decodeFrequency(field, ','), "136,09750");
}

TEST(Frequency, StepSearchByBand) {
    struct Case {
        const char* text;
        int family;
        bool fine;
        int step;
        const char* stored;
    };
    const Case cases[] = {
        {"145.00125", kVhf, false, kStep5000, "145.00000"},
        {"145.00125", kVhf, true, kStep1250, "145.00125"},
        {"150.0", kVhf, false, kStep6250, "150.00000"},
        {"146.0025", kVhf, false, kStep7500, "146.00250"},
        {"146.0075", kVhf, false, kStep2500, "146.00750"},
        {"145.0033", kVhf, false, kStep5000, "145.00000"},
        {"450.0075", kUhf, false, kStep6250, "450.00625"},
        {"440.0030", kUhf, false, kStep6250, "440.00000"},
        {"460.005", kUhf, false, kStep5000, "460.00500"},
        {"45.4025", kLowBand, false, kStep5000, "45.40000"},
        {"33.4", kLowBand, false, kStep5000, "33.40000"},
    };
    for (const Case& c : cases) {
        FrequencyField field{};
        EXPECT_EQ(encodeFrequency(c.text, c.family, c.fine, field, '.'), c.step) << c.text;
        EXPECT_EQ(decodeFrequency(field, '.'), c.stored) << c.text;
    }
}

TEST(Frequency, NothingIsEncodedForEmptyOrZero) {
    for (const char* text : {"", "0", "0.0", "abc"}) {
        FrequencyField field{1, 2, 3, 4};
        EXPECT_EQ(encodeFrequency(text, kVhf, false, field, '.'), -1) << text;
        EXPECT_EQ(field, (FrequencyField{1, 2, 3, 4})) << text;
    }
    FrequencyField field{};
    // Huge values clamp to the largest storable frequency rather than overflowing.
    EXPECT_GE(encodeFrequency("1e300", kUhf, false, field, '.'), 0);
    EXPECT_EQ(decodeFrequency(field, '.'), "999.99375");
}

TEST(Frequency, LocaleDecimalPointIsHonoured) {
    FrequencyField field{};
    ASSERT_GE(encodeFrequency("136,0975", kVhf, false, field, ','), 0);
    EXPECT_EQ(decodeFrequency(field, ','), "136,09750");
    // With a comma locale the dot ends the number, as the C library reads it.
    ASSERT_GE(encodeFrequency("136.0975", kVhf, false, field, ','), 0);
    EXPECT_EQ(decodeFrequency(field, '.'), "136.00000");
}

TEST(Frequency, ChannelCheckAgainstTheBandCode) {
    struct Case {
        int code;
        const char* text;
        bool accepted;
        const char* rewritten;
    };
    const Case cases[] = {
        {1, "20", false, " 24.70000"},  {1, "60", false, " 42.00000"},
        {1, "33.4", true, " 33.40000"}, {5, "170.0", false, "170.00000"},
        {5, "150", true, "150.00000"},  {9, "480", true, "480.00000"},
        {9, "490", false, "490.00000"}, {4, "", false, "143.00000"},
        // Band 24.7-42.0 reaches below the low band's plausible 29.7: inside the band is
        // taken as typed; below the band and below 29.7 is refused at the band's edge.
        {1, "25.0", true, " 25.00000"}, {1, "24.7", true, " 24.70000"},
        {1, "29.6", true, " 29.60000"}, {1, "24.6", false, " 24.70000"},
        // Between the band and the plausible range: refused, shown as typed.
        {1, "45", false, " 45.00000"},  {2, "29.8", false, " 29.80000"},
    };
    for (const Case& c : cases) {
        RadioImage image;
        setModelRecord(image, record(c.code <= 3   ? "Q0110"
                                     : c.code <= 5 ? "Q0120"
                                                   : "Q0130",
                                     c.code));
        const auto check = checkChannelFrequency(image, c.text, false, false, '.');
        EXPECT_EQ(check.band, 1);
        EXPECT_EQ(check.accepted, c.accepted) << c.code << " " << c.text;
        EXPECT_EQ(check.text, c.rewritten) << c.code << " " << c.text;
    }
}

TEST(Frequency, DualBandPlacesReceiveByValueAndTransmitByTheChannel) {
    RadioImage image;
    setModelRecord(image, record("Q0130", 6, 0x40, 4));  // UHF band 1, VHF band 2
    EXPECT_EQ(checkChannelFrequency(image, "150", false, false, '.').band, 2);
    EXPECT_EQ(checkChannelFrequency(image, "460", false, false, '.').band, 1);
    EXPECT_EQ(checkChannelFrequency(image, "60", false, false, '.').band,
              2);  // fits no family: smaller code
    EXPECT_EQ(checkChannelFrequency(image, "150", true, false, '.').band, 1);
    const auto check = checkChannelFrequency(image, "150", true, false, '.');
    EXPECT_FALSE(check.accepted);  // a VHF value against the UHF band
}

TEST(Frequency, ListCheckUsesTheBandLimits) {
    // Inside the band: kept as typed, also where the band reaches beyond the family's
    // plausible range (29.7-50.0 MHz on the low band). Outside the band and beyond the range:
    // the band's nearer limit. Outside the band within the range: refused.
    struct Case {
        int type;  // band code of an LX-110
        const char* text;
        bool accepted;
        const char* rewritten;
    };
    const Case cases[] = {{3, "52.0", true, "52.00000"},  // band 35-55, above the range
                          {3, "55", true, "55.00000"},   {3, "56", true, "55.00000"},
                          {3, "20", true, "35.00000"},   {3, "30", false, "30.00000"},
                          {3, "45.1", true, "45.10000"}, {3, "", true, ""},
                          {1, "25.0", true, "25.00000"},  // band 24.7-42, below the range
                          {1, "24.7", true, "24.70000"}, {1, "24.6", true, "24.70000"},
                          {1, "45", false, "45.00000"},  {1, "50.1", true, "42.00000"}};
    for (const Case& c : cases) {
        RadioImage image;
        setModelRecord(image, record("Q0110", c.type));
        setupBandLimits(image);
        const auto check = checkListFrequency(image, c.text, 1, '.');
        EXPECT_EQ(check.accepted, c.accepted) << c.type << " " << c.text;
        EXPECT_EQ(check.text, c.rewritten) << c.type << " " << c.text;
    }
}

TEST(Frequency, ChannelStepBitsFollowTheStepCode) {
    struct Case {
        const char* text;
        bool transmit;
        std::uint16_t w0c, w0e;
    };
    // Start from a record whose words are all zeros to see exactly the bits written.
    const Case cases[] = {
        {"150.0", false, 0xC100, 0x0000},      // 6.25: X=1 Y=0 Z=3
        {"146.0025", false, 0xD000, 0x0000},   // 7.5: Y=1 Z=3
        {"146.0075", false, 0x1100, 0x0000},   // 2.5: X=1 Y=1 Z=0
        {"145.00125", false, 0x5100, 0x0000},  // 1.25, ...125: Z=1
        {"145.00375", false, 0x9100, 0x0000},  // 1.25, ...375: Z=2
        {"150.0", true, 0x0200, 0x0C00},      {"146.0025", true, 0x2000, 0x0C00},
        {"145.01625", true, 0x2200, 0x0400},
    };
    for (const Case& c : cases) {
        RadioImage image({false, true});
        setModelRecord(image, record("Q0120", 4));
        ChannelStore store(image);
        const int id = store.createChannel(0, 0);
        ASSERT_GE(id, 0);
        auto r = image.channelRecord(id);
        writeWord(r, 0x0C, 0);
        writeWord(r, 0x0E, 0);
        store.setChannelFrequency(0, 0, c.transmit, c.text);
        EXPECT_EQ(readWord(r, 0x0C), c.w0c) << c.text << (c.transmit ? " tx" : " rx");
        EXPECT_EQ(readWord(r, 0x0E), c.w0e) << c.text << (c.transmit ? " tx" : " rx");
    }
}

TEST(Frequency, StoringOneDirectionKeepsTheOtherBits) {
    std::array<std::uint8_t, 16> record{};
    record.fill(0xFF);
    setChannelStepBits(record, false, kStep5000, 14500000);
    EXPECT_EQ(readWord(record, 0x0C), 0xEEFF);  // receive X and Y cleared, all else kept
    EXPECT_EQ(readWord(record, 0x0E), 0xFFFF);
    setChannelStepBits(record, true, kStep2500, 14600750);
    EXPECT_EQ(readWord(record, 0x0E), 0xF3FF);
    clearTransmitStepBits(record);
    EXPECT_EQ(readWord(record, 0x0C) & 0x2200, 0x2200);
    EXPECT_EQ(readWord(record, 0x0E) & 0x0C00, 0x0C00);
}

}  // namespace
}  // namespace zid
