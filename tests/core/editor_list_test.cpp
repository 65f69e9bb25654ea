#include "core/features/editor_list.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <set>
#include <string>

#include "core/features/form.h"
#include "core/print/print_selection.h"

namespace zid {
namespace {

// Every editor of the list has its help page and says what it prints; each command, print
// bit, page kind, box and terminal name belongs to one editor only.
TEST(EditorListTest, EveryEntryIsComplete) {
    const std::filesystem::path help = std::filesystem::path(ZID_SOURCE_DIR) / "res" / "help";
    std::set<int> commands, kinds, boxes;
    std::set<unsigned> bits;
    std::set<std::string> names;
    for (const EditorEntry& entry : editorList()) {
        SCOPED_TRACE(entry.command);
        EXPECT_TRUE(commands.insert(entry.command).second);
        EXPECT_TRUE(std::filesystem::exists(help / (std::to_string(entry.help) + ".html")));
        EXPECT_NE(entry.menuText, 0);
        EXPECT_NE(entry.captionText, 0);
        EXPECT_NE(entry.print.has_value(), entry.printsNone);
        if (entry.print) {
            EXPECT_EQ(std::popcount(entry.print->bit), 1);
            EXPECT_TRUE(bits.insert(entry.print->bit).second);
            EXPECT_TRUE(boxes.insert(entry.print->checkBoxId).second);
            EXPECT_TRUE(names.insert(entry.print->name).second);
            if (entry.print->pageKind != print::kind::kNone) {
                EXPECT_TRUE(kinds.insert(entry.print->pageKind).second);
            }
        }
        // A form's table opens, captions and helps as its entry says.
        if (entry.table) {
            const FeatureViewTable table = entry.table();
            EXPECT_EQ(table.command, entry.command);
            EXPECT_EQ(table.titleText, entry.captionText);
            EXPECT_EQ(table.help, entry.help);
            EXPECT_EQ(featureView(entry.command)->titleText, entry.captionText);
        }
    }
}

// The print-out's areas come from the list: pages in the order of their kinds, the model
// and the message (printed in the header) last, and "all" is every area there is.
TEST(EditorListTest, PrintAreasFollowTheList) {
    EXPECT_EQ(print::areaNames(),
              "all, optional, keys, scan, two-tone, dtmf, zendral, emergency, ost, function-port, "
              "remote, repeater, test-frequency, channels, model, message");
    EXPECT_EQ(print::allSections(), 0x7FFFu);
    EXPECT_EQ(print::areaOfKind(14)->command, 32773);
    EXPECT_EQ(print::areaOfKind(5)->command, 32779);
    EXPECT_FALSE(print::areaOfKind(print::kind::kNone));
    {
        const ScopedEditorEntry added(EditorEntry{
            .command = 39990,
            .menuText = 97,
            .captionText = 97,
            .help = 8,
            .print = EditorPrintArea{0x8000, 1990, 97, 13, "test-editor"}});
        ASSERT_TRUE(editorEntry(39990));
        EXPECT_EQ(print::areaNames(),
                  "all, optional, keys, scan, two-tone, dtmf, zendral, emergency, ost, "
                  "function-port, remote, repeater, test-frequency, test-editor, channels, model, "
                  "message");
        EXPECT_EQ(print::allSections(), 0xFFFFu);
        EXPECT_EQ(print::areaOfKind(13)->command, 39990);
    }
    EXPECT_FALSE(editorEntry(39990));
    EXPECT_EQ(print::allSections(), 0x7FFFu);
}

}  // namespace
}  // namespace zid
