/*
 * Carries the PC side of a radio programming protocol on CRadioLink, using byte, block and text
 * writes and reads under a settable read time limit. enterProgrammingMode comes first and finds a
 * line speed the radio answers on. After that, each transfer or test command sends a command byte,
 * a unit selector unless it is zero, and its arguments, and most end in an ACK exchange. Block and
 * record transfers try three times, draining the line between attempts, and return 0 or a nonzero
 * code for the step that failed.
 */
#include "core/link/radio_link.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/model/image_layout.h"

namespace zid {

using namespace proto;

// Byte 7 of the identity record holds the configuration flags; a shorter record counts as having
// none. Units 0 and 2 are always listed. Units below 2 hold 16384 bytes and the others 8192, so
// both flags give units 0,1,2,3 and 49152 bytes, and neither gives 0,2 and 24576.
UnitList presentUnits(std::span<const std::uint8_t> record) {
    UnitList list;
    const std::uint8_t config = record.size() > 7 ? record[7] : 0;
    list.units.push_back(0);
    if (config & layout::model::kSecondBand) list.units.push_back(1);
    list.units.push_back(2);
    if (config & layout::model::kSecondHead) list.units.push_back(3);
    for (int unit : list.units) list.byteTotal += unit < 2 ? 16384 : 8192;
    return list;
}

std::uint8_t unitSelector(int unitIndex) {
    // Indexes outside 0 to 3 give selector 0, which the senders treat as no selector byte.
    return (unitIndex >= 0 && unitIndex < 4) ? kUnitSelectors[static_cast<std::size_t>(unitIndex)]
                                             : 0;
}

// A byte counts as a fill marker when it is not the other transfer's data marker, ACK, NAK or a
// speed notice, and differs from this data marker in at least two bits. differing & (differing -
// 1) clears the lowest set bit: 0x06 leaves 0x04 and counts, while 0x04 leaves 0 and is rejected.
bool isFillMarker(std::uint8_t marker, std::uint8_t dataMarker, std::uint8_t otherMarker) {
    if (marker == otherMarker || marker == kAck || marker == kNak || marker == kSpeedNotice)
        return false;
    const unsigned differing = static_cast<unsigned>(marker ^ dataMarker);
    return differing != 0 && (differing & (differing - 1)) != 0;  // two bits or more apart
}

// Discards bytes until the line stays quiet for quietMs or kDrainLimit bytes have gone, then
// restores the previous read limit and returns the count dropped.
std::size_t CRadioLink::drainLine(std::uint32_t quietMs) {
    const std::uint32_t limit = readTimeLimit();
    setReadTimeLimit(quietMs);
    std::size_t dropped = 0;
    std::uint8_t b = 0;
    while (dropped < kDrainLimit && readByte(b)) ++dropped;
    setReadTimeLimit(limit);
    return dropped;
}

bool CRadioLink::sendCommand(std::uint8_t command, std::uint8_t sel) {
    if (!writeByte(command)) return false;
    return sel == 0 || writeByte(sel);
}

bool CRadioLink::expectAck() {
    std::uint8_t b = 0;
    return readByte(b) && b == kAck;
}

// PC ACK, then the radio's ACK.
int CRadioLink::handshake() {
    if (!writeByte(kAck)) return 1;
    return expectAck() ? 0 : 1;
}

// Tries each entry of kSpeeds in order, keeping everything from the first comma of the settings so
// only the speed changes. At the first speed, silence moves on, an ACK succeeds at once with a 550
// ms limit, and any other byte must be followed by an ACK. At later speeds, only a speed notice
// followed by an ACK within 500 ms succeeds. Failure restores the remembered limit and returns 1.
int CRadioLink::enterProgrammingMode() {
    const std::uint32_t remembered = readTimeLimit();
    const std::string settings = lineSettings();
    const auto comma = settings.find(',');
    const std::string tail = comma == std::string::npos ? std::string() : settings.substr(comma);
    for (std::size_t index = 0; index < kSpeeds.size(); ++index) {
        messagePump();
        setLineSettings(std::string(kSpeeds[index]) + tail);
        if (!writeText("PROGRAM")) {
            messagePump();
            setReadTimeLimit(remembered);
            return 1;
        }
        setReadTimeLimit(index == 0 ? 500 : 100);
        messagePump();
        std::uint8_t b = 0;
        const bool got = readByte(b);
        bool needsAck;
        if (index == 0) {
            if (!got) continue;
            if (b == kAck) {
                setReadTimeLimit(550);
                return 0;
            }
            needsAck = true;
        } else {
            needsAck = got && b == kSpeedNotice;
        }
        if (!needsAck) continue;
        setReadTimeLimit(500);
        messagePump();
        if (readByte(b) && b == kAck) {
            // Indexed by the same speed index, so there must be an entry for every speed in
            // kSpeeds.
            static constexpr std::uint32_t kLimits[] = {550, 550, 1100, 2200, 4400};
            setReadTimeLimit(kLimits[index]);
            return 0;
        }
    }
    messagePump();
    setReadTimeLimit(remembered);
    return 1;
}

int CRadioLink::identify(std::uint8_t sel, std::uint8_t record[10]) {
    // The whole ten-byte record is read before the ACK exchange; identifyWithoutHandshake leaves
    // that exchange to the caller.
    if (identifyWithoutHandshake(sel, record) != 0) return 1;
    return handshake();
}

int CRadioLink::identifyWithoutHandshake(std::uint8_t sel, std::uint8_t record[10]) {
    wait(50);
    if (!sendCommand(kIdentify, sel)) return 1;
    return readBytes(record, 10) ? 0 : 1;
}

int CRadioLink::end() {
    if (!writeByte(kEnd)) return 1;
    return expectAck() ? 0 : 1;
}

// Sends the command, the selector and the block number high byte first (block 0x0123 goes as 0x01
// 0x23). The reply is a data marker, blockSize bytes and an additive checksum, or a fill marker
// and one byte that fills the block. A sound frame is ACKed and must be ACKed back, and an unsound
// one is drained and NAKed. Codes 11, 13, 8 and 10 mark failures in those exchanges, and 1 follows
// three failed attempts.
int CRadioLink::readBlock(std::uint8_t sel, std::uint16_t block, std::uint8_t* destination,
                          ReplyForm* form) {
    const std::uint16_t size = static_cast<std::uint16_t>(blockSize);
    std::vector<std::uint8_t> data(size);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The rest of a broken reply may still be arriving; the next request starts clean.
        if (attempt > 0) drainLine();
        if (!writeByte(kReadBlock)) return 2;
        if (sel != 0 && !writeByte(sel)) return 1;
        const std::uint8_t number[2] = {static_cast<std::uint8_t>(block >> 8),
                                        static_cast<std::uint8_t>(block & 0xFF)};
        if (!writeBytes(number, 2)) return 3;
        std::uint8_t answer = 0;
        if (!readByte(answer)) continue;
        bool sound = true;
        ReplyForm got = ReplyForm::Data;
        if (answer == kBlockData) {
            std::uint8_t checksum = 0;
            if (!readBytes(data.data(), size) || !readByte(checksum)) continue;
            std::uint8_t sum = 0;
            for (std::uint8_t b : data) sum = static_cast<std::uint8_t>(sum + b);
            // The sum wraps at 256, so 0xFF and 0x02 sum to 0x01.
            sound = sum == checksum;
        } else if (isFillMarker(answer, kBlockData, kChunkData)) {
            std::uint8_t fill = 0;
            if (!readByte(fill)) continue;
            std::fill(data.begin(), data.end(), fill);
            got = ReplyForm::Fill;
        } else {
            sound = false;
        }
        // A byte beyond the frame means a byte inside it was doubled or does not belong.
        if (sound) sound = frameEnded();
        std::uint8_t reply = 0;
        if (!sound) {
            drainLine();
            if (!writeByte(kNak)) return 11;
            if (!readByte(reply) || reply == kAck) continue;
            return 13;
        }
        if (!writeByte(kAck)) return 8;
        if (!readByte(reply)) continue;
        if (reply != kAck) return 10;
        // destination is written only after the radio's final ACK, so a failed read leaves it
        // untouched.
        std::copy(data.begin(), data.end(), destination);
        if (form) *form = got;
        return 0;
    }
    return 1;
}

