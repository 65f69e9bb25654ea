#pragma once
// The ten auto-dial numbers of the DTMF view as a grid: the entry number and its digits.
#include "core/grid/grid_model.h"
#include "core/model/radio_image.h"

namespace zid {

class AutoDialGrid : public GridModel {
  public:
    explicit AutoDialGrid(RadioImage& image) : image_(image) {}
    int rowCount() const override;
    const std::vector<ColumnInfo>& columns() const override;
    std::string cellText(int row, int column) const override;
    CellEditor editor(int row, int column) const override;
    CommitResult commitText(int row, int column, const std::string& text) override;
    void commitChoice(int, int, int) override {}

  private:
    RadioImage& image_;
};

}  // namespace zid
