#pragma once
// The channel information grid of one group: a row per channel number, the channel number
// column and the seven editable columns.
#include <optional>

#include "core/channels/channel_cells.h"
#include "core/grid/grid_model.h"

namespace zid {

// Grid column numbers: the channel number comes first, the ChannelColumn columns follow.
inline constexpr int kChannelNumberColumn = 0;
inline constexpr int kChannelGridColumns = 1 + kChannelColumnCount;
// The editable column a grid column number shows; none for the number column or a number
// outside the grid.
std::optional<ChannelColumn> channelColumnAt(int gridColumn);
int columnIndex(ChannelColumn column);

class ChannelGridModel : public GridModel {
  public:
    ChannelGridModel(RadioImage& image, const LanguageTexts& texts);

    void setGroup(int g) { group_ = g; }
    int group() const { return group_; }
    int rowCount() const override { return image_.limits().maxChannelNumber; }
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    CellEditor editor(int row, int column) const override;
    bool editable(int row, int column) const override;
    CommitResult commitText(int row, int column, const std::string& text) override;
    void commitChoice(int row, int column, int value) override;
    ChannelCells& cells() { return cells_; }

  private:
    RadioImage& image_;
    const LanguageTexts& texts_;
    ChannelCells cells_;
    std::vector<ColumnInfo> columns_;
    std::vector<std::string> toneItems_;  // the tone list the tone cells offer
    int group_ = 0;
};

}  // namespace zid
