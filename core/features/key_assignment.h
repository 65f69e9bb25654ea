#pragma once
// Key Assignment: the functions of each head's panel keys and of its Up/Down knob.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/areas/key_defaults.h"
#include "core/grid/grid_model.h"
#include "core/model/model_tables.h"

namespace zid {

class LanguageTexts;

struct KeyFunction {
    int text;
    int code;
    int help;
};
inline constexpr std::uint8_t kNoKeyFunction = 0xFF;  // the stored code of "No Function"
// The 35 functions in list order.
const std::vector<KeyFunction>& keyFunctions();
// The function stored as `code`, or null for a code not in the table (shown empty).
const KeyFunction* keyFunctionOf(int code);
// The two functions of the Up/Down knob, in list order.
const std::vector<KeyFunction>& knobFunctions();
// The text of the function a head's knob holds; empty for a code not in the table.
std::string knobFunctionText(const RadioImage& image, const LanguageTexts& texts, int head);

// The functions offered for a head's keys.
std::vector<ListItem> offeredKeyFunctions(const RadioImage& image, const LanguageTexts& texts,
                                          int head);
std::size_t knobOffset(int head);

// The key grid of one head: key names and their functions.
class KeyGridModel : public GridModel {
  public:
    KeyGridModel(RadioImage& image, const LanguageTexts& texts);
    void setHead(int head) { head_ = head; }
    int head() const { return head_; }
    int rowCount() const override;
    const std::vector<ColumnInfo>& columns() const override { return columns_; }
    std::string cellText(int row, int column) const override;
    CellEditor editor(int row, int column) const override;
    CommitResult commitText(int, int, const std::string&) override { return {}; }
    void commitChoice(int row, int column, int value) override;
    // The function code of the value-th offered item.
    int keyIndex(int row) const;
    // Row operations of the grid's Copy, Paste and Delete. Paste writes the copied codes
    // from row `first` on (`count` 0: as many as were copied), skipping a code the head
    // does not offer; Delete gives the rows "No Function".
    std::vector<int> codes(int first, int last) const;
    void paste(int first, int count, const std::vector<int>& codes);
    void clear(int first, int last);

  private:
    RadioImage& image_;
    const LanguageTexts& texts_;
    std::vector<ColumnInfo> columns_;
    int head_ = 0;
};

}  // namespace zid
