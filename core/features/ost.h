#pragma once
// Operator Selectable Tone: sixteen named pairs of QT/DQT tones and the settings that govern
// the function.
#include <string>
#include <vector>

#include "core/features/form.h"
#include "core/grid/grid_model.h"

namespace zid {

class LanguageTexts;

// The sixteen entries: number, name, first tone, second tone.
class OstGridModel : public GridModel {
  public:
    OstGridModel(RadioImage& image, const LanguageTexts& texts);
    int rowCount() const override;
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    CellEditor editor(int row, int column) const override;
    CommitResult commitText(int row, int column, const std::string& text) override;
    void commitChoice(int row, int column, int value) override;

  private:
    std::size_t toneAt(int row, int column) const;
    RadioImage& image_;
    const LanguageTexts& texts_;
    std::vector<ColumnInfo> columns_;
    std::vector<std::string> toneItems_;
};

FeatureViewTable ostTable();

}  // namespace zid
