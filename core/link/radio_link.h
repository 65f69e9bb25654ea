#pragma once
// The radio's programming and test protocol over the serial port.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/serial_port.h"

namespace zid {

namespace proto {
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kSpeedNotice = 0x16;
inline constexpr std::uint8_t kIdentify = 0x02;
inline constexpr std::uint8_t kEnd = 'E';
inline constexpr std::uint8_t kReadBlock = 'R';
inline constexpr std::uint8_t kBlockData = 'W';
inline constexpr std::uint8_t kFillBlock = 'Z';
inline constexpr std::uint8_t kReadRecord = 'T';
inline constexpr std::uint8_t kWriteRecord = 'Y';
inline constexpr std::uint8_t kReadChunk = 'S';
inline constexpr std::uint8_t kChunkData = 'X';
inline constexpr std::uint8_t kFillChunk = '[';
inline constexpr std::uint8_t kSelectTestChannel = 0x10;
inline constexpr std::uint8_t kSelectTestSignalling = 0x11;
inline constexpr std::uint8_t kWide = 'F';
inline constexpr std::uint8_t kNarrow = 'G';
inline constexpr std::uint8_t kTransmit = 0x08;
inline constexpr std::uint8_t kOn = 0x0D;
inline constexpr std::uint8_t kOff = 0x0E;
inline constexpr std::uint8_t kUp = 0x0A;
inline constexpr std::uint8_t kDown = 0x0B;
inline constexpr std::uint8_t kReadAdjustment = 0x07;
inline constexpr std::uint8_t kReadTestData = 0x05;
inline constexpr std::uint8_t kExtraValue = 0x1A;
inline constexpr std::uint8_t kTestOption = 0x22;
inline constexpr std::uint8_t kSetLevel = 0x50;
inline constexpr std::uint16_t kFirstBlock = 0x380;
inline constexpr int kBlockCount = 128;
inline constexpr int kRecordCount = 9;
inline constexpr int kRecordSize = 16;
inline constexpr int kChunkSize = 32;
inline constexpr int kChunkCount = 256;
inline constexpr int kTestDataSize = 32;
inline constexpr int kTestChannelRecordSize = 8;
inline constexpr std::array<const char*, 5> kSpeeds{"9600", "19200", "4800", "2400", "1200"};
}  // namespace proto

// Unit selectors, by unit index 0 to 3.
inline constexpr std::array<std::uint8_t, 4> kUnitSelectors{0x0F, 0x1F, 0x8F, 0x9F};
inline constexpr bool isDeckSelector(std::uint8_t sel) {
    return (sel & 0x80) == 0;
}

// How a block or chunk came: with its data, or as one fill byte for all of it. Data in
// the fill form, like chunk data, carries no checksum.
enum class ReplyForm { Data, Fill };

// Whether a reply's first byte starts the fill form. The radio may use any byte but its data
// markers; a byte one bit away from the frame's own marker, the other frame's marker or a
// handshake byte is a damaged or misplaced reply, never fill.
bool isFillMarker(std::uint8_t marker, std::uint8_t dataMarker, std::uint8_t otherMarker);

struct UnitList {
    std::vector<int> units;  // present unit indexes in order
    int byteTotal = 0;       // 16384 per deck, 8192 per head
};
UnitList presentUnits(std::span<const std::uint8_t> modelRecord);
std::uint8_t unitSelector(int unitIndex);

class CRadioLink : public CSerialPort {
  public:
    using CSerialPort::CSerialPort;

    std::uint32_t blockSize = 128;

    // Programming mode. 0 on success, 1 (or the table's code) on failure.
    int enterProgrammingMode();
    int identify(std::uint8_t sel, std::uint8_t record[10]);
    int identifyWithoutHandshake(std::uint8_t sel, std::uint8_t record[10]);
    int end();
    // Lands in destination only when the frame is sound (marker, checksum, length).
    int readBlock(std::uint8_t sel, std::uint16_t block, std::uint8_t* destination,
                  ReplyForm* form = nullptr);
    int writeBlock(std::uint8_t sel, std::uint16_t block, const std::uint8_t* source);
    int readRecord(std::uint8_t sel, std::uint8_t record, std::uint8_t* destination);
    // Turns 0x00 bytes of source into 0xFF before sending, as the radio expects.
    int writeRecord(std::uint8_t sel, std::uint8_t record, std::uint8_t* source);
    // Lands in destination only when the frame is sound (marker, echoed address, length).
    int readChunk(std::uint8_t sel, std::uint16_t address, std::uint8_t length,
                  std::uint8_t* destination, ReplyForm* form = nullptr);
    int writeChunk(std::uint8_t sel, std::uint16_t address, std::uint8_t length,
                   const std::uint8_t* source);

    // Test mode.
    int enterTestMode();
    int selectTestChannel(std::uint8_t sel, std::uint8_t channel, std::uint8_t record[8],
                          std::uint8_t* lastByte = nullptr);
    int selectTestSignalling(std::uint8_t sel, std::uint8_t signalling);
    int setSpacing(std::uint8_t sel, bool narrowOrBlankerOn);
    int transmit(std::uint8_t sel, bool on);
    int switchItem(std::uint8_t command, std::uint8_t sel, bool on);
    int nudgeItem(std::uint8_t command, std::uint8_t sel, int count);
    int readAdjustmentData(std::uint8_t sel, std::uint8_t* data, std::uint16_t count);
    int readTestModeData(std::uint8_t sel, std::uint8_t data[32]);
    int readExtraValues(std::uint8_t sel, std::uint8_t values[2]);
    int testOptionOn(std::uint8_t sel);
    int setLevelEveryDeck(std::uint8_t level, bool secondDeck);
    int restoreTestState(std::uint8_t sel, std::uint8_t data[32], std::uint8_t channel,
                         std::uint8_t signalling, std::uint8_t record[8]);
    int reopenForTestMode();

    // Reads and drops whatever is still arriving, until the line has been quiet for
    // quietMs (bounded in bytes): after a broken frame the next attempt starts in step.
    std::size_t drainLine(std::uint32_t quietMs = kDrainQuietMs);
    static constexpr std::uint32_t kDrainQuietMs = 100;
    static constexpr std::size_t kDrainLimit = 4096;

  private:
    // True when nothing follows a frame that should be complete: a longer reply is damaged.
    bool frameEnded() { return drainLine(0) == 0; }
    bool sendCommand(std::uint8_t command, std::uint8_t sel);
    bool readByte(std::uint8_t& byte) { return readBytes(&byte, 1); }
    bool expectAck();
    int handshake();
};

}  // namespace zid
