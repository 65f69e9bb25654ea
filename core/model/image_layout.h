#pragma once
// Fixed sizes and offsets of the radio's configuration memories.
#include <cstddef>
#include <cstdint>

namespace zid::layout {

// Memory sizes.
inline constexpr std::size_t kMainSize = 0x4000;
inline constexpr std::size_t kNameSize = 0x2000;
inline constexpr std::size_t kRecordMemorySize = 0xA0;
// Only the first nine 16-byte pieces of the record memory travel to and from the radio.
inline constexpr std::size_t kRecordMemoryTransferred = 0x90;

// Areas of the main image.
inline constexpr std::size_t kCommon = 0x0000;
inline constexpr std::size_t kTwoTone = 0x0080;
inline constexpr std::size_t kOst = 0x0220;
inline constexpr std::size_t kKeyPort = 0x02BE;
inline constexpr std::size_t kZendral = 0x0340;
inline constexpr std::size_t kRemoteRepeater = 0x0380;
inline constexpr std::size_t kGroupRecords = 0x0400;
inline constexpr std::size_t kGroupIndex = 0x1480;
inline constexpr std::size_t kSlotList = 0x1600;
inline constexpr std::size_t kChannelRecords = 0x1800;
inline constexpr std::size_t kEmergency = 0x3A81;
inline constexpr std::size_t kZendralDerived = 0x3B1E;
inline constexpr std::size_t kFeature = 0x3DF0;
inline constexpr std::size_t kTestFreqBand2 = 0x3E00;
inline constexpr std::size_t kRadioInfo = 0x3E80;
inline constexpr std::size_t kProductChars = 0x3EDA;
inline constexpr std::size_t kModelRecord = 0x3EE0;
inline constexpr std::size_t kVersionStamp = 0x3EFB;
inline constexpr std::size_t kTestFreqBand1 = 0x3F00;

inline constexpr std::size_t kModelRecordSize = 10;
inline constexpr char kProductText[] = "VRT58M";  // 6 characters, no terminator in the image
inline constexpr char kVersionText[] = "V2.10";   // 5 characters, no terminator in the image

// Groups, slots and channel records.
inline constexpr int kGroupCount = 160;
inline constexpr std::size_t kGroupRecordSize = 8;
inline constexpr int kSlotCount = 256;
inline constexpr int kChannelRecordCount = 256;
inline constexpr std::size_t kChannelRecordSize = 16;
inline constexpr std::size_t kChannelRecordsEnd = 0x2800;

// Name memory.
inline constexpr std::size_t kNameRecordSize = 16;
inline constexpr int kChannelNameBase = 160;  // name record of channel id n is n + 160
inline constexpr std::size_t kOstTexts = 0x1A00;

// Test frequency areas: 16 records of 8 bytes (receive, transmit).
inline constexpr int kTestChannelCount = 16;
inline constexpr std::size_t kTestFreqAreaSize = 128;

// Model record bytes (offsets inside the 10-byte record).
namespace model {
inline constexpr std::size_t kCode = 0;     // 5 ASCII characters
inline constexpr std::size_t kType1 = 5;    // frequency type code of band 1
inline constexpr std::size_t kOption1 = 6;  // option byte of band 1
inline constexpr std::size_t kConfig = 7;   // heads and second band
inline constexpr std::size_t kType2 = 8;    // frequency type code of band 2
inline constexpr std::size_t kOption2 = 9;  // option byte of band 2
inline constexpr std::uint8_t kHead1Type1 = 0x04;
inline constexpr std::uint8_t kHead2Type1 = 0x08;
inline constexpr std::uint8_t kSecondHead = 0x10;
inline constexpr std::uint8_t kSecondBand = 0x40;
}  // namespace model

// Common settings (offsets from kCommon).
namespace common {
inline constexpr std::size_t kNoiseBlanker = 0x0F;
inline constexpr std::size_t kChannelNameLength = 0x10;
inline constexpr std::size_t kGroupNameLength = 0x11;
inline constexpr std::size_t kCapacityOption19 = 0x19;
inline constexpr std::size_t kCapacityOption1D = 0x1D;
inline constexpr std::size_t kLargeCapacity = 0x1F;
inline constexpr std::size_t kIdFormat = 0x34;
// Channel references: group index, channel index; 0xFF 0xFF = none.
inline constexpr std::size_t kChannelReferences = 0x50;
inline constexpr int kChannelReferenceCount = 4;
// Offset (from kCommon) of reference k: 0 priority 1, 1 priority 2, 2 home, 3 emergency.
inline constexpr std::size_t channelReference(int k) {
    return kChannelReferences + 2 * static_cast<std::size_t>(k);
}
inline constexpr std::size_t kRepeaterList = 0x58;
inline constexpr int kRepeaterListEntries = 2;
}  // namespace common

// Key and port area (offsets from kKeyPort).
namespace keyport {
inline constexpr std::size_t kPanelKeys = 0x42;  // 15 keys per head
inline constexpr int kKeysPerHead = 15;
inline constexpr std::size_t kKnob = 0x60;  // one byte per head
}  // namespace keyport

// Remote channel list: 16 entries of group number, channel number (from 1).
inline constexpr int kRemoteListEntries = 16;

}  // namespace zid::layout
