#pragma once
// The channel edit form's fields: their texts and how a value goes into the record.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/channels/channel_cells.h"

namespace zid {

// In form order: the edits and lists, then the check boxes with the four channel
// references (Priority 1 to Emergency) last.
enum class ChannelField {
    Group,
    Channel,
    Receive,
    Transmit,
    Decode,
    Encode,
    Name,
    Power,
    Width,
    Signalling,
    Scrambler,
    Remote,
    Repeater,
    BusyLockout,
    PttId,
    ScanAdd,
    BeatShift,
    Compander,
    Priority1,
    Priority2,
    Home,
    Emergency
};
inline constexpr std::size_t fieldIndex(ChannelField f) {
    return static_cast<std::size_t>(f);
}
inline constexpr bool isReference(ChannelField f) {
    return f >= ChannelField::Priority1;
}
// The reference slot a reference field sets (0 = Priority 1 .. 3 = Emergency).
inline constexpr int referenceKind(ChannelField f) {
    return static_cast<int>(f) - static_cast<int>(ChannelField::Priority1);
}

struct FieldInfo {
    ChannelField field;
    int labelText;
    int controlId;
};
const std::vector<FieldInfo>& channelFields();

class ChannelFields {
  public:
    ChannelFields(RadioImage& image, const LanguageTexts& texts)
        : image_(image), texts_(texts), cells_(image, texts) {}

    // The text a field shows (empty when the channel does not exist).
    std::string fieldText(int g, int c, ChannelField f) const;
    // Whether a check-box field is ticked.
    bool fieldChecked(int g, int c, ChannelField f) const;
    // A list field's value (power, width, signalling), or nothing.
    std::optional<int> listValue(int g, int c, ChannelField f) const;

    void setList(int g, int c, ChannelField f, int value);
    // Voice scrambler: clamped to 0..16; returns the text to show.
    std::string setScrambler(int g, int c, std::string_view text);
    // One arrow click on the scrambler: 0 (off) to 16, wrapping.
    void stepScrambler(int g, int c, int direction);
    // A check box; references act only while their function is available.
    void setChecked(int g, int c, ChannelField f, bool on);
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
