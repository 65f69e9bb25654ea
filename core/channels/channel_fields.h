#pragma once
// The channel edit form's fields: their texts and how a value goes into the record.
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_cells.h"

namespace zid {

namespace field {
inline constexpr int kGroup = 0, kChannel = 1, kReceive = 2, kTransmit = 3, kDecode = 4,
                     kEncode = 5, kName = 6;
inline constexpr int kPower = 7, kWidth = 8, kSignalling = 9, kScrambler = 10, kRemote = 11,
                     kRepeater = 12;
inline constexpr int kBusyLockout = 13, kPttId = 14, kScanAdd = 15, kBeatShift = 16,
                     kCompander = 17;
inline constexpr int kPriority1 = 18, kPriority2 = 19, kHome = 20, kEmergency = 21;
inline constexpr int kCount = 22;
}  // namespace field

struct FieldInfo {
    int number;
    int labelText;
    int controlId;
};
const std::vector<FieldInfo>& channelFields();

class ChannelFields {
  public:
    ChannelFields(RadioImage& image, const LanguageTexts& texts)
        : image_(image), texts_(texts), cells_(image, texts) {}

    // The text a field shows (empty when the channel does not exist).
    std::string fieldText(int g, int c, int f) const;
    // Whether a check-box field is ticked.
    bool fieldChecked(int g, int c, int f) const;
    // A list field's value (power, width, signalling), or nothing.
    std::optional<int> listValue(int g, int c, int f) const;

    void setList(int g, int c, int f, int value);
    // Voice scrambler: clamped to 0..16; returns the text to show.
    std::string setScrambler(int g, int c, std::string_view text);
    // One arrow click on the scrambler: 0 (off) to 16, wrapping.
    void stepScrambler(int g, int c, int direction);
    // A check box; references act only while their function is available.
    void setChecked(int g, int c, int f, bool on);
    bool referenceAvailable(int kind) const;
    // Remote and repeater channel: the 1-based entry of the list that holds this channel
    // (0 = none). Setting n puts the channel into entry n (0 takes it out); the result is
    // 0, or -1 when the list has no entry n, or (repeater) -2 when the other entry's
    // channel is on the same band.
    int listEntry(int g, int c, bool repeater) const;
    int setListEntry(int g, int c, bool repeater, int n);
    ChannelCells& cells() { return cells_; }
    const ChannelCells& cells() const { return cells_; }

  private:
    RadioImage& image_;
    const LanguageTexts& texts_;
    ChannelCells cells_;
};

}  // namespace zid
