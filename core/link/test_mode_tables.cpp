// The alignment items and the test channels of the image, as test mode sees them.
#include <algorithm>

#include "core/link/test_mode.h"
#include "core/model/frequency.h"
#include "core/model/model_tables.h"
#include "core/text/language.h"

namespace zid {

// Value indexes run without gaps over items 0 and 3 to 15, from 0 to 17: the four-point item 8
// takes 6 to 9 and the two-point item 13 takes 14 and 15. Unused command slots stay zero.
const std::array<AlignmentItem, kAlignmentItemCount>& alignmentItems() {
    // Value indexes: the 32 bytes of Read test-mode data hold the items in list order,
    // one byte per point; items 1 and 2 (enhanced radios only) are the two extra values.
    static const std::array<AlignmentItem, kAlignmentItemCount> items{{
        {103, {0x20}, 1, 0},
        {104, {0x32}, 1, proto::kTestDataSize},
        {105, {0x33}, 1, proto::kTestDataSize + 1},
        {106, {0x12}, 1, 1},
        {107, {0x30}, 1, 2},
        {108, {0x31}, 1, 3},
        {109, {0x14}, 1, 4},
        {110, {0x18}, 1, 5},
        {111, {0x17, 0x24, 0x25, 0x26}, 4, 6},
        {112, {0x19}, 1, 10},
        {113, {0x1A}, 1, 11},
        {114, {0x1D}, 1, 12},
        {115, {0x3A}, 1, 13},
        {116, {0x1F, 0x35}, 2, 14},
        {117, {0x16}, 1, 16},
        {118, {0x13}, 1, 17},
    }};
    return items;
}

std::vector<int> visibleAlignmentItems(int bandCode, bool enhanced) {
    std::vector<int> shown;
    for (int item = 0; item < kAlignmentItemCount; ++item) {
        bool show = true;
        // Items 1 and 2 need band code 4 or 5 and an enhanced radio; item 3 is hidden for band
        // code 9, and items 4 and 5 appear only for it. With band code 9 and no enhancement, 13 of
        // the 16 items are shown.
        if (item == 1 || item == 2) show = (bandCode == 4 || bandCode == 5) && enhanced;
        if (item == 3) show = bandCode != 9;
        if (item == 4 || item == 5) show = bandCode == 9;
        if (show) shown.push_back(item);
    }
    return shown;
}

std::optional<std::pair<int, int>> alignmentPointOf(std::uint8_t command) {
    const auto& items = alignmentItems();
    // Only slots below each item's point count are searched, so the zero padding of unused slots
    // never matches command 0; the first match wins.
    for (int item = 0; item < kAlignmentItemCount; ++item)
        for (int point = 0; point < items[static_cast<std::size_t>(item)].points; ++point)
            if (items[static_cast<std::size_t>(item)].commands[static_cast<std::size_t>(point)] ==
                command)
                return std::pair{item, point};
    return std::nullopt;
}

int adjustmentValueIndex(int item, int point) {
    const auto& entry = alignmentItems()[static_cast<std::size_t>(item & 0x0F)];
    // The item is masked to 0..15 and the point clamped to the item's range: item 13 with point 5
    // gives 14 + 1 = 15.
    return entry.valueIndex + std::clamp(point, 0, entry.points - 1);
}

namespace {
// Skips `field` tabs and takes the text up to the next tab: "A\tB\tC" with field 1 gives "B"; too
// few tabs give an empty string.
std::string tabField(std::string_view text, int field) {
    for (int i = 0; i < field; ++i) {
        const auto tab = text.find('\t');
        if (tab == std::string_view::npos) return {};
        text.remove_prefix(tab + 1);
    }
    return std::string(text.substr(0, text.find('\t')));
}
}  // namespace

std::string alignmentItemName(const LanguageTexts& texts, int item) {
    return tabField(texts.text(alignmentItems()[static_cast<std::size_t>(item & 0x0F)].text), 0);
}

std::string alignmentPointName(const LanguageTexts& texts, int item, int point) {
    const std::string name = tabField(
        texts.text(alignmentItems()[static_cast<std::size_t>(item & 0x0F)].text), point + 1);
    // A point without a name shows its 1-based number, as "2" for point 1.
    return name.empty() ? std::to_string(point + 1) : name;
}

namespace {
std::span<const std::uint8_t> testRecord(const RadioImage& image, int channel) {
    // The channel is masked to its low nibble; the 8 bytes are the receive frequency then the
    // transmit frequency, 4 bytes each.
    const std::size_t at = layout::kTestFreqBand1 +
                           static_cast<std::size_t>(channel & 0x0F) * proto::kTestChannelRecordSize;
    return std::span<const std::uint8_t>(image.working().main).subspan(at, 8);
}
}  // namespace

bool testChannelInUse(const RadioImage& image, int channel) {
    return frequencyPresent(testRecord(image, channel).first(4));
}

int stepTestChannel(const RadioImage& image, int channel, int step) {
    int next = channel;
    // One more try than there are channels, so a single channel in use is found again after a full
    // round; adding kTestChannelCount keeps step -1 from going negative, taking channel 0 to the
    // last.
    for (int tries = 0; tries < layout::kTestChannelCount + 1; ++tries) {
        next = (next + step + layout::kTestChannelCount) % layout::kTestChannelCount;
        if (testChannelInUse(image, next)) return next;
    }
    return channel;
}

int wrapSignalling(int signalling) {
    // The second modulo makes negative input land in 0..8: -1 and -10 both give 8.
    return ((signalling % kSignallingCount) + kSignallingCount) % kSignallingCount;
}

bool spacingSelectable(const RadioImage& image) {
    return !isLowBandCode(bandCode(image, 0));
}

std::string testFrequencyText(const RadioImage& image, int channel, int column) {
    // Column 0 reads the receive half and any other column the transmit half; an unset or
    // undecodable frequency gives an empty string.
    const auto field = testRecord(image, channel).subspan(column == 0 ? 0 : 4, 4);
    if (!frequencyPresent(field)) return {};
    return decodeFrequency(field).value_or(std::string());
}

}  // namespace zid
