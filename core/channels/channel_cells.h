#pragma once
// The channel grid's cells: what each shows, and what typing into one does to the image.
#include <string>
#include <string_view>

#include "core/channels/channel_store.h"

namespace zid {

class LanguageTexts;

// Editable columns of the channel grid, in the order the grid shows them.
enum class ChannelColumn { Receive, Transmit, Decode, Encode, Name, ScanAdd, Signalling };
inline constexpr int kChannelColumnCount = static_cast<int>(ChannelColumn::Signalling) + 1;

// The outcome of a cell entry: accepted or not, and the message to show (a language text
// number, 0 for none). Interactive entries keep a warned value; others store nothing.
struct CellResult {
    bool accepted = false;
    int message = 0;
};

class ChannelCells {
  public:
    ChannelCells(RadioImage& image, const LanguageTexts& texts)
        : image_(image), texts_(texts), store_(image) {}

    std::string cellText(int g, int c, ChannelColumn column) const;
    CellResult setCellText(std::string_view text, int g, int c, ChannelColumn column,
                           bool interactive);
    // A choice from a cell's list: the tone list position (Decode, Encode) or the item's value
    // (ScanAdd, Signalling).
    void setCellChoice(int g, int c, ChannelColumn column, int value);

    // The names of the items of the list columns, in value order.
    std::vector<std::string> scanAddItems() const;
    std::vector<std::string> signallingItems() const;
    int nameLength() const;
    ChannelStore& store() { return store_; }
    const ChannelStore& store() const { return store_; }

  private:
    CellResult setReceive(std::string_view text, int g, int c, bool interactive, bool created);
    CellResult setTransmit(std::string_view text, int id, bool interactive);
    void followLowBandWidth();
    void keepRepeaterPairOnTwoBands(int g, int c);

    RadioImage& image_;
    const LanguageTexts& texts_;
    ChannelStore store_;
};

// "Optional signalling" texts by value 0..4.
inline constexpr int kSignallingTexts[5] = {278, 247, 356, 357, 358};

}  // namespace zid
