#pragma once
// Test Frequency: the sixteen test channels of each deck, a receive and a transmit
// frequency each, checked against the deck's band.
#include "core/features/form.h"

namespace zid {

inline constexpr int kTestChannels = 16;

class TestFrequencyGrid : public GridModel {
  public:
    TestFrequencyGrid(RadioImage& image, int deck);
    int rowCount() const override { return kTestChannels; }
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    // The frequency the record holds, also one outside the deck's band (a factory test
    // channel), which the grid leaves empty.
    std::string storedText(int row, int column) const;
    CellEditor editor(int row, int column) const override;
    // A transmit frequency needs an acceptable receive one first.
    int editColumn(int row, int column) const override;
    CommitResult commitText(int row, int column, const std::string& text) override;
    void commitChoice(int, int, int) override {}

  private:
    std::size_t fieldAt(int row, int column) const;
    // The stored frequency's text when it lies in the deck's band, else nothing.
    std::optional<std::string> acceptable(int row, int column) const;
    RadioImage& image_;
    int deck_;
    // Wide enough for the header texts and a UHF frequency.
    std::vector<ColumnInfo> columns_{
        {259, 60, true}, {260, 95, false, 1101}, {261, 95, false, 1102}};
};

FeatureViewTable testFrequencyTable();

}  // namespace zid
