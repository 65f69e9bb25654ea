#pragma once
// The Remote and Repeater Channel Lists: entries of a group and a channel number.
#include "core/features/form.h"

namespace zid {

// One list as a grid: entry number, group, channel. The channel waits for its group; the
// remote list takes no pair twice among its entries and only as many entries as the
// radio's remote option allows.
class ChannelListGrid : public GridModel {
  public:
    ChannelListGrid(RadioImage& image, bool repeater);
    int rowCount() const override;
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    CellEditor editor(int row, int column) const override;
    int editColumn(int row, int column) const override;
    CommitResult commitText(int row, int column, const std::string& text) override;
    void commitChoice(int, int, int) override {}

  private:
    bool usable(int row) const;
    RadioImage& image_;
    bool repeater_;
    std::vector<ColumnInfo> columns_{
        {259, 40, true}, {345, 90, false, 1001}, {344, 90, false, 1002}};
};

// Entries of the remote list shown in its window (the list area has one more, unused).
inline constexpr int kRemoteListRows = 15;

FeatureViewTable remoteChannelListTable();
FeatureViewTable repeaterChannelListTable();

}  // namespace zid
