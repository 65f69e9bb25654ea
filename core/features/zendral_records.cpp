#include "core/features/zendral_records.h"

#include <algorithm>
#include <bit>

namespace zid {

using namespace layout;
using namespace zendral;

namespace {

constexpr std::uint8_t kFrameBytes[2][8] = {
    {0xAA, 0xAA, 0xAA, 0xAA, 0x23, 0xEB, 0xFE, 0x80},
    {0xAA, 0xAA, 0xAA, 0xAA, 0x23, 0xEB, 0xFC, 0x80},
};

std::uint16_t highFirst(std::span<const std::uint8_t> r, std::size_t at) {
    return static_cast<std::uint16_t>((r[at] << 8) | r[at + 1]);
}

}  // namespace

std::uint16_t zendralCheckWord(std::span<const std::uint8_t> record) {
    std::uint16_t w[4] = {highFirst(record, 6), highFirst(record, 8), highFirst(record, 10), 0};
    int parity = std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]);
    for (int i = 0; i < 48; ++i) {
        if (w[0] & 0x8000) w[0] ^= 0xE815;
        for (int k = 0; k < 4; ++k) {
            const std::uint16_t carry = k < 3 ? static_cast<std::uint16_t>(w[k + 1] >> 15) : 0;
            w[k] = static_cast<std::uint16_t>((w[k] << 1) | carry);
        }
    }
    std::uint16_t r = w[0] ^ 0x0002;
    parity += std::popcount(r);
    if (parity & 1) r |= 0x0001;
    return r;
}

void regenerateZendralRecords(RadioImage& image) {
    const std::uint8_t fleet = image.mainByte(kZendral + kFleet);
    const std::uint16_t id = image.word(kZendral + kId);
    for (std::size_t at : kRecords) {
        auto record = image.mainSpan(kZendral + at, kRecordSize);
        record[8] = fleet;
        record[9] = static_cast<std::uint8_t>((id >> 4) & 0xFF);
        record[10] = static_cast<std::uint8_t>(((id & 0x0F) << 4) | ((id >> 8) & 0x0F));
        record[11] = static_cast<std::uint8_t>(id & 0xFF);
        const std::uint16_t check = zendralCheckWord(record);
        record[12] = static_cast<std::uint8_t>(check >> 8);
        record[13] = static_cast<std::uint8_t>(check & 0xFF);
    }
    rebuildZendralDerivedBlock(image);
}

// The derived block is the radio's own copy of the two finished identity frames, record 0
// then record 1, byte for byte (28 bytes). Nothing else in the image says what the block
// holds; the frames are what the identity determines, so a block that repeats them is
// always consistent with the fleet and ID the radio sends, and a radio that takes its
// frames from either place sends the same thing. It depends on nothing but the records,
// so rebuilding it after every record regeneration keeps it exact.
void rebuildZendralDerivedBlock(RadioImage& image) {
    auto derived = image.mainSpan(kZendralDerived, kDerivedSize);
    const auto records = image.mainSpan(kZendral + kRecords[0], kDerivedSize);
    std::copy(records.begin(), records.end(), derived.begin());
}

void setZendralDefaults(RadioImage& image) {
    image.mainByte(kZendral + kSideTone) = 1;
    image.setWord(kZendral + kWord01, 10);
    image.mainByte(kZendral + kFleet) = 1;
    image.setWord(kZendral + kId, 1);
    image.setWord(kZendral + kDelay, 490);
    for (int r = 0; r < 2; ++r) {
        auto record = image.mainSpan(kZendral + kRecords[r], kRecordSize);
        std::copy(std::begin(kFrameBytes[r]), std::end(kFrameBytes[r]), record.begin());
    }
    regenerateZendralRecords(image);
}

bool repairZendralDefaults(RadioImage& image) {
    bool changed = false;
    auto fixByte = [&](std::size_t at, std::uint8_t value) {
        if (image.mainByte(at) == 0xFF) {
            image.mainByte(at) = value;
            changed = true;
        }
    };
    auto fixWord = [&](std::size_t at, std::uint16_t value) {
        if (image.word(at) == 0xFFFF) {
            image.setWord(at, value);
            changed = true;
        }
    };
    fixByte(kZendral + kSideTone, 1);
    fixWord(kZendral + kWord01, 10);
    fixByte(kZendral + kFleet, 1);
    fixWord(kZendral + kId, 1);
    fixWord(kZendral + kDelay, 490);
    for (int r = 0; r < 2; ++r)
        for (std::size_t i = 0; i < 8; ++i) fixByte(kZendral + kRecords[r] + i, kFrameBytes[r][i]);
    if (changed) regenerateZendralRecords(image);
    return changed;
}

}  // namespace zid
