#include "channels/channel_cells.h"

#include <algorithm>
#include <cstring>

#include "model/frequency.h"
#include "model/model_tables.h"
#include "model/tone.h"
#include "text/language.h"

namespace zid {

using namespace layout;

namespace {
constexpr std::uint16_t kBandBit = 0x0100;
}  // namespace

int ChannelCells::nameLength() const {
    const int stored = image_.mainByte(kCommon + common::kChannelNameLength);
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

std::string ChannelCells::cellText(int g, int c, int col) const {
    if (!store_.channelExists(g, c)) return {};
    const int id = store_.findChannel(g, c);
    const auto record = image_.channelRecord(id);
    const std::string_view off = texts_.text(kToneOffText);
    switch (col) {
        case column::kReceive:
            return decodeFrequency(record.subspan(0, 4)).value_or("");
        case column::kTransmit:
            return decodeFrequency(record.subspan(4, 4)).value_or("");
        case column::kDecode:
            return toneCodeToText(readWord(record, 0x08), off);
        case column::kEncode:
            return toneCodeToText(readWord(record, 0x0A), off);
        case column::kName: {
            const auto name = image_.channelName(id);
            std::string text;
            for (std::uint8_t b : name) {
                if (b == 0xFF || b == 0x00) break;
                text += static_cast<char>(b);
            }
            return text.substr(0, static_cast<std::size_t>(nameLength()));
        }
        case column::kScanAdd:
            return std::string(texts_.text((readWord(record, 0x0C) & 0x0800) ? 355 : 354));
        case column::kSignalling: {
            const int value = record[0x0C] & 0x07;
            return value <= 4 ? std::string(texts_.text(kSignallingTexts[value])) : std::string();
        }
        default:
            return {};
    }
}

CellResult ChannelCells::setCellText(std::string_view text, int g, int c, int col,
                                     bool interactive) {
    bool created = false;
    if (!store_.channelExists(g, c)) {
        if (col != column::kReceive || text.empty()) return {};
        // A slot left from an earlier refused entry is taken over rather than doubled.
        if (store_.findSlot(g, c) < 0) {
            if (store_.createChannel(g, c) < 0) return {false, interactive ? 229 : 0};
            created = true;
        }
    }
    const int id = store_.findChannel(g, c);
    auto record = image_.channelRecord(id);
    switch (col) {
        case column::kReceive:
            if (text.empty()) {
                store_.deleteChannel(g, c);
                return {true, 0};
            }
            return setReceive(text, g, c, interactive, created);
        case column::kTransmit:
            return setTransmit(text, id, interactive);
        case column::kDecode:
        case column::kEncode:
            writeWord(record, col == column::kDecode ? 0x08 : 0x0A,
                      toneTextToCode(text, texts_.text(kToneOffText)));
            return {true, 0};
        case column::kName:
            writeName(image_.channelName(id), text);
            return {true, 0};
        default:
            return {};
    }
}

CellResult ChannelCells::setReceive(std::string_view text, int g, int c, bool interactive,
                                    bool created) {
    const int id = store_.findChannel(g, c);
    auto record = image_.channelRecord(id);
    const bool wasBand2 = (readWord(record, 0x0E) & kBandBit) != 0;
    const ChannelFrequencyCheck check = checkChannelFrequency(image_, text, false, wasBand2);
    CellResult result{check.accepted, 0};
    if (!check.accepted) {
        if (!interactive) {
            // Nothing is stored; a channel made for this entry goes again.
            if (created) store_.deleteChannel(g, c);
            return result;
        }
        result.message = 222;
    }
    const bool band2 = check.band == 2;
    setWordBits(record, 0x0E, kBandBit, band2);
    store_.setChannelFrequency(g, c, false, check.text);
    if (band2 != wasBand2) {
        std::fill_n(record.begin() + 4, 4, 0xFF);
        clearTransmitStepBits(record);
        writeWord(record, 0x0A, 0xFFFF);
        if (isLowBandCode(bandCode(image_, band2 ? 1 : 0)) !=
            isLowBandCode(bandCode(image_, wasBand2 ? 1 : 0))) {
            setWordBits(record, 0x0C, 0x0400, true);
            setWordBits(record, 0x0E, 0x0200, true);
        }
    }
    if (band2 != wasBand2) keepRepeaterPairOnTwoBands(g, c);
    followLowBandWidth();
    return result;
}

// The two repeater channels must stay on different bands: a channel that moved onto the band
// of the other entry leaves the repeater list.
void ChannelCells::keepRepeaterPairOnTwoBands(int g, int c) {
    const std::size_t base = kCommon + common::kRepeaterList;
    for (int i = 0; i < 2; ++i) {
        const std::size_t mine = base + 2 * static_cast<std::size_t>(i);
        const std::size_t other = base + 2 * static_cast<std::size_t>(1 - i);
        if (image_.mainByte(mine) != g + 1 || image_.mainByte(mine + 1) != c + 1) continue;
        const int og = image_.mainByte(other) - 1, oc = image_.mainByte(other + 1) - 1;
        if (!store_.channelExists(og, oc)) continue;
        const auto bandOf = [&](int gg, int cc) {
            return readWord(image_.channelRecord(store_.findChannel(gg, cc)), 0x0E) & kBandBit;
        };
        if (bandOf(og, oc) == bandOf(g, c)) {
            image_.mainByte(mine) = 0xFF;
            image_.mainByte(mine + 1) = 0xFF;
        }
    }
}

// On a model with a low band, low-band channels take their width from the noise blanker setting.
void ChannelCells::followLowBandWidth() {
    if (hasLowBand(image_))
        applyNoiseBlankerToLowBandChannels(image_, image_.limits().maxChannelNumber);
}

CellResult ChannelCells::setTransmit(std::string_view text, int id, bool interactive) {
    auto record = image_.channelRecord(id);
    if (text.empty()) {
        std::fill_n(record.begin() + 4, 4, 0xFF);
        clearTransmitStepBits(record);
        writeWord(record, 0x0A, 0xFFFF);
        return {true, 0};
    }
    const bool band2 = (readWord(record, 0x0E) & kBandBit) != 0;
    const ChannelFrequencyCheck check = checkChannelFrequency(image_, text, true, band2);
    CellResult result{check.accepted, 0};
    if (!check.accepted) {
        if (!interactive) return result;
        result.message = 223;
    }
    FrequencyField field{};
    const int step = encodeFrequency(check.text, bandFamily(image_, band2 ? 1 : 0).value_or(kVhf),
                                     image_.flags().fineVhfStep, field);
    if (step >= 0) {
        std::copy(field.begin(), field.end(), record.begin() + 4);
        setChannelStepBits(record, true, step, frequencyUnits(field).value_or(0));
    }
    return result;
}

void ChannelCells::setCellChoice(int g, int c, int col, int value) {
    if (!store_.channelExists(g, c)) return;
    auto record = image_.channelRecord(store_.findChannel(g, c));
    switch (col) {
        case column::kDecode:
        case column::kEncode: {
            const std::string_view off = texts_.text(kToneOffText);
            writeWord(record, col == column::kDecode ? 0x08 : 0x0A,
                      toneTextToCode(toneListText(value, off), off));
            break;
        }
        case column::kScanAdd:
            setWordBits(record, 0x0C, 0x0800, (value & 1) != 0);
            break;
        case column::kSignalling:
            record[0x0C] = static_cast<std::uint8_t>((record[0x0C] & ~0x07) | (value & 0x07));
            break;
        default:
            break;
    }
}

}  // namespace zid
