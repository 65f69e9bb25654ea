#pragma once
// The configuration being edited, as the radio holds it: three memories, each in
// a working, a transfer and a saved copy.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/model/image_layout.h"

namespace zid {

// Start-up switches given on the command line.
struct StartupFlags {
    bool largeCapacity = false;  // "kwkw"
    bool fineVhfStep = false;    // "vlon": adds the 1250 Hz step on VHF
};

// Limits that follow from the start-up switches.
struct CapacityLimits {
    int maxChannels = 160;       // channels in use, all groups together
    int maxChannelNumber = 160;  // highest channel number within one group
    static CapacityLimits forFlags(const StartupFlags& flags);
};

// One copy of the three memories.
struct ImageCopy {
    std::array<std::uint8_t, layout::kMainSize> main{};
    std::array<std::uint8_t, layout::kNameSize> names{};
    std::array<std::uint8_t, layout::kRecordMemorySize> records{};
    bool operator==(const ImageCopy&) const = default;
};

// Frequency family and edges of one radio band, renewed whenever the model changes.
struct BandLimits {
    int family = 1;  // 0 low band, 1 VHF, 2 UHF
    double lower = 143.0;
    double upper = 179.0;
};

class RadioImage {
  public:
    explicit RadioImage(StartupFlags flags = {});

    const StartupFlags& flags() const { return flags_; }
    const CapacityLimits& limits() const { return limits_; }

    ImageCopy& working() { return working_; }
    const ImageCopy& working() const { return working_; }
    ImageCopy& transfer() { return transfer_; }
    const ImageCopy& transfer() const { return transfer_; }
    const ImageCopy& saved() const { return saved_; }

    // Byte accessors of the working copy. An offset beyond the memory is a fault of the
    // caller: it is reported to outOfRangeHandler() and then addresses byte 0, as it always
    // has in a release build.
    std::uint8_t& mainByte(std::size_t offset);
    std::uint8_t mainByte(std::size_t offset) const;
    std::uint8_t& nameByte(std::size_t offset);
    std::uint8_t nameByte(std::size_t offset) const;

    // Little-endian words and byte runs of the working main image.
    std::uint16_t word(std::size_t offset) const;
    void setWord(std::size_t offset, std::uint16_t value);
    std::span<std::uint8_t> mainSpan(std::size_t offset, std::size_t length);
    std::span<const std::uint8_t> mainSpan(std::size_t offset, std::size_t length) const;
    std::span<std::uint8_t> nameRecord(int record);
    std::span<const std::uint8_t> nameRecord(int record) const;
    std::span<std::uint8_t> channelName(int channelId) {
        return nameRecord(channelId + layout::kChannelNameBase);
    }
    std::span<const std::uint8_t> channelName(int channelId) const {
        return nameRecord(channelId + layout::kChannelNameBase);
    }
    std::span<std::uint8_t> groupRecord(int group);
    std::span<const std::uint8_t> groupRecord(int group) const;
    std::span<std::uint8_t> channelRecord(int channelId);
    std::span<const std::uint8_t> channelRecord(int channelId) const;
    std::span<std::uint8_t> modelRecord() {
        return mainSpan(layout::kModelRecord, layout::kModelRecordSize);
    }
    std::span<const std::uint8_t> modelRecord() const {
        return mainSpan(layout::kModelRecord, layout::kModelRecordSize);
    }

    // Whether channel record n is in use (any of its first four bytes below 0xFF).
    bool channelRecordInUse(int channelId) const;
    // The first record index not in use, or -1.
    int freeChannelRecord() const;

    // Fill the working copy with 0xFF, then copy it to the transfer copy.
    void blank();
    void copyWorkingToTransfer() { transfer_ = working_; }
    void copyTransferToWorking() { working_ = transfer_; }
    void takeSnapshot() { saved_ = working_; }
    // True when the working copy differs from the snapshot other than in the model record.
    bool isModified() const;
    void stampVersion();

    BandLimits& bandLimits(int band) { return bandLimits_[band == 1 ? 1 : 0]; }
    const BandLimits& bandLimits(int band) const { return bandLimits_[band == 1 ? 1 : 0]; }

  private:
    StartupFlags flags_;
    CapacityLimits limits_;
    ImageCopy working_;
    ImageCopy transfer_;
    ImageCopy saved_;
    std::array<BandLimits, 2> bandLimits_{};
};

// Called with the offset and the memory's size when an accessor of RadioImage is asked for
// bytes beyond the memory. The default stops the program where NDEBUG is not defined
// (debug and sanitizer builds) and does nothing otherwise; the tests install one that fails
// the running test. Returns the handler it replaces.
using OutOfRangeHandler = void (*)(std::size_t offset, std::size_t memorySize);
OutOfRangeHandler setOutOfRangeHandler(OutOfRangeHandler handler);

// Helpers over a raw byte run.
inline std::uint16_t readWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline void writeWord(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// Sets or clears `mask` in the little-endian word at `at`.
inline void setWordBits(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t mask,
                        bool on) {
    const std::uint16_t w = readWord(bytes, at);
    writeWord(bytes, at, static_cast<std::uint16_t>(on ? (w | mask) : (w & ~mask)));
}
bool allBytesAre(std::span<const std::uint8_t> bytes, std::uint8_t value);
void writeText(std::span<std::uint8_t> bytes, std::string_view text);

}  // namespace zid
