// Grids on feature pages: copy/paste/clear of rows through each cell's own commit, and the
// terminal's settings for every editable cell, named by row and column.
#include <gtest/gtest.h>

#include "core/features/settings_rows.h"
#include "core/grid/grid_rows.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// Four entries of a number (0..99, 0xFF = empty) and a list choice, kept in main image bytes
// 0x10.. and 0x20..; the choice can be made only while the number is set.
class EntryGrid : public GridModel {
  public:
    explicit EntryGrid(RadioImage& image) : image_(image) {}
    int rowCount() const override { return 4; }
    const std::vector<ColumnInfo>& columns() const override {
        static const std::vector<ColumnInfo> c{{259, 40}, {260, 80}, {261, 80}};
        return c;
    }
    std::string cellText(int row, int column) const override {
        if (column == 0) return std::to_string(row + 1);
        const int v = image_.mainByte(base(column) + static_cast<std::size_t>(row));
        if (v == 0xFF) return {};
        return column == 1 ? std::to_string(v) : kItems[static_cast<std::size_t>(v % 2)];
    }
    CellEditor editor(int row, int column) const override {
        if (column == 1) return {EditorKind::Edit, 2, 2, {}};
        if (column == 2 && image_.mainByte(0x10 + static_cast<std::size_t>(row)) != 0xFF)
            return {EditorKind::List, 0, 0, {kItems[0], kItems[1]}};
        return {};
    }
    int editColumn(int row, int column) const override {
        return column == 2 && editor(row, 2).kind == EditorKind::None ? 1 : column;
    }
    CommitResult commitText(int row, int column, const std::string& text) override {
        if (column != 1) return {false, 0};
        if (text == "13") return {false, 241};  // a refused value
        image_.mainByte(0x10 + static_cast<std::size_t>(row)) =
            text.empty() ? 0xFF : static_cast<std::uint8_t>(std::stoi(text));
        return {};
    }
    void commitChoice(int row, int column, int value) override {
        if (column == 2)
            image_.mainByte(0x20 + static_cast<std::size_t>(row)) =
                static_cast<std::uint8_t>(value);
    }

  private:
    static std::size_t base(int column) { return column == 1 ? 0x10 : 0x20; }
    inline static const std::string kItems[2] = {"Low", "High"};
    RadioImage& image_;
};

class FeatureGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(image, defaultModelRecord());
        for (std::size_t i = 0; i < 4; ++i)
            image.mainByte(0x10 + i) = image.mainByte(0x20 + i) = 0xFF;
        FeaturePage page(516);
        page.grid =
            FeatureGrid{[](FeatureContext& c) { return std::make_unique<EntryGrid>(c.image); }};
        FeaturePage absent(517);
        absent.grid = page.grid;
        absent.present = [](const FeatureContext&) { return false; };
        table =
            std::make_unique<FeatureViewTable>(1, 167, 45, std::vector<FeaturePage>{page, absent});
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    FeatureContext context{image, texts};
    std::unique_ptr<FeatureViewTable> table;
};

TEST_F(FeatureGridTest, RowsTravelAsTextsThroughTheCellsOwnCommits) {
    EntryGrid grid(image);
    grid.commitText(0, 1, "7");
    grid.commitChoice(0, 2, 1);
    const GridRows copied = copyGridRows(grid, 0, 0);
    ASSERT_EQ(copied, (GridRows{{"1", "7", "High"}}));
    // One copied row pasted with no range fills one row; a range of three repeats it.
    EXPECT_EQ(pasteGridRows(grid, copied, 1, 0), 0);
    EXPECT_EQ(image.mainByte(0x11), 7);
    EXPECT_EQ(image.mainByte(0x21), 1);  // the choice found its number set first
    EXPECT_EQ(image.mainByte(0x12), 0xFF);
    pasteGridRows(grid, copied, 1, 3);
    EXPECT_EQ(image.mainByte(0x13), 7);
    // A refused cell reports its message; the rows before it stay pasted.
    EXPECT_EQ(pasteGridRows(grid, GridRows{{"1", "13", ""}}, 0, 1), 241);
    EXPECT_EQ(image.mainByte(0x10), 7);
    clearGridRows(grid, 1, 2);
    EXPECT_EQ(image.mainByte(0x11), 0xFF);
    EXPECT_EQ(image.mainByte(0x12), 0xFF);
    EXPECT_EQ(image.mainByte(0x13), 7);
}

TEST_F(FeatureGridTest, TheTerminalListsAndSetsEveryCell) {
    FeatureTableSettings settings(*table);
    std::vector<SettingLine> lines;
    settings.appendLines(context, lines, true);
    // Two columns of four rows on each of the two pages; the absent page's are disabled.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0].address, "Embedded Message: Input: CH 1: RX Frequency");
    EXPECT_EQ(lines[3].address, "Embedded Message: Input: CH 2: TX Frequency");
    EXPECT_TRUE(lines[0].enabled);
    EXPECT_FALSE(lines[1].enabled);  // the choice waits for its number
    EXPECT_FALSE(lines[8].enabled);
    EXPECT_EQ(settings.apply(context, lines[2], "42").status, SetStatus::Applied);
    EXPECT_EQ(image.mainByte(0x11), 42);
    EXPECT_EQ(settings.apply(context, lines[2], "4x").status, SetStatus::NotANumber);
    EXPECT_EQ(settings.apply(context, lines[2], "13").status, SetStatus::Refused);
    EXPECT_EQ(image.mainByte(0x11), 42);
    lines.clear();
    settings.appendLines(context, lines, true);
    ASSERT_TRUE(lines[3].enabled);
    EXPECT_EQ(settings.apply(context, lines[3], "high").status, SetStatus::Applied);
    EXPECT_EQ(image.mainByte(0x21), 1);
    EXPECT_EQ(settings.apply(context, lines[3], "Medium").status, SetStatus::Refused);
    EXPECT_EQ(settings.apply(context, lines[8], "5").status, SetStatus::Refused);
    EXPECT_EQ(image.mainByte(0x10), 0xFF);
}

}  // namespace
}  // namespace zid
