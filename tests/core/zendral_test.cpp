// Zendral: the own identity, the two data-frame records with their check words, the derived
// block, and the delay and side tone rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/features/zendral_records.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;
using Bytes = std::vector<std::uint8_t>;

class ZendralTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int valueId) { return test::featureRow(32791, valueId); }
    Bytes bytes(std::size_t offset, std::size_t n) {
        const auto s = image.mainSpan(offset, n);
        return Bytes(s.begin(), s.end());
    }
    Bytes record(int r) { return bytes(kZendral + (r == 0 ? 0x08 : 0x16), 14); }
    // Wipes both records' identity and check bytes and the derived block, so that only a
    // rebuild can bring them back.
    void spoil() {
        for (std::size_t at : {0x08u, 0x16u})
            for (std::size_t i = 8; i < 14; ++i) image.mainByte(kZendral + at + i) = 0x00;
        for (std::size_t i = 0; i < 28; ++i) image.mainByte(kZendralDerived + i) = 0x00;
    }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    FeatureContext context{image, texts};
};

// Worked by hand from the shift-register rule: with W1 = W2 = W3 = 0 nothing is ever XORed,
// R = 0, bit 1 inverted gives 2, one bit in all: odd, so bit 0 is set: 0x0003. With only bit
// 0 of W3 set, that bit reaches bit 15 of W1 after 47 shifts; the 48th XORs 0xE815 (0x6815)
// and shifts (0xD02A); bit 1 inverted gives 0xD028, whose 5 bits and W3's one are even.
TEST(ZendralCheckWord, HandWorkedValues) {
    struct Case {
        std::array<std::uint8_t, 6> bytes6to11;
        std::uint16_t check;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0x0003},
        {{0, 0, 0, 0, 0, 1}, 0xD028},
        // The default frames with fleet 1 and ID 1000.
        {{0xFE, 0x80, 0x01, 0x00, 0x10, 0x01}, 0x228C},
        {{0xFC, 0x80, 0x01, 0x00, 0x10, 0x01}, 0xC7B9},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 14> record{};
        std::copy(c.bytes6to11.begin(), c.bytes6to11.end(), record.begin() + 6);
        EXPECT_EQ(zendralCheckWord(record), c.check) << std::hex << c.check;
    }
}

TEST_F(ZendralTest, FleetOrIdChangeRebuildsBothRecordsAndTheDerivedBlock) {
    const Bytes frame0{0xAA, 0xAA, 0xAA, 0xAA, 0x23, 0xEB, 0xFE, 0x80};
    const Bytes frame1{0xAA, 0xAA, 0xAA, 0xAA, 0x23, 0xEB, 0xFC, 0x80};
    auto with = [](Bytes frame, Bytes tail) {
        frame.insert(frame.end(), tail.begin(), tail.end());
        return frame;
    };
    struct Case {
        int id;
        const char* typed;
        std::size_t stored;  // where the value lands
        int storedValue;
        Bytes tail0, tail1;  // record bytes +8 to +13
    };
    const Case cases[] = {
        // 50 is below the range: fleet 100, byte 1.
        {1174,
         "50",
         zendral::kFleet,
         1,
         {0x01, 0x00, 0x10, 0x01, 0x22, 0x8C},
         {0x01, 0x00, 0x10, 0x01, 0xC7, 0xB9}},
        {1174,
         "349",
         zendral::kFleet,
         0xFA,
         {0xFA, 0x00, 0x10, 0x01, 0xB1, 0x55},
         {0xFA, 0x00, 0x10, 0x01, 0x54, 0x60}},
        // ID 1000 is the word 1: +9 0x00, +10 0x10, +11 0x01.
        {1175,
         "1000",
         zendral::kId,
         1,
         {0x01, 0x00, 0x10, 0x01, 0x22, 0x8C},
         {0x01, 0x00, 0x10, 0x01, 0xC7, 0xB9}},
        // 5000 is above: ID 4999, the word 4000 = 0xFA0: +9 0xFA, +10 0x0F, +11 0xA0.
        {1175,
         "5000",
         zendral::kId,
         4000,
         {0x01, 0xFA, 0x0F, 0xA0, 0x8D, 0x80},
         {0x01, 0xFA, 0x0F, 0xA0, 0x68, 0xB5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::makeNew(image, defaultModelRecord());
        spoil();
        row(c.id).commit(context, c.typed);
        const int stored = c.stored == zendral::kId ? image.word(kZendral + c.stored)
                                                    : image.mainByte(kZendral + c.stored);
        EXPECT_EQ(stored, c.storedValue);
        EXPECT_EQ(record(0), with(frame0, c.tail0));
        EXPECT_EQ(record(1), with(frame1, c.tail1));
        EXPECT_EQ(bytes(kZendralDerived, 28), with(record(0), record(1)));
    }
    // A spin step rebuilds them as well.
    spoil();
    row(1174).step(context, +1);  // 100 -> 101
    EXPECT_EQ(image.mainByte(kZendral + zendral::kFleet), 2);
    EXPECT_EQ(record(0)[8], 2);
    EXPECT_EQ(record(1)[8], 2);
    EXPECT_EQ(bytes(kZendralDerived, 28), with(record(0), record(1)));
}

TEST_F(ZendralTest, EntriesShowsAndSpins) {
    image.mainByte(kZendral + zendral::kFleet) = 0xFF;
    image.setWord(kZendral + zendral::kId, 0xFFFF);
    EXPECT_EQ(row(1174).text(context), "");  // not set
    EXPECT_EQ(row(1175).text(context), "");
    row(1174).step(context, -1);  // from not set, down wraps to the top
    EXPECT_EQ(row(1174).text(context), "349");
    row(1174).step(context, +1);
    EXPECT_EQ(row(1174).text(context), "100");
    row(1175).step(context, +1);
    EXPECT_EQ(row(1175).text(context), "1000");
    row(1175).step(context, -1);
    EXPECT_EQ(row(1175).text(context), "4999");

    struct Delay {
        const char* typed;
        int word;
        const char* shown;
    };
    for (const Delay& d : {Delay{"5", 90, "0"}, Delay{"", 490, "400"}, Delay{"123", 210, "120"},
                           Delay{"7000", 6090, "6000"}}) {
        row(1178).commit(context, d.typed);
        EXPECT_EQ(image.word(kZendral + zendral::kDelay), d.word) << d.typed;
        EXPECT_EQ(row(1178).text(context), d.shown);
    }
    row(1178).step(context, +1);  // 6000 wraps to 0
    EXPECT_EQ(image.word(kZendral + zendral::kDelay), 90);
    row(1178).step(context, -1);
    EXPECT_EQ(image.word(kZendral + zendral::kDelay), 6090);
    row(1178).step(context, -1);
    EXPECT_EQ(image.word(kZendral + zendral::kDelay), 6080);

    row(1176).choose(context, 0);
    EXPECT_EQ(image.mainByte(kZendral + zendral::kSideTone), 0);
    row(1176).choose(context, 1);
    EXPECT_EQ(image.mainByte(kZendral + zendral::kSideTone), 1);
}

}  // namespace
}  // namespace zid
