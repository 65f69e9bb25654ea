/*
 * Holds the byte storage of RadioImage: three memories, each kept as a working, a transfer and a
 * saved copy. Every accessor of the working copy sends its offset through one bounds check. A
 * request out of range goes to a replaceable process-wide handler, and the accessor then falls
 * back to offset 0. Construction fills all memories with 0xFF, copies them to the transfer copy
 * and takes a snapshot, so a new image starts unmodified. isModified compares the working copy
 * with the saved one, and the transfer copy changes only through the explicit copy calls.
 */
#include "core/model/radio_image.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zid {

using namespace layout;

CapacityLimits CapacityLimits::forFlags(const StartupFlags& flags) {
    // The large-capacity switch raises the channel limit to 255 and the highest channel number to
    // 254; without it both are 160.
    if (flags.largeCapacity) return CapacityLimits{255, 254};
    return CapacityLimits{160, 160};
}

namespace {

// Stops the program only where NDEBUG is undefined. In a release build it returns, and checked()
// then hands back offset 0.
void defaultOutOfRange([[maybe_unused]] std::size_t offset,
                       [[maybe_unused]] std::size_t memorySize) {
#ifndef NDEBUG
    std::fprintf(stderr, "RadioImage: offset 0x%zX beyond a memory of 0x%zX bytes\n", offset,
                 memorySize);
    std::abort();
#endif
}

// Atomic, so a handler installed by setOutOfRangeHandler is swapped and read as one value.
std::atomic<OutOfRangeHandler> outOfRange{defaultOutOfRange};

// The offset itself when [offset, offset + length) lies in the memory, else 0 after telling
// the handler.
std::size_t checked(std::size_t offset, std::size_t length, std::size_t size) {
    // Written as length <= size - offset so that offset + length cannot overflow. With size 100,
    // offset 99 and length 2, the run is refused because 1 < 2.
    if (offset <= size && length <= size - offset) return offset;
    outOfRange.load()(offset, size);
    return 0;
}

std::size_t nameRecordOffset(int record) {
    // A negative record is reported as the first offset beyond the memory.
    if (record < 0) return checked(kNameSize, kNameRecordSize, kNameSize);
    // Record n starts at n * kNameRecordSize, and the whole record must end within kNameSize.
    return checked(static_cast<std::size_t>(record) * kNameRecordSize, kNameRecordSize, kNameSize);
}

}  // namespace

OutOfRangeHandler setOutOfRangeHandler(OutOfRangeHandler handler) {
    // A null handler puts the default back, so the stored handler is never null.
    return outOfRange.exchange(handler ? handler : defaultOutOfRange);
}

RadioImage::RadioImage(StartupFlags flags)
    : flags_(flags), limits_(CapacityLimits::forFlags(flags)) {
    // blank() also fills the transfer copy, and takeSnapshot() then makes saved equal to working,
    // so isModified() starts false.
    blank();
    takeSnapshot();
}

std::uint8_t& RadioImage::mainByte(std::size_t offset) {
    return working_.main[checked(offset, 1, kMainSize)];
}
std::uint8_t RadioImage::mainByte(std::size_t offset) const {
    return working_.main[checked(offset, 1, kMainSize)];
}
std::uint8_t& RadioImage::nameByte(std::size_t offset) {
    return working_.names[checked(offset, 1, kNameSize)];
}
std::uint8_t RadioImage::nameByte(std::size_t offset) const {
    return working_.names[checked(offset, 1, kNameSize)];
}

