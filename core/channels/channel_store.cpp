/*
 * Keeps the image's channel directory. Each group has a first-slot and count byte pair, and a slot
 * list holds (channel number + 1, record id) pairs packed group after group. A count byte of 0xFF
 * marks a group out of use. Each change that adds or removes slots shifts the list and then
 * recomputes the first slot of every in-use group. Deleting a channel clears the references and
 * list entries naming it, and deleting a group's last channel also clears the group's record and
 * name.
 */
#include "core/channels/channel_store.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include "core/model/frequency.h"
#include "core/model/model_tables.h"
#include "core/model/records.h"

namespace zid {

using namespace layout;

// Byte 0 of a group's pair is its first slot, byte 1 its channel count; the returned reference
// writes straight into the image.
std::uint8_t& ChannelStore::directory(int g, int byte) const {
    return image_.mainByte(kGroupIndex + 2 * static_cast<std::size_t>(g) +
                           static_cast<std::size_t>(byte));
}
// Byte 0 of a slot is the channel number plus one, byte 1 the record id.
std::uint8_t& ChannelStore::slot(int s, int byte) const {
    return image_.mainByte(kSlotList + 2 * static_cast<std::size_t>(s) +
                           static_cast<std::size_t>(byte));
}

bool ChannelStore::groupInUse(int g) const {
    return g >= 0 && g < kGroupCount && directory(g, 1) != 0xFF;
}

int ChannelStore::channelCount(int g) const {
    return groupInUse(g) ? directory(g, 1) : 0;
}
int ChannelStore::groupSize(int g) const {
    return channelCount(g) * static_cast<int>(kChannelRecordSize);
}

// Slots are packed in group order, so the channels of earlier groups give the index of group g's
// first slot; passing kGroupCount counts every group.
int ChannelStore::channelsBefore(int g) const {
    int sum = 0;
    for (int i = 0; i < std::min(g, kGroupCount); ++i) sum += channelCount(i);
    return sum;
}

int ChannelStore::channelsInUse() const {
    return channelsBefore(kGroupCount);
}

// Room left in bytes: with maxChannels 100 and 40 channels in use, 60 times the record size.
int ChannelStore::freeArea() const {
    return (image_.limits().maxChannels - channelsInUse()) * static_cast<int>(kChannelRecordSize);
}

// Searches only the group's own slots and also stops at the end of the slot list.
int ChannelStore::findSlot(int g, int c) const {
    if (!groupInUse(g)) return -1;
    const int first = directory(g, 0);
    const int count = directory(g, 1);
    for (int s = first; s < first + count && s < kSlotCount; ++s)
        if (slot(s, 0) == c + 1) return s;
    return -1;
}

int ChannelStore::findChannel(int g, int c) const {
    const int s = findSlot(g, c);
    return s < 0 ? -1 : slot(s, 1);
}

// A slot is not enough: the record it points to must also be in use.
bool ChannelStore::channelExists(int g, int c) const {
    const int id = findChannel(g, c);
    return id >= 0 && image_.channelRecordInUse(id);
}

// Rewrites each in-use group's first slot from the running count of earlier groups' channels;
// groups out of use keep their 0xFF bytes.
void ChannelStore::recomputeFirstSlots() {
    int before = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        if (!groupInUse(g)) continue;
        directory(g, 0) = static_cast<std::uint8_t>(before);
        before += directory(g, 1);
    }
}

// Returns -1 for numbers out of range, when the channel count is at the limit, or when there is no
// free record. The new slot goes after every slot of the group with a lower number. Example: a
// group holding numbers 3 and 6 that gets c = 3 (number 4) inserts one place after its first slot.
int ChannelStore::createChannel(int g, int c) {
    if (g < 0 || g >= kGroupCount || c < 0 || c >= image_.limits().maxChannelNumber) return -1;
    if (channelsInUse() >= image_.limits().maxChannels) return -1;
    const int id = image_.freeChannelRecord();
    if (id < 0) return -1;

    int insert = channelsBefore(g);
    if (groupInUse(g)) {
        const int first = insert;
        for (int s = first; s < first + directory(g, 1); ++s)
            if (slot(s, 0) < c + 1) ++insert;
    }
    // Moves every later slot one place down, overwriting the last slot, to open the insert
    // position.
    for (int s = kSlotCount - 1; s > insert; --s) {
        slot(s, 0) = slot(s - 1, 0);
        slot(s, 1) = slot(s - 1, 1);
    }
    // A group out of use starts at a count of 1, which also brings it into use.
    directory(g, 1) = groupInUse(g) ? static_cast<std::uint8_t>(directory(g, 1) + 1) : 1;
    slot(insert, 0) = static_cast<std::uint8_t>(c + 1);
    slot(insert, 1) = static_cast<std::uint8_t>(id);
    // Every later group has moved down one slot, so first slots are recomputed.
    recomputeFirstSlots();
    initialiseRecord(id);
    setDefaultNames(g, c, id);
    return id;
}