// A block whose bytes are all equal goes as a fill frame with one value and no checksum. Any other
// block carries every byte and the wrapping sum. No answer fails at once, while a wrong answer
// drains the line and resends, up to three times.
int CRadioLink::writeBlock(std::uint8_t sel, std::uint16_t block, const std::uint8_t* source) {
    const std::uint16_t size = static_cast<std::uint16_t>(blockSize);
    std::uint8_t sum = 0;
    bool allEqual = true;
    for (std::uint16_t i = 0; i < size; ++i) {
        sum = static_cast<std::uint8_t>(sum + source[i]);
        allEqual = allEqual && source[i] == source[0];
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<std::uint8_t> frame;
        frame.push_back(allEqual ? kFillBlock : kBlockData);
        if (sel != 0) frame.push_back(sel);
        frame.push_back(static_cast<std::uint8_t>(block >> 8));
        frame.push_back(static_cast<std::uint8_t>(block & 0xFF));
        if (allEqual) {
            frame.push_back(source[0]);
        } else {
            frame.insert(frame.end(), source, source + size);
            frame.push_back(sum);
        }
        if (!writeBytes(frame.data(), static_cast<std::uint16_t>(frame.size()))) return 1;
        std::uint8_t answer = 0;
        if (!readByte(answer)) return 1;
        if (answer == kAck) return 0;
        drainLine();
    }
    return 1;
}

