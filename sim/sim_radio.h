#pragma once
// A simulated radio: the radio's side of the programming and test protocol, byte by byte.
// No timing and no device here; SimServer puts it on a pseudo-terminal.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/model_tables.h"
#include "core/model/radio_image.h"

namespace zid::sim {

// One damaged byte on the line between PC and radio: the byte at `position` (0-based, counted
// from the radio's start, in that direction) has a bit flipped, is lost, or arrives twice.
enum class LineDirection { ToRadio, FromRadio };
enum class LineDamage { Flip, Drop, Duplicate };
struct LineFault {
    LineDirection direction = LineDirection::ToRadio;
    LineDamage damage = LineDamage::Flip;
    long position = -1;  // -1: a clean line
    int bit = 0;         // the bit a flip changes, 0 to 7
};

struct SimFaults {
    int badChecksumReads = 0;     // the first N block reads carry a wrong checksum
    int rejectedWrites = 0;       // the first N block writes are answered with NAK
    long silenceAfterBytes = -1;  // stop answering once this many bytes were sent
    int strayBytes = 0;           // the first N replies are preceded by a stray byte
    bool fillReplies = false;     // blocks and chunks of one repeated byte: fill form
    long wrongStoredByte = -1;    // every deck stores this main image byte changed, silently
    LineFault line;               // one byte damaged in transit
};

struct SimOptions {
    int radioSpeed = 9600;
    bool pace = false;  // every byte takes 11 bits at the line speed, both ways
    int latencyMs = 0;  // turnaround before every reply
    SimFaults faults;
    std::string dumpPrefix;  // when set, "E" dumps the memories to <prefix>deck1.bin and so on
};

enum class SimMode { Normal, Programming, Test };

class SimRadio {
  public:
    SimRadio(const ModelRecordBytes& identification, SimOptions options);

    // Every unit gets its memory from one image copy (decks: main image and record memory;
    // heads: name memory). The identification stays as given.
    void load(const ImageCopy& image);

    // One byte from the PC, at the PC's line speed; the radio's answer is appended to out.
    // A byte the line damages (SimFaults::line) arrives changed, not at all, or twice.
    void receive(std::uint8_t byte, int lineSpeed, std::vector<std::uint8_t>& out);

    SimMode mode() const { return mode_; }
    const SimOptions& options() const { return options_; }
    std::array<std::uint8_t, layout::kMainSize>& deckMain(int deck) { return deckMain_[deck & 1]; }
    std::array<std::uint8_t, layout::kRecordMemorySize>& deckRecords(int deck) {
        return deckRecords_[deck & 1];
    }
    std::array<std::uint8_t, layout::kNameSize>& headNames(int head) {
        return headNames_[head & 1];
    }
    const ModelRecordBytes& identification() const { return id_; }
    void setIdentification(const ModelRecordBytes& id) { id_ = id; }

    // What happened, for tests.
    struct Counters {
        int programEntries = 0;
        int testEntries = 0;
        int ends = 0;
        int blockReads = 0;
        int blockWrites = 0;
        int fillBlockWrites = 0;
        int recordWrites = 0;
        int chunkWrites = 0;
        int fillChunkWrites = 0;
        long bytesReceived = 0;
        long bytesSent = 0;
        long lineBytesIn = 0;   // bytes the PC put on the line, before any damage
        long lineBytesOut = 0;  // bytes the radio put on the line, before any damage
        std::vector<std::uint8_t> testCommands;  // command bytes seen in test mode
    };
    const Counters& counters() const { return counters_; }
    // Bytes of adjustment data the radio returns for 0x07 while no alignment item is on.
    void setAdjustmentSize(int n) { adjustmentSize_ = n; }

    // Test mode as the radio keeps it.
    struct TestState {
        bool transmitting = false;
        int level = -1;        // last level set (deck 1)
        int channel = 0;       // 1 to 16, 0 before any selection
        int signalling = 0;    // 1-based, 0 before any selection
        int spacing = -1;      // 0 wide ("F"), 1 narrow ("G")
        int itemCommand = -1;  // the alignment point switched on, -1 when none
        bool testOption = false;
    };
    const TestState& testState() const { return test_; }
    // Adjustment values by the index of the alignment tables (32 data bytes, 2 extra).
    std::uint8_t testValue(int index) const { return testValues_[std::size_t(index) % 34]; }
    void setTestValue(int index, std::uint8_t value) {
        testValues_[std::size_t(index) % 34] = value;
    }

  private:
    enum class Await { None, Ack, AckOrNak, TestChannel, SilentAck };

    void receiveByte(std::uint8_t byte, int lineSpeed, std::vector<std::uint8_t>& out);
    void damageOutgoing(std::vector<std::uint8_t>& reply);
    void receiveEntry(std::uint8_t byte, int lineSpeed, std::vector<std::uint8_t>& reply);
    bool takeHandshake(std::uint8_t byte, std::vector<std::uint8_t>& reply);
    void sendReply(std::vector<std::uint8_t>& reply, std::vector<std::uint8_t>& out);
    std::size_t frameLength() const;
    void handleProgramming(std::vector<std::uint8_t>& reply);
    void handleTest(std::vector<std::uint8_t>& reply);
    void handleTestItem(std::uint8_t cmd, std::vector<std::uint8_t>& reply);
    bool handleCommon(std::uint8_t cmd, std::vector<std::uint8_t>& reply);
    int unitOf(std::uint8_t sel) const;
    void dump() const;
    void spoilStoredByte(std::array<std::uint8_t, layout::kMainSize>& main, std::size_t block);

    ModelRecordBytes id_;
    SimOptions options_;
    SimMode mode_ = SimMode::Normal;
    bool garbageSeen_ = false;
    std::string entry_;                // collecting "PROGRAM" or "TUNING "
    std::vector<std::uint8_t> frame_;  // collecting a command
    Await await_ = Await::None;
    std::array<std::array<std::uint8_t, layout::kMainSize>, 2> deckMain_{};
    std::array<std::array<std::uint8_t, layout::kRecordMemorySize>, 2> deckRecords_{};
    std::array<std::array<std::uint8_t, layout::kNameSize>, 2> headNames_{};
    std::array<std::uint8_t, 34> testValues_{};
    TestState test_;
    int adjustmentSize_ = 4;
    int badChecksumsLeft_;
    int rejectsLeft_;
    int straysLeft_;
    Counters counters_;
};

}  // namespace zid::sim
