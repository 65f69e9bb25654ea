/*
 * Reads and writes the channel edit form's fields for one channel, given by 0-based group g and
 * channel c. Each call first checks through the ChannelCells store that the channel exists, and a
 * read of a missing channel gives empty, false or nothing. The columns the grid shares
 * (frequencies, tones, name, signalling) go through ChannelCells. Power, width, scrambler and flag
 * bits go to the channel record. Remote and repeater go to their lists, and the four references go
 * to their slots. Writes follow the same routes. The five bit-backed check boxes are mapped to a
 * word and mask by checkBit, and one of them is stored inverted.
 */
#include "core/channels/channel_fields.h"

#include <algorithm>
#include <utility>

#include "core/areas/channel_references.h"
#include "core/areas/key_defaults.h"
#include "core/areas/remote_list.h"
#include "core/model/model_tables.h"
#include "core/model/numeric_text.h"
#include "core/model/records.h"
#include "core/text/language.h"
#include "core/text/text_ids.h"

namespace zid {

using namespace layout;

// The fields in form order, each with its label text id and control id; the table is built once on
// first call and shared after that.
const std::vector<FieldInfo>& channelFields() {
    static const std::vector<FieldInfo> fields{
        {ChannelField::Group, 345, 1282},     {ChannelField::Channel, 344, 1291},
        {ChannelField::Receive, 370, 1281},   {ChannelField::Transmit, 371, 1044},
        {ChannelField::Decode, 372, 1283},    {ChannelField::Encode, 373, 1284},
        {ChannelField::Name, 350, 1049},      {ChannelField::Power, 374, 1055},
        {ChannelField::Width, 375, 1058},     {ChannelField::Signalling, 376, 1054},
        {ChannelField::Scrambler, 265, 1051}, {ChannelField::Remote, 377, 1050},
        {ChannelField::Repeater, 385, 1052},  {ChannelField::BusyLockout, 378, 1068},
        {ChannelField::PttId, 353, 1069},     {ChannelField::ScanAdd, 351, 1067},
        {ChannelField::BeatShift, 379, 1285}, {ChannelField::Compander, 380, 1287},
        {ChannelField::Priority1, 381, 1288}, {ChannelField::Priority2, 382, 1289},
        {ChannelField::Home, 383, 1290},      {ChannelField::Emergency, 384, 1293},
    };
    return fields;
}

namespace {

// Where a check-box field lives: a word of the channel record, the bit within it, and whether a
// set bit means unticked.
struct Bit {
    std::size_t word;  // channel::kFunctions or channel::kBandWord
    std::uint16_t mask;
    bool inverted;
};

// Only the five bit-backed check boxes get an entry here. Every other field gets nothing,
// references included, and callers use that to tell bit fields from the rest.
std::optional<Bit> checkBit(ChannelField f) {
    switch (f) {
        case ChannelField::BusyLockout:
            return Bit{channel::kFunctions, channel::kBusyLockout, false};
        case ChannelField::PttId:
            return Bit{channel::kFunctions, channel::kPttId, false};
        case ChannelField::ScanAdd:
            return Bit{channel::kFunctions, channel::kScanAdd, false};
        case ChannelField::BeatShift:
            return Bit{channel::kFunctions, channel::kBeatShift, false};
        case ChannelField::Compander:
            // Compander is stored as an off bit, so its box reads as ticked while the bit is
            // clear.
            return Bit{channel::kBandWord, channel::kCompanderOff, true};
        default:
            return std::nullopt;
    }
}

}  // namespace

namespace {
// Picks entry i of the repeater or the remote list; a const image gives a view for reading, a
// mutable one an entry that can be cleared or set.
template <typename Image>
BasicChannelPair<Image> listEntryAt(Image& image, bool repeater, int i) {
    return repeater ? repeaterEntry(image, i) : remoteEntry(image, i);
}
}  // namespace

// Scans the first 15 remote entries or every repeater entry for one naming this channel by 1-based
// group and channel number, and returns its 1-based position or 0.
int ChannelFields::listEntry(int g, int c, bool repeater) const {
    const int entries = repeater ? common::kRepeaterListEntries : 15;
    for (int i = 0; i < entries; ++i)
        if (listEntryAt(std::as_const(image_), repeater, i).names(g + 1, c + 1)) return i + 1;
    return 0;
}

// All checks come before any change, so a call that returns -1 or -2 leaves both lists untouched.
// The repeater list offers entries only on an image with a second band, and the remote list offers
// as many as remoteListCapacity gives, 0 when it gives none. Example: setting repeater n = 2 looks
// at entry index 0 and refuses when that entry's channel has the same band2 flag as this one.
int ChannelFields::setListEntry(int g, int c, bool repeater, int n) {
    if (!cells_.store().channelExists(g, c)) return -1;
    const int capacity = repeater ? (hasSecondBand(image_) ? common::kRepeaterListEntries : 0)
                                  : remoteListCapacity(image_).value_or(0);
    if (n < 0 || n > capacity) return -1;
    if (repeater && n > 0) {
        // The two repeater channels must lie on different bands.
        const ChannelPairView other = repeaterEntry(std::as_const(image_), n == 1 ? 1 : 0);
        const int og = other.group(), oc = other.channel();
        // The other entry is skipped when either byte is 0xFF, when it already names this channel
        // (it is about to move), or when its channel no longer exists.
        if (og != 0xFF && oc != 0xFF && !(og == g + 1 && oc == c + 1) &&
            cells_.store().channelExists(og - 1, oc - 1)) {
            const auto band = [&](int gg, int cc) {
                return ChannelRecordView(std::as_const(image_), cells_.store().findChannel(gg, cc))
                    .band2();
            };
            if (band(og - 1, oc - 1) == band(g, c)) return -2;
        }
    }
    // The channel's old entry is cleared before the new one is set, so moving a channel from entry
    // 2 to entry 1 leaves entry 2 empty; n = 0 only clears.
    if (const int old = listEntry(g, c, repeater); old > 0)
        listEntryAt(image_, repeater, old - 1).clear();
    if (n > 0) listEntryAt(image_, repeater, n - 1).set(g + 1, c + 1);
    return 0;
}

// Group and Channel always give the 1-based numbers, even for a missing channel; every other field
// is empty for a missing channel.
std::string ChannelFields::fieldText(int g, int c, ChannelField f) const {
    if (f == ChannelField::Group) return std::to_string(g + 1);
    if (f == ChannelField::Channel) return std::to_string(c + 1);
    const ChannelCells& cells = cells_;
    if (!cells.store().channelExists(g, c)) return {};
    switch (f) {
        case ChannelField::Receive:
            return cells.cellText(g, c, ChannelColumn::Receive);
        case ChannelField::Transmit:
            return cells.cellText(g, c, ChannelColumn::Transmit);
        case ChannelField::Decode:
            return cells.cellText(g, c, ChannelColumn::Decode);
        case ChannelField::Encode:
            return cells.cellText(g, c, ChannelColumn::Encode);
        case ChannelField::Name:
            return cells.cellText(g, c, ChannelColumn::Name);
        case ChannelField::Power:
            // The channel exists here, so listValue always has a power value; 0 picks one text and
            // any other value the other.
            return std::string(texts_.text(*listValue(g, c, f) == 0 ? 203 : 199));
        case ChannelField::Width: {
            const auto v = listValue(g, c, f);
            // Width is blank on a low-band channel, where listValue gives nothing.
            return v ? std::string(texts_.text(*v ? 386 : 387)) : std::string();
        }
        case ChannelField::Signalling:
            return cells.cellText(g, c, ChannelColumn::Signalling);
        case ChannelField::Remote:
        case ChannelField::Repeater: {
            // The 1-based list position as a number, blank when the channel is in no entry.
            const int n = listEntry(g, c, f == ChannelField::Repeater);
            return n > 0 ? std::to_string(n) : std::string();
        }
        case ChannelField::Scrambler: {
            const int code =
                ChannelRecordView(std::as_const(image_), cells.store().findChannel(g, c))
                    .scrambler();
            // 0xFF is stored for off; codes 0..15 show as 1..16, and any other stored code shows
            // blank.
            if (code == 0xFF) return std::string(texts_.text(txt::kOffText));
            return code < 16 ? std::to_string(code + 1) : std::string();
        }
        default:
            break;
    }
    // The bit-backed boxes use one pair of texts, and the four references use the yes and off
    // texts.
    if (checkBit(f) || (f >= ChannelField::Priority1 && f <= ChannelField::Emergency))
        return std::string(texts_.text(f >= ChannelField::Priority1
                                           ? (fieldChecked(g, c, f) ? txt::kYesText : txt::kOffText)
                                           : (fieldChecked(g, c, f) ? 279 : 280)));
    return {};
}

// A bit field compares the raw bit with its inversion flag: Compander with its off bit clear reads
// as ticked. A reference is ticked when its slot names this 0-based group and channel.
bool ChannelFields::fieldChecked(int g, int c, ChannelField f) const {
    const ChannelCells& cells = cells_;
    if (!cells.store().channelExists(g, c)) return false;
    if (const auto bit = checkBit(f)) {
        const bool set = ChannelRecordView(std::as_const(image_), cells.store().findChannel(g, c))
                             .flag(bit->word, bit->mask);
        return set != bit->inverted;
    }
    if (f >= ChannelField::Priority1 && f <= ChannelField::Emergency) {
        return referenceSlot(std::as_const(image_), referenceKind(f)).names(g, c);
    }
    return false;
}

// Power and signalling come straight from the record. Width gives 1 for wide and 0 for narrow,
// except on low-band codes 1..3.
std::optional<int> ChannelFields::listValue(int g, int c, ChannelField f) const {
    const ChannelCells& cells = cells_;
    if (!cells.store().channelExists(g, c)) return std::nullopt;
    const ChannelRecordView record(std::as_const(image_), cells.store().findChannel(g, c));
    switch (f) {
        case ChannelField::Power:
            return record.power();
        case ChannelField::Width: {
            const int code = bandCode(image_, record.band());
            if (code >= 1 && code <= 3) return std::nullopt;  // no width on a low-band channel
            return record.wide() ? 1 : 0;
        }
        case ChannelField::Signalling:
            return record.signalling();
        default:
            return std::nullopt;
    }
}

// Width keeps only the lowest bit of value. Signalling goes through ChannelCells, so it is stored
// the same way as a choice made in the grid. Other fields and missing channels are ignored.
void ChannelFields::setList(int g, int c, ChannelField f, int value) {
    if (!cells_.store().channelExists(g, c)) return;
    ChannelRecord record(image_, cells_.store().findChannel(g, c));
    switch (f) {
        case ChannelField::Power:
            record.setPower(value);
            break;
        case ChannelField::Width:
            record.setWide((value & 1) != 0);
            break;
        case ChannelField::Signalling:
            cells_.setCellChoice(g, c, ChannelColumn::Signalling, value);
            break;
        default:
            break;
    }
}

// The text is parsed and clamped to 0..16, then 0 is stored as 0xFF (off) and 1..16 as 0..15.
// Example: "20" is stored as 15 and returns "16". The clamped text is returned even when the
// channel is missing.
std::string ChannelFields::setScrambler(int g, int c, std::string_view text) {
    const long n = std::clamp(parseInteger(text), 0L, 16L);
    if (cells_.store().channelExists(g, c))
        ChannelRecord(image_, cells_.store().findChannel(g, c))
            .setScrambler(n == 0 ? 0xFF : static_cast<std::uint8_t>(n - 1));
    return std::to_string(n);
}

void ChannelFields::stepScrambler(int g, int c, int direction) {
    if (!cells_.store().channelExists(g, c)) return;
    const int code =
        ChannelRecordView(std::as_const(image_), cells_.store().findChannel(g, c)).scrambler();
    const int shown = code == 0xFF ? 0 : code + 1;
    // Steps the shown value 0..16 with wrap-around; adding 17 keeps the sum non-negative, so one
    // step of -1 from 0 gives (0 - 1 + 17) % 17 = 16.
    setScrambler(g, c, std::to_string((shown + direction + 17) % 17));
}

bool ChannelFields::referenceAvailable(int kind) const {
    return referenceInUse(image_, kind);
}

// Bit fields flip their bit, taking the inversion into account. A reference has a single slot, so
// ticking it points the slot at this channel and takes it from any other channel. Unticking clears
// the slot only when it names this channel, so another channel's reference stays.
void ChannelFields::setChecked(int g, int c, ChannelField f, bool on) {
    if (!cells_.store().channelExists(g, c)) return;
    if (const auto bit = checkBit(f)) {
        ChannelRecord(image_, cells_.store().findChannel(g, c))
            .setFlag(bit->word, bit->mask, on != bit->inverted);
        return;
    }
    if (f < ChannelField::Priority1 || f > ChannelField::Emergency) return;
    const int kind = referenceKind(f);
    // A reference whose function is not in use ignores the change.
    if (!referenceAvailable(kind)) return;
    ChannelPair slot = referenceSlot(image_, kind);
    if (on)
        slot.set(g, c);
    else if (fieldChecked(g, c, f))
        slot.clear();
}

}  // namespace zid
