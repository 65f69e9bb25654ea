/*
 * Finds stored channels whose receive or transmit frequency fails the band check of their own
 * band, and builds the confirmation text shown before a write. outOfBandChannels walks every
 * group's channel indexes through a read-only store, decoding each direction in turn;
 * outOfBandWarning turns the list into one line per entry between an intro and a question.
 */
#include "core/link/band_warning.h"

#include "core/channels/channel_store.h"
#include "core/model/frequency.h"
#include "core/model/records.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

using namespace layout;

std::vector<OutOfBandChannel> outOfBandChannels(const RadioImage& image) {
    std::vector<OutOfBandChannel> out;
    const ChannelStore store = ChannelStore::reader(image);
    for (int g = 0; g < kGroupCount; ++g) {
        for (int c : store.channelIndexes(g)) {
            const int id = store.findChannel(g, c);
            // A channel index without a stored record is skipped.
            if (id < 0) continue;
            const ChannelRecordView record(image, id);
            const bool band2 = record.band2();
            for (const bool transmit : {false, true}) {
                const auto field = record.frequency(transmit);
                const auto text = decodeFrequency(field, '.');
                // A frequency field that does not decode is left out of the check.
                if (!text) continue;
                // The check of a transmit entry measures against the channel's own band,
                // which is what a stored frequency of either direction must lie in.
                if (checkChannelFrequency(image, *text, true, band2, '.').accepted) continue;
                // The frequency is decoded again with the default point, the form the grid shows.
                out.push_back({g, c, transmit, *decodeFrequency(field)});
            }
        }
    }
    return out;
}

std::string outOfBandWarning(const LanguageTexts& texts,
                             const std::vector<OutOfBandChannel>& channels) {
    std::string text = formatText(texts, msg::kOutOfBandIntro) + "\n";
    for (const OutOfBandChannel& ch : channels)
        text += "\n" + formatText(texts,
                                  ch.transmit ? msg::kOutOfBandTransmit : msg::kOutOfBandReceive,
                                  {ch.group + 1LL, ch.channel + 1LL, ch.frequency});
    text += "\n\n" + formatText(texts, msg::kOutOfBandQuestion);
    return text;
}

}  // namespace zid
