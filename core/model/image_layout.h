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
// Scan.
inline constexpr std::size_t kScanPriority1 = 0x00;
inline constexpr std::size_t kScanPriority2 = 0x01;
inline constexpr std::size_t kLookBackTimeA = 0x02;
inline constexpr std::size_t kLookBackTimeB = 0x03;
inline constexpr std::size_t kRevertChannel = 0x04;
inline constexpr std::size_t kDropoutDelay = 0x05;
inline constexpr std::size_t kDwellTime = 0x06;
inline constexpr std::size_t kGroupScan = 0x07;
inline constexpr std::size_t kPriorityQuickScan = 0x08;
inline constexpr std::size_t kPriority1TempDa = 0x09;
inline constexpr std::size_t kPriority2TempDa = 0x0A;
inline constexpr std::size_t kOffHookScan = 0x0C;
inline constexpr std::size_t kEmergencyChannelDisplay = 0x0D;
inline constexpr std::size_t kRevertDisplay = 0x0E;
// Optional features.
inline constexpr std::size_t kNoiseBlanker = 0x0F;  // 0 = on
inline constexpr std::size_t kChannelNameLength = 0x10;
inline constexpr std::size_t kGroupNameLength = 0x11;
inline constexpr std::size_t kPowerOnTone = 0x12;
inline constexpr std::size_t kControlTone = 0x13;
inline constexpr std::size_t kWarningTone = 0x14;
inline constexpr std::size_t kAlertTone = 0x15;
inline constexpr std::size_t kMinimumVolume = 0x16;
inline constexpr std::size_t kBusyLockOverride = 0x17;
inline constexpr std::size_t kSquelchLevel = 0x18;
inline constexpr std::size_t kOstBackUp = 0x19;
inline constexpr std::size_t kClearToTranspond = 0x1B;
inline constexpr std::size_t kOstNameDisplay = 0x1D;
inline constexpr std::size_t kLargeCapacity = 0x1F;
inline constexpr std::size_t kSmallDigitDisplay = 0x23;
inline constexpr std::size_t kRollOver = 0x2C;
inline constexpr std::size_t kOffHookDecode = 0x2D;
inline constexpr std::size_t kOffHookHornAlert = 0x2E;
inline constexpr std::size_t kPanelTest = 0x31;
inline constexpr std::size_t kClone = 0x32;
inline constexpr std::size_t kMainProgramming = 0x33;
inline constexpr std::size_t kIdFormat = 0x34;
inline constexpr std::size_t kPttIdMode = 0x36;
inline constexpr std::size_t kDialId = 0x37;
inline constexpr std::size_t kHornAlertBackup = 0x38;  // 0xFF = off
inline constexpr std::size_t kLogicSignal = 0x39;      // 0, or 0xFF / 1..30 seconds
inline constexpr std::size_t kTimedPowerOff = 0x3A;
inline constexpr std::size_t kChannelTracking = 0x3B;
inline constexpr std::size_t kTxAudioMonitor = 0x3C;
inline constexpr std::size_t kExtPttSte = 0x3D;
inline constexpr std::size_t kExtPttMicMute = 0x3E;
inline constexpr std::size_t kExtPttQt = 0x3F;
inline constexpr std::size_t kDirectOst = 0x1A;  // also governs Keypad Auto PTT and Auto Dial
// DTMF encoder and decoder.
inline constexpr std::size_t kDtmfSpeed = 0x40;            // index 0..3: 6, 8, 10, 15 digits/s
inline constexpr std::size_t kDtmfFirstDigitTime = 0x41;   // time code + speed offset
inline constexpr std::size_t kDtmfFirstDigitDelay = 0x42;  // milliseconds / 10
inline constexpr std::size_t kDtmfStarHashTime = 0x43;     // time code + speed offset
inline constexpr std::size_t kDtmfSideTone = 0x44;
inline constexpr std::size_t kDtmfHoldTime = 0x45;
inline constexpr std::size_t kKeypadAutoPtt = 0x46;
inline constexpr std::size_t kManualDial = 0x47;
inline constexpr std::size_t kAutoDial = 0x48;
inline constexpr std::size_t kAutoDialProgramming = 0x49;
inline constexpr std::size_t kDtmfAlertMode = 0x4A;
inline constexpr std::size_t kDtmfAutoReset = 0x4C;
inline constexpr std::size_t kDtmfAlertByte = 0x5C;
// Channel references: group index, channel index; 0xFF 0xFF = none.
inline constexpr std::size_t kChannelReferences = 0x50;
inline constexpr int kChannelReferenceCount = 4;
// Offset (from kCommon) of reference k: 0 priority 1, 1 priority 2, 2 home, 3 emergency.
inline constexpr std::size_t channelReference(int k) {
    return kChannelReferences + 2 * static_cast<std::size_t>(k);
}
// Repeater channel list: two entries of group number, channel number (from 1).
inline constexpr std::size_t kRepeaterList = 0x58;
inline constexpr int kRepeaterListEntries = 2;
inline constexpr std::size_t kEmergencyModeType = 0x5E;
// DTMF codes, 7 characters each.
inline constexpr std::size_t kDtmfPrimaryCode = 0x60;
inline constexpr std::size_t kDtmfSecondaryCode = 0x68;
inline constexpr std::size_t kDtmfDeadBeatDisable = 0x70;
inline constexpr std::size_t kDtmfCodeLength = 7;
}  // namespace common