// Receive and transmit are set to all 0xFF (no frequency), and the functions are cleared. The
// channel then starts with scan add on, scrambler off (0xFF) and band2 cleared.
void ChannelStore::initialiseRecord(int id) {
    ChannelRecord record(image_, id);
    std::ranges::fill(record.receive(), 0xFF);
    std::ranges::fill(record.transmit(), 0xFF);
    record.clearFunctions();
    record.setScanAdd(true);
    record.setScrambler(0xFF);
    record.setBand2(false);
}

int ChannelStore::replaceChannel(int g, int c) {
    const int s = findSlot(g, c);
    if (s < 0) return createChannel(g, c);
    // Deleting and creating again would take the group out of use in between when this is
    // its only channel, and with it the group's settings, name and references.
    const int id = slot(s, 1);
    // An id beyond the record table is refused with -1 and nothing is written.
    if (id >= kChannelRecordCount) return -1;
    auto record = image_.channelRecord(id);
    std::fill(record.begin(), record.end(), 0xFF);
    auto name = image_.channelName(id);
    std::fill(name.begin(), name.end(), 0xFF);
    // References to the old channel do not carry over to the fresh record.
    clearReferencesTo(g, c);
    initialiseRecord(id);
    setDefaultNames(g, c, id);
    return id;
}

// Writes the lowest bit of the noise blanker setting into the width flag of every in-use low-band
// record below idLimit; an unset (0xFF) setting is first stored as 0.
void applyNoiseBlankerToLowBandChannels(RadioImage& image, int idLimit) {
    std::uint8_t& setting = CommonSettings(image).byte(common::kNoiseBlanker);
    if (setting == 0xFF) setting = 0;
    for (int id = 0; id < std::min(idLimit, kChannelRecordCount); ++id) {
        if (!image.channelRecordInUse(id)) continue;
        ChannelRecord record(image, id);
        if (isLowBandCode(bandCode(image, record.band()))) record.setWide((setting & 1) != 0);
    }
}

// An empty text leaves the name unset (all 0xFF). Any other text is cut to the name size and
// padded with blanks.
void writeName(std::span<std::uint8_t> name, std::string_view text) {
    if (text.empty()) {
        std::fill(name.begin(), name.end(), 0xFF);
        return;
    }
    std::fill(name.begin(), name.end(), 0x20);
    std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
    // Zero bytes typed into a name are shown as blanks.
    for (auto& b : name)
        if (b == 0x00) b = 0x20;
}

// Right-aligns the number in a field 1..4 wide and pads the rest with blanks: number 7 with length
// 3 gives "  7" followed by blanks.
void writeDefaultName(std::span<std::uint8_t> name, int number, int length) {
    char text[32];
    const int width = std::clamp(length, 1, 4);
    const int n = std::snprintf(text, sizeof text, "%*d", width, number);
    std::fill(name.begin(), name.end(), 0x20);
    std::copy_n(text, std::min<std::size_t>(static_cast<std::size_t>(n), name.size()),
                name.begin());
}

// The channel name is written whenever the setting gives a nonzero length. The group name is
// written only while it is unset (all 0xFF), so an existing group name survives a new channel.
void ChannelStore::setDefaultNames(int g, int c, int id) {
    const CommonSettingsView settings(std::as_const(image_));
    const int channelLength = settings.channelNameLength();
    if (channelLength != 0) writeDefaultName(image_.channelName(id), c + 1, channelLength);
    const int groupLength = settings.groupNameLength();
    auto groupName = image_.nameRecord(g);
    if (groupLength >= 1 && groupLength <= 254 && allBytesAre(groupName, 0xFF))
        writeDefaultName(groupName, g + 1, groupLength);
}

