#include "core/link/band_warning.h"

#include "core/channels/channel_store.h"
#include "core/model/frequency.h"
#include "core/model/records.h"

namespace zid {

using namespace layout;

std::vector<OutOfBandChannel> outOfBandChannels(const RadioImage& image) {
    std::vector<OutOfBandChannel> out;
    const ChannelStore store = ChannelStore::reader(image);
    for (int g = 0; g < kGroupCount; ++g) {
        for (int c : store.channelIndexes(g)) {
            const int id = store.findChannel(g, c);
            if (id < 0) continue;
            const ChannelRecordView record(image, id);
            const bool band2 = record.band2();
            for (const bool transmit : {false, true}) {
                const auto field = record.frequency(transmit);
                const auto text = decodeFrequency(field, '.');
                if (!text) continue;
                // The check of a transmit entry measures against the channel's own band,
                // which is what a stored frequency of either direction must lie in.
                if (checkChannelFrequency(image, *text, true, band2, '.').accepted) continue;
                out.push_back({g, c, transmit, *decodeFrequency(field)});
            }
        }
    }
    return out;
}

std::string outOfBandWarning(const std::vector<OutOfBandChannel>& channels) {
    std::string text = "These channels have a frequency outside the radio's band:\n";
    for (const OutOfBandChannel& ch : channels)
        text += "\nGroup " + std::to_string(ch.group + 1) + ", Channel " +
                std::to_string(ch.channel + 1) + ": " + (ch.transmit ? "TX " : "RX ") +
                ch.frequency + " MHz";
    text += "\n\nWrite them to the radio all the same?";
    return text;
}

}  // namespace zid
