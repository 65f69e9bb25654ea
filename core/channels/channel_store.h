#pragma once
// Groups and channels as the radio stores them: a group directory, a slot list kept in
// group order, and a pool of 16-byte channel records with their names.
#include <functional>
#include <string_view>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class ChannelStore {
  public:
    explicit ChannelStore(RadioImage& image) : image_(image) {}
    // A store that can only be asked, for code that holds the image read-only.
    static const ChannelStore reader(const RadioImage& image) {
        return ChannelStore(const_cast<RadioImage&>(image));
    }

    bool groupInUse(int g) const;
    int channelCount(int g) const;  // 0 when not in use
    int groupSize(int g) const;     // channel count x 16
    int channelsBefore(int g) const;
    int channelsInUse() const;
    int freeArea() const;  // bytes of channel records still free

    // Channel id of channel index c (number c + 1) in group g, or -1.
    int findChannel(int g, int c) const;
    bool channelExists(int g, int c) const;
    // Slot of channel index c in group g, or -1.
    int findSlot(int g, int c) const;

    // Creates channel index c in group g; the new channel id, or -1 when no room is left.
    int createChannel(int g, int c);
    // Deletes channel index c of group g; nothing happens when it does not exist.
    void deleteChannel(int g, int c);
    // Channel c of group g as a fresh channel for a copy to land in: an existing one is
    // emptied in its place (its references go, its group and the group's data stay), a
    // missing one is created. The channel id, or -1 when no room is left.
    int replaceChannel(int g, int c);
    void recomputeFirstSlots();

    // Channel Delete: deletes channel c if it exists and renumbers the channels above it down.
    void deletePosition(int g, int c);
    // Channel Insert: renumbers channel c and above up by one, leaving c empty.
    void insertPosition(int g, int c);
    // Copies group s over group t; false (nothing changed) when the channels do not fit.
    bool copyGroup(int t, int s);
    // Channel numbers (0-based) of a group's channels, in slot order.
    std::vector<int> channelIndexes(int g) const;

    // Stores a frequency text into the receive or transmit field of a channel with its step bits.
    void setChannelFrequency(int g, int c, bool transmit, std::string_view text);

    void clearGroupData(int g);
    static void clearGroupRecord(RadioImage& image, int g);

  private:
    std::uint8_t& directory(int g, int byte) const;
    std::uint8_t& slot(int s, int byte) const;
    void setDefaultNames(int g, int c, int id);
    void initialiseRecord(int id);
    void clearReferencesTo(int g, int c);
    void clearReferencesToGroup(int g);
    void clearReferencesFrom(int g, int c);
    void clearReferencesWhere(const std::function<bool(int group, int channel)>& names);

    RadioImage& image_;
};

// Low-band channel records with an id below idLimit take their wide/narrow bit from bit 0 of
// the noise blanker setting (a stored 0xFF there is first made 0).
void applyNoiseBlankerToLowBandChannels(RadioImage& image, int idLimit);

// A name record as typed: empty = 16 x 0xFF, else the text blank-padded to 16 bytes.
void writeName(std::span<std::uint8_t> name, std::string_view text);

// "%d", "%2d", "%3d" or "%4d" of number for a name length of 1, 2, 3 or more, blank-padded to 16.
void writeDefaultName(std::span<std::uint8_t> name, int number, int length);

}  // namespace zid