void ChannelStore::deleteChannel(int g, int c) {
    const int s = findSlot(g, c);
    // A missing channel has nothing to delete; erasing "where it would be" would hit a neighbour.
    if (s < 0) return;
    const int id = slot(s, 1);
    if (id < kChannelRecordCount) {
        auto record = image_.channelRecord(id);
        std::fill(record.begin(), record.end(), 0xFF);
        auto name = image_.channelName(id);
        std::fill(name.begin(), name.end(), 0xFF);
    }
    // Closes the gap; the freed last slot becomes 0xFF.
    for (int i = s; i < kSlotCount - 1; ++i) {
        slot(i, 0) = slot(i + 1, 0);
        slot(i, 1) = slot(i + 1, 1);
    }
    slot(kSlotCount - 1, 0) = 0xFF;
    slot(kSlotCount - 1, 1) = 0xFF;
    clearReferencesTo(g, c);
    // Removing a group's last channel takes the group out of use and clears its record, name and
    // any references to it.
    if (directory(g, 1) <= 1) {
        directory(g, 0) = 0xFF;
        directory(g, 1) = 0xFF;
        clearGroupData(g);
    } else {
        directory(g, 1) = static_cast<std::uint8_t>(directory(g, 1) - 1);
    }
    recomputeFirstSlots();
}

// The group's 0-based channel indexes in slot order; empty for a group out of use.
std::vector<int> ChannelStore::channelIndexes(int g) const {
    std::vector<int> indexes;
    if (!groupInUse(g)) return indexes;
    const int first = directory(g, 0);
    for (int s = first; s < first + directory(g, 1) && s < kSlotCount; ++s)
        indexes.push_back(slot(s, 0) - 1);
    return indexes;
}

// Removes position c: the channel there is deleted, and each higher channel of the group moves
// down one number. References from c upward are cleared because they would now name other
// channels.
void ChannelStore::deletePosition(int g, int c) {
    if (!groupInUse(g)) return;
    if (findSlot(g, c) >= 0) deleteChannel(g, c);
    // Deleting the only channel takes the group out of use, leaving nothing to renumber.
    if (!groupInUse(g)) return;
    const int first = directory(g, 0);
    for (int s = first; s < first + directory(g, 1); ++s)
        if (slot(s, 0) >= c + 1) slot(s, 0) = static_cast<std::uint8_t>(slot(s, 0) - 1);
    clearReferencesFrom(g, c);
}

// Opens position c by numbering each channel at c or above one higher. It is refused when the
// highest number is taken, since that channel could not move up.
void ChannelStore::insertPosition(int g, int c) {
    if (!groupInUse(g)) return;
    const int highest = image_.limits().maxChannelNumber;
    if (findSlot(g, highest - 1) >= 0) return;
    const int first = directory(g, 0);
    for (int s = first; s < first + directory(g, 1); ++s)
        if (slot(s, 0) >= c + 1) slot(s, 0) = static_cast<std::uint8_t>(slot(s, 0) + 1);
    clearReferencesFrom(g, c);
}

// References and list entries that name channel c or above of group g no longer hold.
void ChannelStore::clearReferencesFrom(int g, int c) {
    clearReferencesWhere([g, c](int rg, int rc) { return rg == g && rc >= 0 && rc >= c; });
}