std::uint16_t RadioImage::word(std::size_t offset) const {
    // Each of the two bytes goes through the bounds check on its own, low byte first.
    return static_cast<std::uint16_t>(mainByte(offset) | (mainByte(offset + 1) << 8));
}
void RadioImage::setWord(std::size_t offset, std::uint16_t value) {
    mainByte(offset) = static_cast<std::uint8_t>(value & 0xFF);
    mainByte(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

std::span<std::uint8_t> RadioImage::mainSpan(std::size_t offset, std::size_t length) {
    // After a refused request the span starts at offset 0 with the requested length.
    offset = checked(offset, length, kMainSize);
    return std::span<std::uint8_t>(working_.main).subspan(offset, length);
}
std::span<const std::uint8_t> RadioImage::mainSpan(std::size_t offset, std::size_t length) const {
    offset = checked(offset, length, kMainSize);
    return std::span<const std::uint8_t>(working_.main).subspan(offset, length);
}

std::span<std::uint8_t> RadioImage::nameRecord(int record) {
    const std::size_t offset = nameRecordOffset(record);
    return std::span<std::uint8_t>(working_.names).subspan(offset, kNameRecordSize);
}
std::span<const std::uint8_t> RadioImage::nameRecord(int record) const {
    const std::size_t offset = nameRecordOffset(record);
    return std::span<const std::uint8_t>(working_.names).subspan(offset, kNameRecordSize);
}

std::span<std::uint8_t> RadioImage::groupRecord(int group) {
    // The group index is checked only through mainSpan, against the whole main memory and not
    // against a group count.
    return mainSpan(kGroupRecords + kGroupRecordSize * static_cast<std::size_t>(group),
                    kGroupRecordSize);
}
std::span<const std::uint8_t> RadioImage::groupRecord(int group) const {
    return mainSpan(kGroupRecords + kGroupRecordSize * static_cast<std::size_t>(group),
                    kGroupRecordSize);
}
std::span<std::uint8_t> RadioImage::channelRecord(int channelId) {
    return mainSpan(kChannelRecords + kChannelRecordSize * static_cast<std::size_t>(channelId),
                    kChannelRecordSize);
}
std::span<const std::uint8_t> RadioImage::channelRecord(int channelId) const {
    return mainSpan(kChannelRecords + kChannelRecordSize * static_cast<std::size_t>(channelId),
                    kChannelRecordSize);
}

bool RadioImage::channelRecordInUse(int channelId) const {
    // Ids outside the record count read as not in use and never reach the bounds check.
    if (channelId < 0 || channelId >= kChannelRecordCount) return false;
    const auto record = channelRecord(channelId);
    // A record whose first four bytes are all 0xFF, as blank() leaves them, counts as free.
    return std::any_of(record.begin(), record.begin() + 4,
                       [](std::uint8_t b) { return b != 0xFF; });
}

int RadioImage::freeChannelRecord() const {
    // The scan runs upward from id 0, so the lowest free id is returned.
    for (int id = 0; id < kChannelRecordCount; ++id)
        if (!channelRecordInUse(id)) return id;
    return -1;
}

void RadioImage::blank() {
    working_.main.fill(0xFF);
    working_.names.fill(0xFF);
    working_.records.fill(0xFF);
    copyWorkingToTransfer();
}

bool RadioImage::isModified() const {
    // The model record is left out: a changed model is saved with the configuration anyway.
    // Nothing is copied, so the transfer copy (a read in progress, the memory map's buffer)
    // is never disturbed by asking.
    const auto& a = working_.main;
    const auto& b = saved_.main;
    // The comparison skips the model record by comparing the bytes before it and the bytes after
    // it, so a change only to the model does not mark the image modified.
    const auto recordStart = a.begin() + kModelRecord;
    const auto recordEnd = recordStart + kModelRecordSize;
    return !std::equal(a.begin(), recordStart, b.begin()) ||
           !std::equal(recordEnd, a.end(), b.begin() + (kModelRecord + kModelRecordSize)) ||
           working_.names != saved_.names || working_.records != saved_.records;
}

void RadioImage::stampVersion() {
    // The stamp occupies the five bytes at kVersionStamp; see writeText for how a shorter or
    // longer kVersionText is handled.
    writeText(mainSpan(kVersionStamp, 5), kVersionText);
}

bool allBytesAre(std::span<const std::uint8_t> bytes, std::uint8_t value) {
    // An empty run counts as all bytes equal to value.
    return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

void writeText(std::span<std::uint8_t> bytes, std::string_view text) {
    // Only the shorter of the two lengths is copied, with no terminator. A long text is cut off,
    // and a short one leaves the rest of the span as it was.
    const std::size_t n = std::min(bytes.size(), text.size());
    std::memcpy(bytes.data(), text.data(), n);
}

}  // namespace zid