// The record number goes on the wire one higher, so record 0 is sent as 1. The first reply byte is
// consumed unchecked before kRecordSize data bytes, and destination is written only after the ACK
// exchange.
int CRadioLink::readRecord(std::uint8_t sel, std::uint8_t record, std::uint8_t* destination) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) drainLine();
        if (!sendCommand(kReadRecord, sel)) return 2;
        if (!writeByte(static_cast<std::uint8_t>(record + 1))) return 3;
        std::uint8_t first = 0;
        std::uint8_t data[kRecordSize];
        if (!readByte(first) || !readBytes(data, kRecordSize) || !frameEnded()) continue;
        if (!writeByte(kAck)) return 8;
        std::uint8_t reply = 0;
        if (!readByte(reply)) continue;
        if (reply != kAck) return 10;
        std::memcpy(destination, data, kRecordSize);
        return 0;
    }
    return 1;
}

// Changes the caller's buffer: 0x00 bytes become 0xFF, and count, sent ahead of the record, is the
// number of other bytes. A record of 0x41 0x00 0x42 with the rest 0xFF sends count 2.
int CRadioLink::writeRecord(std::uint8_t sel, std::uint8_t record, std::uint8_t* source) {
    std::uint8_t count = 0;
    for (int i = 0; i < kRecordSize; ++i) {
        if (source[i] == 0x00) source[i] = 0xFF;
        if (source[i] != 0xFF) ++count;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) drainLine();
        if (!sendCommand(kWriteRecord, sel)) return 2;
        if (!writeByte(static_cast<std::uint8_t>(record + 1))) return 3;
        if (!writeByte(count) || !writeBytes(source, kRecordSize)) continue;
        std::uint8_t answer = 0;
        if (!readByte(answer)) continue;
        // Any answer other than ACK ends at once with 10; only silence or a failed send leads to
        // another attempt.
        return answer == kAck ? 0 : 10;
    }
    return 1;
}

