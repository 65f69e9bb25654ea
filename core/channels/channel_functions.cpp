/*
 * Implements the Channel Function commands: typed numbers clamped to 0-based indexes, copying one
 * channel to another position, and which commands the current channel offers.
 */
#include "core/channels/channel_functions.h"

#include <algorithm>

namespace zid {

int clampGroupNumber(long number) {
    return static_cast<int>(std::clamp(number, 1L, 160L)) - 1;
}

// Clamps to 1 up to the model's highest channel number, then makes it 0-based; 0 gives 0, and any
// number past the limit gives the last channel.
int clampChannelNumber(const RadioImage& image, long number) {
    return static_cast<int>(
               std::clamp(number, 1L, static_cast<long>(image.limits().maxChannelNumber))) -
           1;
}

// Record and name are copied out first because replaceChannel resets or reuses the target's
// storage. A copy onto itself succeeds without change.
bool channelCopy(RadioImage& image, int g, int c, int tg, int tc) {
    if (g == tg && c == tc) return true;
    ChannelStore store(image);
    if (!store.channelExists(g, c)) return false;
    std::array<std::uint8_t, 16> record{}, name{};
    std::copy_n(image.channelRecord(store.findChannel(g, c)).begin(), 16, record.begin());
    std::copy_n(image.channelName(store.findChannel(g, c)).begin(), 16, name.begin());
    const int id = store.replaceChannel(tg, tc);
    if (id < 0) return false;
    std::copy(record.begin(), record.end(), image.channelRecord(id).begin());
    std::copy(name.begin(), name.end(), image.channelName(id).begin());
    return true;
}

FunctionAvailability functionsOffered(const RadioImage& image, int g, int c) {
    const ChannelStore store = ChannelStore::reader(image);
    const bool exists = store.channelExists(g, c);
    bool tone = false;
    if (exists) {
        const auto r = image.channelRecord(store.findChannel(g, c));
        // A transmit frequency is present unless bytes 4..7 are all 0xFF.
        const bool transmit = !(r[4] == 0xFF && r[5] == 0xFF && r[6] == 0xFF && r[7] == 0xFF);
        // Tone copy also needs the word at offset 8 to be something other than 0xFFFF.
        tone = transmit && readWord(r, 0x08) != 0xFFFF;
    }
    // Group copy depends only on the group being in use, even when this channel is missing.
    return {exists, exists, tone, store.groupInUse(g)};
}

}  // namespace zid
