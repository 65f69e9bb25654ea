#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "core/channels/channel_grid.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// Grid column numbers as the grid shows them: the channel number, then the seven cells, each
// under its header text.
TEST(ChannelGridColumns, GridNumbersNameTheirColumnAndNothingElse) {
    struct Case {
        int grid;
        std::optional<ChannelColumn> column;
        int header;
    };
    const Case cases[] = {
        {INT_MIN, std::nullopt, 0},
        {-1, std::nullopt, 0},
        {0, std::nullopt, 259},
        {1, ChannelColumn::Receive, 348},
        {2, ChannelColumn::Transmit, 349},
        {3, ChannelColumn::Decode, 551},
        {4, ChannelColumn::Encode, 550},
        {5, ChannelColumn::Name, 350},
        {6, ChannelColumn::ScanAdd, 351},
        {7, ChannelColumn::Signalling, 352},
        {8, std::nullopt, 0},
        {INT_MAX, std::nullopt, 0},
    };
    RadioImage image;
    const LanguageTexts texts = LanguageTexts::placeholder();
    const ChannelGridModel grid(image, texts);
    ASSERT_EQ(grid.columns().size(), 8u);
    for (const Case& c : cases) {
        EXPECT_EQ(channelColumnAt(c.grid), c.column) << c.grid;
        if (c.column) {
            EXPECT_EQ(columnIndex(*c.column), c.grid);
        }
        if (c.header) {
            EXPECT_EQ(grid.columns()[static_cast<std::size_t>(c.grid)].headerText, c.header);
        }
    }
}

// A column number from outside that names no cell reads empty, takes no editor and changes
// nothing, even on a row with a channel.
TEST(ChannelGridColumns, ColumnsOutsideTheGridAreRefused) {
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    const LanguageTexts texts = LanguageTexts::placeholder();
    ChannelGridModel grid(image, texts);
    ASSERT_TRUE(grid.commitText(0, 1, "150.0").accepted);
    ASSERT_TRUE(grid.commitText(0, 5, "AB").accepted);
    EXPECT_EQ(grid.cellText(0, 1), "150.00000");
    EXPECT_EQ(grid.cellText(0, 5).substr(0, 3), "AB ");
    EXPECT_EQ(grid.cellText(0, 0), "1");

    const ImageCopy before = image.working();
    for (int column : {INT_MIN, -1, 8, 9, 1000, INT_MAX}) {
        EXPECT_EQ(grid.cellText(0, column), "") << column;
        EXPECT_FALSE(grid.editable(0, column)) << column;
        EXPECT_EQ(grid.editor(0, column).kind, EditorKind::None) << column;
        const CommitResult r = grid.commitText(0, column, "151.0");
        EXPECT_FALSE(r.accepted) << column;
        EXPECT_EQ(r.message, 0) << column;
        grid.commitChoice(0, column, 1);
    }
    // The number column shows the channel but is not a cell to edit.
    EXPECT_FALSE(grid.editable(0, 0));
    EXPECT_FALSE(grid.commitText(0, 0, "151.0").accepted);
    grid.commitChoice(0, 0, 1);
    EXPECT_TRUE(image.working() == before);
}

}  // namespace
}  // namespace zid