int CRadioLink::readChunk(std::uint8_t sel, std::uint16_t address, std::uint8_t length,
                          std::uint8_t* destination, ReplyForm* form) {
    const std::uint8_t frame[] = {kReadChunk, sel, static_cast<std::uint8_t>(address >> 8),
                                  static_cast<std::uint8_t>(address & 0xFF), length};
    // Without a selector, the second byte of the frame is left out: the command, the address bytes
    // and the length are sent.
    if (sel == 0) {
        if (!writeByte(kReadChunk) || !writeBytes(frame + 2, 3)) return 1;
    } else if (!writeBytes(frame, sizeof frame)) {
        return 1;
    }
    // Every failure leaves the line quiet for whatever is tried next.
    auto broken = [this] {
        drainLine();
        return 1;
    };
    std::uint8_t answer = 0;
    std::uint8_t echoed[2];
    if (!readByte(answer) || !readBytes(echoed, 2)) return broken();
    // The radio names the chunk it answers: another one is a damaged request or reply.
    if (echoed[0] != frame[2] || echoed[1] != frame[3]) return broken();
    std::vector<std::uint8_t> data(length);
    ReplyForm got = ReplyForm::Data;
    if (answer == kChunkData) {
        if (!readBytes(data.data(), length)) return broken();
    } else if (isFillMarker(answer, kChunkData, kBlockData)) {
        std::uint8_t fill = 0;
        if (!readByte(fill)) return broken();
        std::fill(data.begin(), data.end(), fill);
        got = ReplyForm::Fill;
    } else {
        return broken();
    }
    // No extra byte may follow the data, and the PC and the radio then exchange ACKs before
    // destination is written.
    if (!frameEnded()) return broken();
    if (handshake() != 0) return broken();
    std::copy(data.begin(), data.end(), destination);
    if (form) *form = got;
    return 0;
}

int CRadioLink::writeChunk(std::uint8_t sel, std::uint16_t address, std::uint8_t length,
                           const std::uint8_t* source) {
    // All-equal data, which includes any one-byte chunk, goes as a fill frame with 1 in the length
    // place and then the value. There is no retry: one bad or missing answer returns 1.
    const bool allEqual =
        std::all_of(source, source + length, [&](std::uint8_t b) { return b == source[0]; });
    std::vector<std::uint8_t> frame{allEqual ? kFillChunk : kChunkData};
    if (sel != 0) frame.push_back(sel);
    frame.push_back(static_cast<std::uint8_t>(address >> 8));
    frame.push_back(static_cast<std::uint8_t>(address & 0xFF));
    if (allEqual) {
        frame.push_back(1);
        frame.push_back(source[0]);
    } else {
        frame.push_back(length);
        frame.insert(frame.end(), source, source + length);
    }
    if (!writeBytes(frame.data(), static_cast<std::uint16_t>(frame.size()))) return 1;
    return expectAck() ? 0 : 1;
}

int CRadioLink::enterTestMode() {
    if (!writeText("TUNING ")) return 1;
    return expectAck() ? 0 : 1;
}

int CRadioLink::selectTestChannel(std::uint8_t sel, std::uint8_t channel, std::uint8_t record[8],
                                  std::uint8_t* lastByte) {
    if (!writeByte(kSelectTestChannel)) return 1;
    // The 110 ms pause falls between the command byte and the selector and channel bytes.
    wait(110);
    if ((sel != 0 && !writeByte(sel)) || !writeByte(channel)) return 1;
    if (!readBytes(record, kTestChannelRecordSize)) return 1;
    if (!writeByte(kAck)) return 1;
    std::uint8_t b = 0;
    if (!readByte(b)) return 1;
    if (lastByte) *lastByte = b;
    // Both ACK and NAK count as success; lastByte tells the caller which one came.
    return (b == kAck || b == kNak) ? 0 : 1;
}

int CRadioLink::selectTestSignalling(std::uint8_t sel, std::uint8_t signalling) {
    if (!sendCommand(kSelectTestSignalling, sel) || !writeByte(signalling)) return 1;
    return expectAck() ? 0 : 1;
}

int CRadioLink::setSpacing(std::uint8_t sel, bool narrowOrBlankerOn) {
    if (!sendCommand(narrowOrBlankerOn ? kNarrow : kWide, sel)) return 1;
    return expectAck() ? 0 : 1;
}

