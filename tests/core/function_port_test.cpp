// Function Port: the port rows of the fitted units, input functions shared by ports, output
// functions that move from port to port, and the operations a model change uses.
#include "core/features/function_port.h"

#include <gtest/gtest.h>

#include "core/areas/channel_references.h"
#include "core/areas/function_ports.h"
#include "core/features/model_info.h"
#include "core/features/settings_rows.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

// Offsets in main memory of the two function tables, indexed differently: the input table is
// indexed by port and holds a function code (kInput + 10 is port 10), while the output table is
// indexed by function and holds the port number (kOutput + 2 is function 2's port); 0xFF means
// unassigned in both.
constexpr std::size_t kInput = 0x0320, kOutput = 0x0330;

class FunctionPortTest : public ::testing::Test {
  protected:
    // Rebuilds the image from a fresh Q0120 record with band code 4 and the given config byte,
    // passing 6 as the second argument when bit 0x40 is set and 0xFF otherwise; per the row cases
    // below, 0x10 adds a second head's ports and 0x40 a second deck's.
    void make(std::uint8_t config) {
        test::makeNew(image, test::record("Q0120", 4, config, config & 0x40 ? 6 : 0xFF));
    }
    void SetUp() override { make(0x00); }
    std::string text(int n) { return std::string(texts.text(n)); }
    // Sets one terminal line of the Function Port window.
    SetStatus set(const std::string& address, const std::string& value) {
        // Builds the lines of feature view 32784 and applies the value to the line whose address
        // matches exactly; an unknown address fails the test and returns Refused, so the caller's
        // own expectation fails as well.
        FeatureTableSettings settings(*featureView(32784));
        std::vector<SettingLine> lines;
        FeatureContext context{image, texts};
        settings.appendLines(context, lines, true);
        for (const SettingLine& line : lines)
            if (line.address == address) return settings.apply(context, line, value).status;
        ADD_FAILURE() << "no line " << address;
        return SetStatus::Refused;
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
};

TEST_F(FunctionPortTest, PortRowsFollowTheFittedHeadsAndDecks) {
    struct Case {
        std::uint8_t config;
        std::vector<int> inputs, outputs;
    };
    // Head input ports 10 to 13 come before the deck ports, and head 2's output ports 6 and 7
    // follow head 1's 0 and 1, so the row order is not numeric order.
    const Case cases[] = {
        {0x00, {10, 11, 0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}},
        {0x10, {10, 11, 12, 13, 0, 1, 2, 3, 4}, {0, 1, 6, 7, 2, 3, 4, 5}},
        {0x40, {10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11}},
        {0x50,
         {10, 11, 12, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {0, 1, 6, 7, 2, 3, 4, 5, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        make(c.config);
        EXPECT_EQ(inputPortRows(image), c.inputs) << int(c.config);
        EXPECT_EQ(outputPortRows(image), c.outputs) << int(c.config);
        // The boolean picks the output rows when true, and each grid must have exactly one row per
        // listed port.
        EXPECT_EQ(FunctionPortGrid(image, texts, false).rowCount(), int(c.inputs.size()));
        EXPECT_EQ(FunctionPortGrid(image, texts, true).rowCount(), int(c.outputs.size()));
    }
}

TEST_F(FunctionPortTest, PortNamesSayUnitLineAndNumber) {
    // Ports 0 to 9 are deck accessory ports, five per deck, and 10 to 13 are head inputs; outputs
    // 2 to 5 and 8 to 11 are deck option ports, four per deck.
    const std::pair<int, std::string> inputs[] = {{10, "Head 1 Input Port 1"},
                                                  {13, "Head 2 Input Port 2"},
                                                  {0, "Deck 1 Accessory Port 1"},
                                                  {9, "Deck 2 Accessory Port 5"}};
    for (const auto& [port, name] : inputs) EXPECT_EQ(inputPortName(texts, port), name);
    const std::pair<int, std::string> outputs[] = {{0, "Head 1 Output Port 1"},
                                                   {7, "Head 2 Output Port 2"},
                                                   {2, "Deck 1 Option Port 1"},
                                                   {11, "Deck 2 Option Port 4"}};
    for (const auto& [port, name] : outputs) EXPECT_EQ(outputPortName(texts, port), name);
}

TEST_F(FunctionPortTest, AnOutputFunctionMovesFromPortToPort) {
    FunctionPortGrid grid(image, texts, true);  // rows are ports 0 to 5
    image.mainByte(kOutput + 2) = 0;            // function 2 on port 0
    image.mainByte(kOutput + 4) = 3;            // function 4 on port 3
    EXPECT_EQ(grid.cellText(0, 1), text(544));
    // The editor's first item is the None entry, and item k stands for function k - 1: item 3 is
    // function 2, and item 8 is code 7.
    EXPECT_EQ(grid.editor(3, 1).items.front(), text(530));
    grid.commitChoice(3, 1, 3);  // item 3: function 2
    EXPECT_EQ(image.mainByte(kOutput + 2), 3);
    // Each port holds at most one output function, so assigning function 2 to port 3 first clears
    // function 4, which held port 3.
    EXPECT_EQ(image.mainByte(kOutput + 4), 0xFF);  // port 3 was freed first
    EXPECT_EQ(grid.cellText(0, 1), text(530));
    EXPECT_EQ(grid.cellText(3, 1), text(544));
    // "None" frees the port and leaves the other functions where they are.
    image.mainByte(kOutput + 0) = 5;
    grid.commitChoice(3, 1, 0);
    EXPECT_EQ(image.mainByte(kOutput + 2), 0xFF);
    // Function 0 is moved to port 5 first, so choosing None on row 3 clears only function 2, which
    // sits on that port.
    EXPECT_EQ(image.mainByte(kOutput + 0), 5);
    EXPECT_EQ(grid.cellText(3, 1), text(530));
}

TEST_F(FunctionPortTest, SeveralInputPortsHoldOneFunction) {
    FunctionPortGrid grid(image, texts, false);  // rows: ports 10, 11, 0 to 4
    const FeatureContext context{image, texts};
    // Feature row 1387 of view 32774 stays disabled until some input port holds code 7.
    EXPECT_FALSE(test::featureRow(32774, 1387).enabled(context));
    grid.commitChoice(0, 1, 8);  // item 8: Home Channel, code 7
    grid.commitChoice(2, 1, 8);
    // Unlike outputs, the same input code may sit on any number of ports: both port 10 and port 0
    // now hold 7.
    EXPECT_EQ(image.mainByte(kInput + 10), 7);
    EXPECT_EQ(image.mainByte(kInput + 0), 7);
    EXPECT_EQ(grid.cellText(2, 1), text(538));
    EXPECT_TRUE(test::featureRow(32774, 1387).enabled(context));  // Home Group follows
    grid.commitChoice(0, 1, 0);
    // None on row 0 clears only port 10; port 0 keeps code 7.
    EXPECT_EQ(image.mainByte(kInput + 10), 0xFF);
    EXPECT_EQ(grid.cellText(0, 1), text(530));
    // A code the radio does not know shows nothing.
    image.mainByte(kInput + 1) = 0x20;
    EXPECT_EQ(grid.cellText(3, 1), "");
}

TEST_F(FunctionPortTest, ReplaceAndCopyForModelChanges) {
    image.mainByte(kInput + 3) = 4;
    image.mainByte(kInput + 11) = 4;
    image.mainByte(kInput + 12) = 4;
    // Every port holding function 4 is set to the replacement, and the count of ports changed is
    // returned; nullopt means no port held the function.
    EXPECT_EQ(replaceInputFunction(image, 4, 0xFF), 3);
    for (std::size_t p : {3u, 11u, 12u}) EXPECT_EQ(image.mainByte(kInput + p), 0xFF);
    EXPECT_EQ(replaceInputFunction(image, 9, 1), std::nullopt);

    image.mainByte(kOutput + 1) = 5;
    // Copies function 1's port byte into function 3's slot and leaves the source unchanged.
    copyOutputAssignment(image, 1, 3);
    EXPECT_EQ(image.mainByte(kOutput + 3), 5);
    EXPECT_EQ(image.mainByte(kOutput + 1), 5);
    // Function 0's byte is 0xFF, so copying it makes function 1 unassigned too.
    copyOutputAssignment(image, 0, 1);  // function 0 has no port
    EXPECT_EQ(image.mainByte(kOutput + 1), 0xFF);
}

TEST_F(FunctionPortTest, AHeadThatGoesTakesItsLines) {
    make(0x10);
    image.mainByte(kOutput + 4) = 6;  // on head 2
    image.mainByte(kOutput + 0) = 1;  // on head 1
    image.mainByte(kInput + 12) = 7;
    image.mainByte(kInput + 10) = 3;
    // Dropping the second head through the model change must clear output port 6 and input port
    // 12, which are on head 2, and leave head 1's assignments alone.
    ModelInfoState s = readModelInfo(image);
    s.secondHead = false;
    applyModelChange(image, s, collectModelChange(image, s).changeClass);
    EXPECT_EQ(image.mainByte(kOutput + 4), 0xFF);
    EXPECT_EQ(image.mainByte(kInput + 12), 0xFF);
    EXPECT_EQ(image.mainByte(kOutput + 0), 1);
    EXPECT_EQ(image.mainByte(kInput + 10), 3);
}

TEST_F(FunctionPortTest, TheTerminalSetsPortsByName) {
    // The address reads direction, port name and "Function", and the value is matched without
    // regard to case, so "light output" finds Light Output, code 3.
    EXPECT_EQ(set("Function Port: Output: Deck 1 Option Port 2: Function", "light output"),
              SetStatus::Applied);
    EXPECT_EQ(image.mainByte(kOutput + 4), 3);
    EXPECT_EQ(set("Function Port: Input: Head 1 Input Port 2: Function", "Scan"),
              SetStatus::Applied);
    EXPECT_EQ(image.mainByte(kInput + 11), 6);
    // An output function name is not offered on an input line, so it is refused and port 11 keeps
    // code 6.
    EXPECT_EQ(set("Function Port: Input: Head 1 Input Port 2: Function", "Light Output"),
              SetStatus::Refused);
    EXPECT_EQ(image.mainByte(kInput + 11), 6);
}

}  // namespace
}  // namespace zid
