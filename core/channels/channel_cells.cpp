/*
 * Converts between the channel grid's cell texts and the channel records of the image. Reads look
 * the channel up in the store and format one field. A text entry may create the channel, but only
 * from a Receive entry, and frequency cells go through setReceive or setTransmit, which check the
 * text first. A receive frequency that changes band clears the transmit side, may set width and
 * compander, and can drop the channel from the repeater pair. List columns are set through
 * setCellChoice instead.
 */
#include "core/channels/channel_cells.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/model/frequency.h"
#include "core/model/model_tables.h"
#include "core/model/records.h"
#include "core/model/tone.h"
#include "core/text/language.h"

namespace zid {

using namespace layout;

namespace {
// No transmit frequency: the field, its step bits and the encode tone go.
void clearTransmit(ChannelRecord record) {
    // Used both for an emptied transmit cell and by setReceive when the receive frequency moves to
    // the other band.
    std::ranges::fill(record.transmit(), 0xFF);
    record.clearTransmitSteps();
    record.setEncode(0xFFFF);
}
}  // namespace

int ChannelCells::nameLength() const {
    const int stored = CommonSettingsView(image_).channelNameLength();
    // A stored 0xFF gives 7 characters. Any other value is capped at 16, so 20 gives 16 and 10
    // stays 10.
    return stored == 0xFF ? 7 : std::min(stored, 16);
}

std::vector<std::string> ChannelCells::scanAddItems() const {
    return {std::string(texts_.text(354)), std::string(texts_.text(355))};
}

std::vector<std::string> ChannelCells::signallingItems() const {
    std::vector<std::string> items;
    for (int t : kSignallingTexts) items.emplace_back(texts_.text(t));
    return items;
}

std::string ChannelCells::cellText(int g, int c, ChannelColumn col) const {
    // Every column of a channel that does not exist reads as empty.
    if (!store_.channelExists(g, c)) return {};
    const int id = store_.findChannel(g, c);
    const ChannelRecordView record(std::as_const(image_), id);
    const std::string_view off = texts_.text(kToneOffText);
    switch (col) {
        case ChannelColumn::Receive:
            return decodeFrequency(record.receive()).value_or("");
        case ChannelColumn::Transmit:
            return decodeFrequency(record.transmit()).value_or("");
        case ChannelColumn::Decode:
            return toneCodeToText(record.decode(), off);
        case ChannelColumn::Encode:
            return toneCodeToText(record.encode(), off);
        case ChannelColumn::Name: {
            const auto name = image_.channelName(id);
            std::string text;
            for (std::uint8_t b : name) {
                // The name ends at the first 0xFF or 0x00 byte and is then cut to nameLength, so a
                // 10-character name shows 7 characters under the default length.
                if (b == 0xFF || b == 0x00) break;
                text += static_cast<char>(b);
            }
            return text.substr(0, static_cast<std::size_t>(nameLength()));
        }
        case ChannelColumn::ScanAdd:
            return std::string(texts_.text(record.scanAdd() ? 355 : 354));
        case ChannelColumn::Signalling: {
            const int value = record.signalling();
            // Signalling values above 4 show an empty cell rather than reading past
            // kSignallingTexts.
            return value <= 4 ? std::string(texts_.text(kSignallingTexts[value])) : std::string();
        }
    }
    return {};
}

CellResult ChannelCells::setCellText(std::string_view text, int g, int c, ChannelColumn col,
                                     bool interactive) {
    bool created = false;
    if (!store_.channelExists(g, c)) {
        // An empty Receive entry, or any other column of a missing channel, changes nothing and
        // returns a refused result with no message.
        if (col != ChannelColumn::Receive || text.empty()) return {};
        // A slot left from an earlier refused entry is taken over rather than doubled.
        if (store_.findSlot(g, c) < 0) {
            // If the store cannot create the channel, interactive entries get message 229. The
            // created flag lets setReceive remove the channel again when its frequency is refused.
            if (store_.createChannel(g, c) < 0) return {false, interactive ? 229 : 0};
            created = true;
        }
    }
    const int id = store_.findChannel(g, c);
    ChannelRecord record(image_, id);
    switch (col) {
        case ChannelColumn::Receive:
            // Emptying the receive cell deletes the whole channel, not just the frequency.
            if (text.empty()) {
                store_.deleteChannel(g, c);
                return {true, 0};
            }
            return setReceive(text, g, c, interactive, created);
        case ChannelColumn::Transmit:
            return setTransmit(text, id, interactive);
        case ChannelColumn::Decode:
        case ChannelColumn::Encode:
            record.setTone(col == ChannelColumn::Encode,
                           toneTextToCode(text, texts_.text(kToneOffText)));
            return {true, 0};
        case ChannelColumn::Name:
            writeName(image_.channelName(id), text);
            return {true, 0};
        case ChannelColumn::ScanAdd:
        case ChannelColumn::Signalling:
            break;  // list cells take a choice, not a text
    }
    return {};
}

CellResult ChannelCells::setReceive(std::string_view text, int g, int c, bool interactive,
                                    bool created) {
    const int id = store_.findChannel(g, c);
    ChannelRecord record(image_, id);
    const bool wasBand2 = record.band2();
    // The check is for a receive frequency (false) and is given the old band; the band it reports
    // decides the new one.
    const ChannelFrequencyCheck check = checkChannelFrequency(image_, text, false, wasBand2);
    CellResult result{check.accepted, 0};
    if (!check.accepted) {
        // When the entry is not interactive, a channel that already existed is left untouched. An
        // interactive refusal still stores check.text below, with message 222 as the warning.
        if (!interactive) {
            // Nothing is stored; a channel made for this entry goes again.
            if (created) store_.deleteChannel(g, c);
            return result;
        }
        result.message = 222;
    }
    const bool band2 = check.band == 2;
    record.setBand2(band2);
    store_.setChannelFrequency(g, c, false, check.text);
    // Moving to the other band drops the transmit frequency and encode tone. When exactly one of
    // the two bands is a low band, the channel is also set wide with the compander off.
    if (band2 != wasBand2) {
        clearTransmit(record);
        if (isLowBandCode(bandCode(image_, band2 ? 1 : 0)) !=
            isLowBandCode(bandCode(image_, wasBand2 ? 1 : 0))) {
            record.setWide(true);
            record.setCompanderOff(true);
        }
    }
    if (band2 != wasBand2) keepRepeaterPairOnTwoBands(g, c);
    followLowBandWidth();
    return result;
}

// The two repeater channels must stay on different bands: a channel that moved onto the band
// of the other entry leaves the repeater list.
void ChannelCells::keepRepeaterPairOnTwoBands(int g, int c) {
    // Repeater entries hold group and channel numbers from 1, hence g + 1 and c + 1 when matching
    // and the - 1 for the other entry. An entry whose partner channel does not exist is kept.
    for (int i = 0; i < common::kRepeaterListEntries; ++i) {
        ChannelPair mine = repeaterEntry(image_, i);
        const ChannelPair other = repeaterEntry(image_, 1 - i);
        if (!mine.names(g + 1, c + 1)) continue;
        const int og = other.group() - 1, oc = other.channel() - 1;
        if (!store_.channelExists(og, oc)) continue;
        const auto bandOf = [&](int gg, int cc) {
            return ChannelRecordView(std::as_const(image_), store_.findChannel(gg, cc)).band2();
        };
        if (bandOf(og, oc) == bandOf(g, c)) mine.clear();
    }
}

// On a model with a low band, low-band channels take their width from the noise blanker setting.
void ChannelCells::followLowBandWidth() {
    if (hasLowBand(image_))
        applyNoiseBlankerToLowBandChannels(image_, image_.limits().maxChannelNumber);
}

CellResult ChannelCells::setTransmit(std::string_view text, int id, bool interactive) {
    ChannelRecord record(image_, id);
    // An empty transmit cell clears the transmit side and is always accepted.
    if (text.empty()) {
        clearTransmit(record);
        return {true, 0};
    }
    const bool band2 = record.band2();
    const ChannelFrequencyCheck check = checkChannelFrequency(image_, text, true, band2);
    CellResult result{check.accepted, 0};
    if (!check.accepted) {
        // A refused entry that is not interactive stores nothing. An interactive one goes on to
        // store the text and shows message 223.
        if (!interactive) return result;
        result.message = 223;
    }
    FrequencyField field{};
    // The channel's band family is used, with kVhf when it has none, together with the fine VHF
    // step flag. A negative step leaves the field and step bits as they were, while the result
    // still reports the check.
    const int step = encodeFrequency(check.text, bandFamily(image_, band2 ? 1 : 0).value_or(kVhf),
                                     image_.flags().fineVhfStep, field);
    if (step >= 0) {
        std::ranges::copy(field, record.transmit().begin());
        setChannelStepBits(record.bytes(), true, step, frequencyUnits(field).value_or(0));
    }
    return result;
}

void ChannelCells::setCellChoice(int g, int c, ChannelColumn col, int value) {
    if (!store_.channelExists(g, c)) return;
    ChannelRecord record(image_, store_.findChannel(g, c));
    switch (col) {
        case ChannelColumn::Decode:
        case ChannelColumn::Encode: {
            const std::string_view off = texts_.text(kToneOffText);
            record.setTone(col == ChannelColumn::Encode,
                           toneTextToCode(toneListText(value, off), off));
            break;
        }
        case ChannelColumn::ScanAdd:
            // Only the lowest bit counts, so 1 and 3 both turn scan add on.
            record.setScanAdd((value & 1) != 0);
            break;
        case ChannelColumn::Signalling:
            // The value is stored as given; cellText shows an empty cell for any value above 4.
            record.setSignalling(value);
            break;
        case ChannelColumn::Receive:
        case ChannelColumn::Transmit:
        case ChannelColumn::Name:
            break;  // typed cells have no list
    }
}

}  // namespace zid