int CRadioLink::transmit(std::uint8_t sel, bool on) {
    if (!sendCommand(kTransmit, sel) || !writeByte(on ? kOn : kOff)) return 1;
    // The radio gets 800 ms to answer; afterwards the limit is 500 ms, whatever it was before.
    setReadTimeLimit(800);
    const bool ok = expectAck();
    setReadTimeLimit(500);
    return ok ? 0 : 1;
}

int CRadioLink::switchItem(std::uint8_t command, std::uint8_t sel, bool on) {
    if (!sendCommand(command, sel) || !writeByte(on ? kOn : kOff)) return 1;
    return expectAck() ? 0 : 1;
}

int CRadioLink::nudgeItem(std::uint8_t command, std::uint8_t sel, int count) {
    // The sign of count sets the direction and its size the number of steps: -3 sends three
    // acknowledged down commands, and 0 sends nothing and succeeds.
    const std::uint8_t direction = count > 0 ? kUp : kDown;
    for (int i = 0; i < std::abs(count); ++i) {
        if (!sendCommand(command, sel) || !writeByte(direction)) return 1;
        if (!expectAck()) return 1;
    }
    return 0;
}

int CRadioLink::readAdjustmentData(std::uint8_t sel, std::uint8_t* data, std::uint16_t count) {
    if (!sendCommand(kReadAdjustment, sel) || !readBytes(data, count)) return 1;
    return handshake();
}

int CRadioLink::readTestModeData(std::uint8_t sel, std::uint8_t data[32]) {
    if (!sendCommand(kReadTestData, sel) || !readBytes(data, kTestDataSize)) return 1;
    return handshake();
}

int CRadioLink::readExtraValues(std::uint8_t sel, std::uint8_t values[2]) {
    const std::uint8_t commands[2] = {0x37, 0x38};
    // Each command is answered with one value byte, which the PC acknowledges without waiting for
    // a reply.
    for (int i = 0; i < 2; ++i) {
        if (!sendCommand(commands[i], sel) || !writeByte(kExtraValue)) return 1;
        if (!readByte(values[i])) return 1;
        if (!writeByte(kAck)) return 1;
    }
    return 0;
}

int CRadioLink::testOptionOn(std::uint8_t sel) {
    if (!writeByte(kAck) || !expectAck()) return 1;
    if (!sendCommand(kTestOption, sel) || !writeByte(kOn)) return 1;
    return expectAck() ? 0 : 1;
}

int CRadioLink::setLevelEveryDeck(std::uint8_t level, bool secondDeck) {
    // Deck 0 is always set and deck 1 only with secondDeck; each deck gets its own selector and
    // must answer with an ACK.
    for (int deck = 0; deck < (secondDeck ? 2 : 1); ++deck) {
        const std::uint8_t frame[] = {kSetLevel, unitSelector(deck), kExtraValue, level};
        if (!writeBytes(frame, sizeof frame) || !expectAck()) return 1;
    }
    return 0;
}

int CRadioLink::restoreTestState(std::uint8_t sel, std::uint8_t data[32], std::uint8_t channel,
                                 std::uint8_t signalling, std::uint8_t record[8]) {
    // Reads the test data, then selects the channel and then the signalling, stopping at the first
    // failure.
    if (readTestModeData(sel, data) != 0) return 1;
    if (selectTestChannel(sel, channel, record) != 0) return 1;
    return selectTestSignalling(sel, signalling);
}

int CRadioLink::reopenForTestMode() {
    close();
    if (!open()) return 1;
    const std::string settings = lineSettings();
    const auto comma = settings.find(',');
    // The port is reopened at 9600 with the rest of the settings kept, and the read limit becomes
    // 1500 ms.
    setLineSettings("9600" + (comma == std::string::npos ? std::string() : settings.substr(comma)));
    setReadTimeLimit(1500);
    return 0;
}

}  // namespace zid
