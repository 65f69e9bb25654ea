#include "channels/channel_fields.h"

#include <algorithm>

#include "areas/channel_references.h"
#include "areas/key_defaults.h"
#include "areas/remote_list.h"
#include "model/model_tables.h"
#include "model/numeric_text.h"
#include "text/language.h"

namespace zid {

using namespace layout;

const std::vector<FieldInfo>& channelFields() {
    static const std::vector<FieldInfo> fields{
        {field::kGroup, 345, 1282},     {field::kChannel, 344, 1291},
        {field::kReceive, 370, 1281},   {field::kTransmit, 371, 1044},
        {field::kDecode, 372, 1283},    {field::kEncode, 373, 1284},
        {field::kName, 350, 1049},      {field::kPower, 374, 1055},
        {field::kWidth, 375, 1058},     {field::kSignalling, 376, 1054},
        {field::kScrambler, 265, 1051}, {field::kRemote, 377, 1050},
        {field::kRepeater, 385, 1052},  {field::kBusyLockout, 378, 1068},
        {field::kPttId, 353, 1069},     {field::kScanAdd, 351, 1067},
        {field::kBeatShift, 379, 1285}, {field::kCompander, 380, 1287},
        {field::kPriority1, 381, 1288}, {field::kPriority2, 382, 1289},
        {field::kHome, 383, 1290},      {field::kEmergency, 384, 1293},
    };
    return fields;
}

namespace {

struct Bit {
    std::size_t word;  // 0x0C or 0x0E
    std::uint16_t mask;
    bool inverted;
};

std::optional<Bit> checkBit(int f) {
    switch (f) {
        case field::kBusyLockout:
            return Bit{0x0C, 0x0010, false};
        case field::kPttId:
            return Bit{0x0C, 0x0008, false};
        case field::kScanAdd:
            return Bit{0x0C, 0x0800, false};
        case field::kBeatShift:
            return Bit{0x0C, 0x0020, false};
        case field::kCompander:
            return Bit{0x0E, 0x0200, true};
        default:
            return std::nullopt;
    }
}

}  // namespace

namespace {
std::size_t listBase(bool repeater) {
    return repeater ? kCommon + common::kRepeaterList : kRemoteRepeater;
}
}  // namespace

int ChannelFields::listEntry(int g, int c, bool repeater) const {
    const int entries = repeater ? common::kRepeaterListEntries : 15;
    for (int i = 0; i < entries; ++i) {
        const std::size_t at = listBase(repeater) + 2 * static_cast<std::size_t>(i);
        if (image_.mainByte(at) == g + 1 && image_.mainByte(at + 1) == c + 1) return i + 1;
    }
    return 0;
}

int ChannelFields::setListEntry(int g, int c, bool repeater, int n) {
    if (!cells_.store().channelExists(g, c)) return -1;
    const int capacity = repeater ? (hasSecondBand(image_) ? common::kRepeaterListEntries : 0)
                                  : remoteListCapacity(image_).value_or(0);
    if (n < 0 || n > capacity) return -1;
    if (repeater && n > 0) {
        // The two repeater channels must lie on different bands.
        const std::size_t other = listBase(true) + 2 * static_cast<std::size_t>(n == 1 ? 1 : 0);
        const int og = image_.mainByte(other), oc = image_.mainByte(other + 1);
        if (og != 0xFF && oc != 0xFF && !(og == g + 1 && oc == c + 1) &&
            cells_.store().channelExists(og - 1, oc - 1)) {
            const auto band = [&](int gg, int cc) {
                return readWord(image_.channelRecord(cells_.store().findChannel(gg, cc)), 0x0E) &
                       0x0100;
            };
            if (band(og - 1, oc - 1) == band(g, c)) return -2;
        }
    }
    if (const int old = listEntry(g, c, repeater); old > 0) {
        const std::size_t at = listBase(repeater) + 2 * static_cast<std::size_t>(old - 1);
        image_.mainByte(at) = 0xFF;
        image_.mainByte(at + 1) = 0xFF;
    }
    if (n > 0) {
        const std::size_t at = listBase(repeater) + 2 * static_cast<std::size_t>(n - 1);
        image_.mainByte(at) = static_cast<std::uint8_t>(g + 1);
        image_.mainByte(at + 1) = static_cast<std::uint8_t>(c + 1);
    }
    return 0;
}

std::string ChannelFields::fieldText(int g, int c, int f) const {
    if (f == field::kGroup) return std::to_string(g + 1);
    if (f == field::kChannel) return std::to_string(c + 1);
    const ChannelCells& cells = cells_;
    if (!cells.store().channelExists(g, c)) return {};
    switch (f) {
        case field::kReceive:
            return cells.cellText(g, c, column::kReceive);
        case field::kTransmit:
            return cells.cellText(g, c, column::kTransmit);
        case field::kDecode:
            return cells.cellText(g, c, column::kDecode);
        case field::kEncode:
            return cells.cellText(g, c, column::kEncode);
        case field::kName:
            return cells.cellText(g, c, column::kName);
        case field::kPower:
            return std::string(texts_.text(*listValue(g, c, f) == 0 ? 203 : 199));
        case field::kWidth: {
            const auto v = listValue(g, c, f);
            return v ? std::string(texts_.text(*v ? 386 : 387)) : std::string();
        }
        case field::kSignalling:
            return cells.cellText(g, c, column::kSignalling);
        case field::kRemote:
        case field::kRepeater: {
            const int n = listEntry(g, c, f == field::kRepeater);
            return n > 0 ? std::to_string(n) : std::string();
        }
        case field::kScrambler: {
            const int code = image_.channelRecord(cells.store().findChannel(g, c))[0x0E];
            if (code == 0xFF) return std::string(texts_.text(278));
            return code < 16 ? std::to_string(code + 1) : std::string();
        }
        default:
            break;
    }
    if (checkBit(f) || (f >= field::kPriority1 && f <= field::kEmergency))
        return std::string(texts_.text(f >= field::kPriority1
                                           ? (fieldChecked(g, c, f) ? 277 : 278)
                                           : (fieldChecked(g, c, f) ? 279 : 280)));
    return {};
}

bool ChannelFields::fieldChecked(int g, int c, int f) const {
    const ChannelCells& cells = cells_;
    if (!cells.store().channelExists(g, c)) return false;
    if (const auto bit = checkBit(f)) {
        const bool set =
            (readWord(image_.channelRecord(cells.store().findChannel(g, c)), bit->word) &
             bit->mask) != 0;
        return set != bit->inverted;
    }
    if (f >= field::kPriority1 && f <= field::kEmergency) {
        const std::size_t at = kCommon + common::channelReference(f - field::kPriority1);
        return image_.mainByte(at) == g && image_.mainByte(at + 1) == c;
    }
    return false;
}

std::optional<int> ChannelFields::listValue(int g, int c, int f) const {
    const ChannelCells& cells = cells_;
    if (!cells.store().channelExists(g, c)) return std::nullopt;
    const auto record = image_.channelRecord(cells.store().findChannel(g, c));
    switch (f) {
        case field::kPower:
            return (record[0x0C] >> 6) & 0x03;
        case field::kWidth: {
            const bool band2 = (readWord(record, 0x0E) & 0x0100) != 0;
            const int code = bandCode(image_, band2 ? 1 : 0);
            if (code >= 1 && code <= 3) return std::nullopt;  // no width on a low-band channel
            return (readWord(record, 0x0C) & 0x0400) ? 1 : 0;
        }
        case field::kSignalling:
            return record[0x0C] & 0x07;
        default:
            return std::nullopt;
    }
}

void ChannelFields::setList(int g, int c, int f, int value) {
    if (!cells_.store().channelExists(g, c)) return;
    auto record = image_.channelRecord(cells_.store().findChannel(g, c));
    switch (f) {
        case field::kPower:
            record[0x0C] = static_cast<std::uint8_t>((record[0x0C] & 0x3F) | ((value & 3) << 6));
            break;
        case field::kWidth:
            setWordBits(record, 0x0C, 0x0400, (value & 1) != 0);
            break;
        case field::kSignalling:
            cells_.setCellChoice(g, c, column::kSignalling, value);
            break;
        default:
            break;
    }
}

std::string ChannelFields::setScrambler(int g, int c, std::string_view text) {
    const long n = std::clamp(parseInteger(text), 0L, 16L);
    if (cells_.store().channelExists(g, c))
        image_.channelRecord(cells_.store().findChannel(g, c))[0x0E] =
            n == 0 ? 0xFF : static_cast<std::uint8_t>(n - 1);
    return std::to_string(n);
}

void ChannelFields::stepScrambler(int g, int c, int direction) {
    if (!cells_.store().channelExists(g, c)) return;
    const int code = image_.channelRecord(cells_.store().findChannel(g, c))[0x0E];
    const int shown = code == 0xFF ? 0 : code + 1;
    setScrambler(g, c, std::to_string((shown + direction + 17) % 17));
}

bool ChannelFields::referenceAvailable(int kind) const {
    return referenceInUse(image_, kind);
}

void ChannelFields::setChecked(int g, int c, int f, bool on) {
    if (!cells_.store().channelExists(g, c)) return;
    if (const auto bit = checkBit(f)) {
        auto record = image_.channelRecord(cells_.store().findChannel(g, c));
        setWordBits(record, bit->word, bit->mask, on != bit->inverted);
        return;
    }
    if (f < field::kPriority1 || f > field::kEmergency) return;
    const int kind = f - field::kPriority1;
    if (!referenceAvailable(kind)) return;
    const std::size_t at = kCommon + common::channelReference(kind);
    if (on) {
        image_.mainByte(at) = static_cast<std::uint8_t>(g);
        image_.mainByte(at + 1) = static_cast<std::uint8_t>(c);
    } else if (fieldChecked(g, c, f)) {
        image_.mainByte(at) = 0xFF;
        image_.mainByte(at + 1) = 0xFF;
    }
}

}  // namespace zid