// 2-tone area (offsets from kTwoTone): three codes of 32 bytes, then their decoders.
namespace twotone {
inline constexpr int kCodes = 3;
inline constexpr std::size_t kCodeSize = 0x20;
inline constexpr std::size_t kParameters = 0x00;  // 7 bytes per tone A, B, C
inline constexpr std::size_t kParameterSize = 7;
inline constexpr std::size_t kFrequencies = 0x15;  // 3 bytes per tone A, B, C
inline constexpr std::size_t kFrequencySize = 3;
inline constexpr std::size_t kDecoders = 0x60;  // 6 bytes per code:
inline constexpr std::size_t kDecoderSize = 6;
inline constexpr std::size_t kFormat1 = 0, kType1 = 1, kFormat2 = 2, kType2 = 3, kAlertMode = 4,
                             kAutoReset = 5;
inline constexpr std::size_t kAlertBytes = 0x72;  // one per code
}  // namespace twotone

// Key and port area (offsets from kKeyPort).
namespace keyport {
inline constexpr std::size_t kConnectIdLength = 0x00;
inline constexpr std::size_t kDisconnectIdLength = 0x01;
inline constexpr std::size_t kConnectId = 0x02;     // 32 bytes
inline constexpr std::size_t kDisconnectId = 0x22;  // 32 bytes
inline constexpr std::size_t kPanelKeys = 0x42;     // 15 keys per head
inline constexpr int kKeysPerHead = 15;
inline constexpr std::size_t kKnob = 0x60;        // one byte per head
inline constexpr std::size_t kInputPorts = 0x62;  // one function byte per input port
inline constexpr int kInputPortCount = 14;
inline constexpr std::size_t kOutputFunctions = 0x72;  // port number of each output function
inline constexpr int kOutputFunctionCount = 5;
}  // namespace keyport

// Emergency area (offsets from kEmergency).
namespace emergency {
inline constexpr std::size_t kType = 0x00;          // 0xFF none, 0 DTMF, 1 Zendral, 2 ID format 2
inline constexpr std::size_t kLocatorTone1 = 0x06;  // seconds, 0 = off
inline constexpr std::size_t kActiveTime = 0x07;
inline constexpr std::size_t kLocatorTone2 = 0x08;
inline constexpr std::size_t kIntervalTime = 0x09;
inline constexpr std::size_t kModeType = 0x0C;  // copied to common::kEmergencyModeType
inline constexpr std::size_t kDtmfIdLength = 0x0D;
inline constexpr std::size_t kCallFleet = 0x0E;
inline constexpr std::size_t kCallId = 0x0F;  // word
inline constexpr std::size_t kDtmfId = 0x1F;  // 16 characters
inline constexpr std::size_t kDtmfIdSize = 16;
}  // namespace emergency

// Operator selectable tones: 16 entries of two tone words in the OST area, names in the name
// memory from kOstTexts.
inline constexpr int kOstEntries = 16;
inline constexpr std::size_t kOstEntrySize = 4;

// Embedded message: two lines of 32 characters in the radio information block.
inline constexpr std::size_t kEmbeddedMessage = kRadioInfo;
inline constexpr std::size_t kEmbeddedLineSize = 32;

// Channel record (offsets inside the 16-byte record; words little-endian).
namespace channel {
inline constexpr std::size_t kReceive = 0x00;  // frequency field; all 0xFF = record free
inline constexpr std::size_t kTransmit = 0x04;
inline constexpr std::size_t kFrequencySize = 4;
inline constexpr std::size_t kDecode = 0x08;  // tone code; 0xFFFF = off
inline constexpr std::size_t kEncode = 0x0A;
inline constexpr std::size_t kFunctions = 0x0C;  // word: functions and step bits
inline constexpr std::size_t kScrambler = 0x0E;  // byte: 0xFF off, 0..15 = code 1..16
inline constexpr std::size_t kBandWord = 0x0E;   // word: its high byte holds band and more
// Bits of the word at kFunctions.
inline constexpr std::uint16_t kSignalling = 0x0007;
inline constexpr std::uint16_t kPttId = 0x0008;
inline constexpr std::uint16_t kBusyLockout = 0x0010;
inline constexpr std::uint16_t kBeatShift = 0x0020;
inline constexpr std::uint16_t kPower = 0x00C0;
inline constexpr int kPowerShift = 6;
inline constexpr std::uint16_t kReceiveStepX = 0x0100;
inline constexpr std::uint16_t kTransmitStepX = 0x0200;
inline constexpr std::uint16_t kWide = 0x0400;
inline constexpr std::uint16_t kScanAdd = 0x0800;
inline constexpr std::uint16_t kReceiveStepY = 0x1000;
inline constexpr std::uint16_t kTransmitStepY = 0x2000;
inline constexpr std::uint16_t kReceiveStepZ = 0xC000;
// Bits of the word at kBandWord.
inline constexpr std::uint16_t kBand2 = 0x0100;
inline constexpr std::uint16_t kCompanderOff = 0x0200;
inline constexpr std::uint16_t kTransmitStepZ = 0x0C00;
}  // namespace channel

// Group record (offsets inside the 8-byte record).
namespace group {
inline constexpr std::size_t kTimeOut = 0;   // tens of seconds, 0 = off
inline constexpr std::size_t kPreAlert = 1;  // seconds, 0 = off
inline constexpr std::size_t kRekeyTime = 2;
inline constexpr std::size_t kResetTime = 3;
inline constexpr std::size_t kFlags = 4;
inline constexpr std::uint8_t kGroupAdd = 0x01;
inline constexpr std::uint8_t kSignalling = 0x02;
inline constexpr std::uint8_t kClearedTimeOut = 6;  // 60 seconds
}  // namespace group

// Record memory: the auto-dial numbers, 16 bytes each.
inline constexpr std::size_t kAutoDialNumbers = 0x00;
inline constexpr std::size_t kAutoDialNumberSize = 16;
inline constexpr int kAutoDialCount = 10;

// Remote channel list: 16 entries of group number, channel number (from 1).
inline constexpr int kRemoteListEntries = 16;

}  // namespace zid::layout
