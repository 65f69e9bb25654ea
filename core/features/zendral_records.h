#pragma once
// The two Zendral data-frame records carry the radio's fleet and ID with a check word;
// they and the derived block are rebuilt whenever the identity changes.
#include <span>

#include "core/model/radio_image.h"

namespace zid {

namespace zendral {
inline constexpr std::size_t kSideTone = 0x00;
inline constexpr std::size_t kWord01 = 0x01;
inline constexpr std::size_t kFleet = 0x03;
inline constexpr std::size_t kId = 0x04;
inline constexpr std::size_t kDelay = 0x06;
inline constexpr std::size_t kRecords[2] = {0x08, 0x16};
inline constexpr std::size_t kRecordSize = 14;
inline constexpr std::size_t kDerivedSize = 2 * kRecordSize;
}  // namespace zendral

// The check word of a record whose bytes +6 to +11 are set.
std::uint16_t zendralCheckWord(std::span<const std::uint8_t> record);
// Writes fleet and ID into both records, their check words, and rebuilds the derived block.
void regenerateZendralRecords(RadioImage& image);
// The derived block at kZendralDerived: a copy of the two finished records.
void rebuildZendralDerivedBlock(RadioImage& image);
// Sets the Zendral area to its defaults and derives the records.
void setZendralDefaults(RadioImage& image);
// Puts the default back wherever a defaulted value reads 0xFF; true when anything changed.
bool repairZendralDefaults(RadioImage& image);

}  // namespace zid