// Replaces group t with a copy of group s. The count check subtracts t's channels because they are
// deleted first: with 90 in use, t holding 10 and s holding 20, 100 are needed.
bool ChannelStore::copyGroup(int t, int s) {
    if (t == s || t < 0 || s < 0 || t >= kGroupCount || s >= kGroupCount) return false;
    const int needed = channelsInUse() - channelCount(t) + channelCount(s);
    if (needed > image_.limits().maxChannels) return false;
    // Take the source first: deleting the target must not change what is copied.
    struct Entry {
        int number;
        std::array<std::uint8_t, kChannelRecordSize> record;
        std::array<std::uint8_t, kNameRecordSize> name;
    };
    std::vector<Entry> entries;
    const int first = directory(s, 0);
    for (int i = first; groupInUse(s) && i < first + directory(s, 1); ++i) {
        Entry e{slot(i, 0), {}, {}};
        const int id = slot(i, 1);
        std::copy_n(image_.channelRecord(id).begin(), kChannelRecordSize, e.record.begin());
        std::copy_n(image_.channelName(id).begin(), kNameRecordSize, e.name.begin());
        entries.push_back(e);
    }
    std::array<std::uint8_t, kGroupRecordSize> groupRecord{};
    std::copy_n(image_.groupRecord(s).begin(), kGroupRecordSize, groupRecord.begin());
    std::array<std::uint8_t, kNameRecordSize> groupName{};
    std::copy_n(image_.nameRecord(s).begin(), kNameRecordSize, groupName.begin());

    // Deleting every target channel takes t out of use and clears its group data; the saved record
    // and name of s are written over it at the end.
    for (int c : channelIndexes(t)) deleteChannel(t, c);
    int insert = channelsBefore(t);
    const int count = static_cast<int>(entries.size());
    if (count > 0) {
        // Shifts every later slot down by count to open a run of slots for the copied channels.
        for (int i = kSlotCount - 1; i >= insert + count; --i) {
            slot(i, 0) = slot(i - count, 0);
            slot(i, 1) = slot(i - count, 1);
        }
        directory(t, 1) = static_cast<std::uint8_t>(count);
    }
    for (const Entry& e : entries) {
        const int id = image_.freeChannelRecord();
        slot(insert, 0) = static_cast<std::uint8_t>(e.number);
        slot(insert, 1) = static_cast<std::uint8_t>(id);
        ++insert;
        std::copy(e.record.begin(), e.record.end(), image_.channelRecord(id).begin());
        std::copy(e.name.begin(), e.name.end(), image_.channelName(id).begin());
    }
    std::copy(groupRecord.begin(), groupRecord.end(), image_.groupRecord(t).begin());
    std::copy(groupName.begin(), groupName.end(), image_.nameRecord(t).begin());
    recomputeFirstSlots();
    return true;
}

// The four channel references (group and channel index) and the remote and repeater
// entries (group and channel number) that `names` picks are cleared; a channel of -1
// stands for a stored 0xFF.
void ChannelStore::clearReferencesWhere(const std::function<bool(int group, int channel)>& names) {
    // Turns a stored byte into a group or channel value: 0xFF becomes -1, any other byte has base
    // subtracted.
    auto byteValue = [](std::uint8_t b, int base) { return b == 0xFF ? -1 : b - base; };
    auto clear = [&](ChannelPair pair, int base) {
        if (names(byteValue(pair.group(), base), byteValue(pair.channel(), base))) pair.clear();
    };
    for (int k = 0; k < common::kChannelReferenceCount; ++k) clear(referenceSlot(image_, k), 0);
    for (int i = 0; i < kRemoteListEntries; ++i) clear(remoteEntry(image_, i), 1);
    for (int i = 0; i < common::kRepeaterListEntries; ++i) clear(repeaterEntry(image_, i), 1);
}

void ChannelStore::clearReferencesTo(int g, int c) {
    clearReferencesWhere([g, c](int rg, int rc) { return rg == g && rc == c; });
}

void ChannelStore::clearReferencesToGroup(int g) {
    clearReferencesWhere([g](int rg, int) { return rg == g; });
}

void ChannelStore::clearGroupRecord(RadioImage& image, int g) {
    GroupRecord(image, g).clear();
}

void ChannelStore::clearGroupData(int g) {
    clearGroupRecord(image_, g);
    auto name = image_.nameRecord(g);
    std::fill(name.begin(), name.end(), 0xFF);
    clearReferencesToGroup(g);
}

// Does nothing for a missing channel or for text that encodeFrequency refuses with a negative
// step. The band family falls back to VHF when the band gives none. The returned step and the
// frequency's units are written into the record's step bits.
void ChannelStore::setChannelFrequency(int g, int c, bool transmit, std::string_view text) {
    const int id = findChannel(g, c);
    if (id < 0) return;
    ChannelRecord record(image_, id);
    const int family = bandFamily(image_, record.band()).value_or(kVhf);
    FrequencyField field{};
    const int step = encodeFrequency(text, family, image_.flags().fineVhfStep, field);
    if (step < 0) return;
    std::ranges::copy(field, record.frequency(transmit).begin());
    setChannelStepBits(record.bytes(), transmit, step, frequencyUnits(field).value_or(0));
}

}  // namespace zid
