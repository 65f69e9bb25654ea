#pragma once
// Function Port: the functions of the input lines and the output line of each output
// function, on two pages of a grid.
#include "core/features/form.h"

namespace zid {

// One side of the ports: a port name column and its function, chosen from a list. On the
// output side the list starts with "None", which frees the port.
class FunctionPortGrid : public GridModel {
  public:
    FunctionPortGrid(RadioImage& image, const LanguageTexts& texts, bool outputs);
    int rowCount() const override { return static_cast<int>(ports().size()); }
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    CellEditor editor(int row, int column) const override;
    bool editable(int, int column) const override { return column == 1; }
    std::string rowName(int row) const override;
    CommitResult commitText(int, int, const std::string&) override { return {false, 0}; }
    void commitChoice(int row, int column, int value) override;

  private:
    std::vector<int> ports() const;
    std::vector<std::string> items() const;
    RadioImage& image_;
    const LanguageTexts& texts_;
    bool outputs_;
    // The port names are longer than the original column held; widened to be read whole.
    std::vector<ColumnInfo> columns_{{0, 170}, {461, 140}};
};

FeatureViewTable functionPortTable();

}  // namespace zid
