/*
 * Converts DTMF encoder settings and text fields between their stored bytes and their displayed
 * values. The speed byte is an index 0–3 into the rate table. Each digit-time byte stores
 * milliseconds / 10 plus an offset that depends on that index, so setDtmfSpeed removes the old
 * offset and adds the new one before anything reads the times again. Auto-dial entries store * and
 * # as the bytes 'E' and 'F'. The helpers read and write only the image bytes they are given.
 */
#include "core/features/dtmf_codes.h"

#include <algorithm>
#include <array>

#include "core/model/image_layout.h"

namespace zid {

using namespace layout;

namespace {
constexpr std::array<int, 4> kRates{6, 8, 10, 15};
constexpr std::array<int, 4> kOffsets{8, 6, 5, 3};
constexpr std::array<int, 4> kTimes{0, 100, 500, 1000};  // milliseconds; codes are / 10

std::uint8_t& byteAt(RadioImage& image, std::size_t field) {
    return image.mainByte(kCommon + field);
}

int speedIndex(const RadioImage& image) {
    return image.mainByte(kCommon + common::kDtmfSpeed);
}

void moveOffsets(RadioImage& image, int by) {
    for (std::size_t field : {common::kDtmfFirstDigitTime, common::kDtmfStarHashTime})
        byteAt(image, field) = static_cast<std::uint8_t>(byteAt(image, field) + by);
}
}  // namespace

std::optional<int> dtmfDigitsPerSecond(int index) {
    if (index < 0 || index > 3) return std::nullopt;
    return kRates[static_cast<std::size_t>(index)];
}

int dtmfSpeedOffset(int index) {
    // An index outside 0–3 falls back to index 0's offset of 8, so the time readers never index
    // out of range.
    return (index < 0 || index > 3) ? kOffsets[0] : kOffsets[static_cast<std::size_t>(index)];
}

// Picks the highest rate not above the input; for example, 12 gives 2, and anything below 6 gives
// 0.
int dtmfSpeedIndexFor(long rate) {
    int index = 0;
    for (std::size_t i = 0; i < kRates.size(); ++i)
        if (rate >= kRates[i]) index = static_cast<int>(i);
    return index;
}

// Going from index 0 to 3, for example, turns a stored 58 (500 ms at offset 8) into 50 and then
// into 53.
void setDtmfSpeed(RadioImage& image, int index) {
    moveOffsets(image, -dtmfSpeedOffset(speedIndex(image)));
    byteAt(image, common::kDtmfSpeed) = static_cast<std::uint8_t>(index);
    moveOffsets(image, dtmfSpeedOffset(index));
}

// Picks the largest time not above the input, divided by 10; for example, 700 gives 50, and a
// negative input gives 0.
int dtmfTimeCodeFor(long ms) {
    int code = 0;
    for (int t : kTimes)
        if (ms >= t) code = t / 10;
    return code;
}

std::optional<int> dtmfTimeMilliseconds(const RadioImage& image, std::size_t offset) {
    // For example, a byte of 18 at speed index 0 gives (18 − 8) · 10 = 100 ms.
    const int ms = (image.mainByte(offset) - dtmfSpeedOffset(speedIndex(image))) * 10;
    if (std::find(kTimes.begin(), kTimes.end(), ms) == kTimes.end()) return std::nullopt;
    return ms;
}

void setDtmfTime(RadioImage& image, std::size_t offset, long ms) {
    image.mainByte(offset) =
        static_cast<std::uint8_t>(dtmfTimeCodeFor(ms) + dtmfSpeedOffset(speedIndex(image)));
}

void stepDtmfTime(RadioImage& image, std::size_t offset, int direction) {
    const auto now = dtmfTimeMilliseconds(image, offset);
    const int index =
        now ? static_cast<int>(std::find(kTimes.begin(), kTimes.end(), *now) - kTimes.begin()) : -1;
    // Stepping wraps around: up from 1000 goes to 0 and down from 0 goes to 1000. A value that is
    // not one of the four times steps up to 0 or down to 1000.
    const int next = direction > 0 ? (index >= 0 && index < 3 ? index + 1 : 0)
                                   : (index > 0 && index <= 3 ? index - 1 : 3);
    setDtmfTime(image, offset, kTimes[static_cast<std::size_t>(next)]);
}

std::string dtmfCodeText(std::span<const std::uint8_t> field) {
    std::string t;
    for (std::uint8_t b : field) {
        if (b == 0xFF || b == ' ' || b < 0x20 || b >= 0x7F) break;  // no code goes on past these
        t += static_cast<char>(b);
    }
    return t;
}

std::string autoDialText(std::span<const std::uint8_t> entry) {
    std::string t;
    for (std::uint8_t b : entry) {
        if (b == 'E')
            t += '*';
        else if (b == 'F')
            t += '#';
        else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'D'))
            t += static_cast<char>(b);
        else
            break;  // 0 ends a number, 0xFF an empty entry
    }
    return t;
}

// Text containing a space is rejected and leaves the entry unchanged. Empty text fills the entry
// with 0xFF. Other text zero-fills the entry first, and characters beyond the entry's size are
// dropped.
bool storeAutoDial(std::span<std::uint8_t> entry, const std::string& text) {
    if (text.find(' ') != std::string::npos) return false;
    if (text.empty()) {
        std::fill(entry.begin(), entry.end(), 0xFF);
        return true;
    }
    std::fill(entry.begin(), entry.end(), 0);
    for (std::size_t i = 0; i < std::min(text.size(), entry.size()); ++i) {
        const char ch = text[i];
        if (ch == '*')
            entry[i] = 'E';
        else if (ch == '#')
            entry[i] = 'F';
        else if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'D'))
            entry[i] = static_cast<std::uint8_t>(ch);
    }
    return true;
}

}  // namespace zid
