// The terminal's settings: values typed through the fields' character classes, group
// edit fields per group in use, and addresses that no language file changes.
#include "core/features/settings_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/channels/channel_cells.h"
#include "core/text/language.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

class SettingsTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(image, defaultModelRecord());  // VHF, one head of type 0: 8-character texts
        ChannelCells(image, texts).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        image.takeSnapshot();
    }
    SetOutcome set(const std::string& address, const std::string& value) {
        return applySetting(context, address, value);
    }
    std::string bytesAt(std::size_t offset, std::size_t n) {
        return std::string(reinterpret_cast<const char*>(&image.mainByte(offset)), n);
    }
    RadioImage image;
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    FeatureContext context{image, texts};
};

TEST_F(SettingsTextTest, ValuesAreTypedAsTheWindowTakesThem) {
    const std::string of = "Optional Features: ";
    const struct {
        std::string address, value;
        SetStatus status;
    } cases[] = {
        // DTMF digits: 0-9, A-D, * and #; a-d become A-D (Dial ID enables the field).
        {of + "Dial ID", "on", SetStatus::Applied},
        {of + "Connect ID", "hello world", SetStatus::Refused},
        {of + "Connect ID", "12ab*#", SetStatus::Adjusted},
        // Power On Text: upper-case letters, digits, blank and a few signs; 8 characters.
        {of + "Power On Text", "hello!~", SetStatus::Refused},
        {of + "Power On Text", "caf\xC3\xA9", SetStatus::Refused},
        {of + "Power On Text", "a\tb", SetStatus::Refused},
        {of + "Power On Text", "ABCDEFGHI", SetStatus::Refused},
        {of + "Power On Text", "hi-5 #2", SetStatus::Adjusted},
        // Numbers: digits only, clamped silently by the field but said by the terminal.
        {of + "Squelch Level", "3abc", SetStatus::NotANumber},
        {of + "Squelch Level", "1e3", SetStatus::NotANumber},
        {of + "Squelch Level", "0x3", SetStatus::NotANumber},
        {of + "Squelch Level", "-1", SetStatus::NotANumber},
        {of + "Squelch Level", "123456789012345678901234567890", SetStatus::NotANumber},
        {of + "Squelch Level", "150", SetStatus::Refused},
        {of + "Squelch Level", "99", SetStatus::Adjusted},
        {of + "Minimum Volume", "7", SetStatus::Applied},
        // A number field's own texts are taken back.
        {of + "Power On Tone", "Off", SetStatus::Applied},
        {of + "Power On Tone", "Of", SetStatus::NotANumber},
        {of + "Channel Text Size", "None", SetStatus::Applied},
        {of + "Timed Power Off", "Off", SetStatus::Applied},
    };
    for (const auto& c : cases) {
        const ImageCopy before = image.working();
        const SetOutcome outcome = set(c.address, c.value);
        EXPECT_EQ(outcome.status, c.status)
            << c.address << " = " << c.value << ": " << outcome.message;
        EXPECT_EQ(outcome.message.rfind(c.address, 0),
                  outcome.message.empty() ? std::string::npos : 0u)
            << outcome.message;
        if (c.status == SetStatus::Refused || c.status == SetStatus::NotANumber) {
            EXPECT_TRUE(image.working() == before) << c.address << " = " << c.value;
        }
    }
    // What was stored, worked out by hand from the fields' encodings.
    EXPECT_EQ(image.mainByte(0x02BE), 6);
    EXPECT_EQ(bytesAt(0x02C0, 6), "12AB*#");
    EXPECT_EQ(image.mainByte(0x02C6), 0xFF);
    EXPECT_EQ(bytesAt(0x3DF0, 14), "HI-5 #2       ");
    EXPECT_EQ(image.mainByte(kCommon + 0x18), 15);
    EXPECT_EQ(image.mainByte(kCommon + 0x16), 7);
    EXPECT_EQ(image.mainByte(kCommon + 0x12), 0xFF);
    EXPECT_EQ(image.mainByte(kCommon + 0x10), 0);
    EXPECT_EQ(image.mainByte(kCommon + 0x11), 8);
    EXPECT_EQ(image.mainByte(kCommon + 0x3A), 0);
    EXPECT_EQ(set(of + "Squelch Level", "99").message,
              of + "Squelch Level: \"99\" stored as \"15\"");
}

TEST_F(SettingsTextTest, GroupFieldsOfGroupsInUse) {
    const auto lines = listSettings(context);
    std::vector<std::string> group;
    for (const auto& l : lines)
        if (l.group >= 0) group.push_back(l.address + " = " + l.value);
    // Only group 1 holds a channel; a fresh group record shows 60 s, the rest off, Group Add set.
    EXPECT_EQ(group,
              (std::vector<std::string>{
                  "Group 1: Group Name = ", "Group 1: Time Out Timer(TOT) [sec] = 60",
                  "Group 1: TOT Pre-Alert [sec] = Off", "Group 1: TOT Rekey Time [sec] = Off",
                  "Group 1: TOT Reset Time [sec] = Off", "Group 1: Signaling = On",
                  "Group 1: Group Add = Yes"}));

    // Group names are as long as Group Text Size says.
    ASSERT_EQ(set("Optional Features: Group Text Size", "6").status, SetStatus::Applied);
    const struct {
        std::string field, value;
        SetStatus status;
    } cases[] = {
        {"Group Name", "north", SetStatus::Adjusted},
        {"Group Name", "a~", SetStatus::Refused},
        {"Group Name", "ABCDEFG", SetStatus::Refused},
        {"Time Out Timer(TOT) [sec]", "95", SetStatus::Adjusted},
        {"TOT Pre-Alert [sec]", "abc", SetStatus::NotANumber},
        {"TOT Rekey Time [sec]", "1000", SetStatus::Refused},
        {"TOT Rekey Time [sec]", "45", SetStatus::Applied},
        {"TOT Reset Time [sec]", "Off", SetStatus::Applied},
        {"Signaling", "Off", SetStatus::Applied},
        {"Signaling", "maybe", SetStatus::Refused},
        {"Group Add", "off", SetStatus::Applied},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set("Group 1: " + c.field, c.value).status, c.status)
            << c.field << " = " << c.value;
    const auto record = image.groupRecord(0);
    EXPECT_EQ(bytesAt(0x0400, 4), std::string("\x09\x00\x2D\x00", 4));
    EXPECT_EQ(record[4] & 0x03, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.nameRecord(0).data()), 5), "NORTH");

    const SetOutcome unused = set("Group 2: Group Name", "X");
    EXPECT_EQ(unused.status, SetStatus::Refused);
    EXPECT_EQ(unused.message, "Group 2: Group Name: group 2 is not in use (it has no channels)");
}

// Key Assignment is listed between the feature pages and the groups: a line per key of each
// fitted head, in grid order, then the head's knob.
TEST_F(SettingsTextTest, KeysOfEachFittedHeadAndTheirKnobs) {
    test::makeNew(image, test::record("Q0120", 4, 0x14));  // head 1 of 13 keys, head 2 of 7
    ChannelCells(image, texts).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    image.mainByte(0x0300 + 15 + 8) = 0x42;  // head 2, key 8: a code no function has
    std::vector<std::string> keys, sections;
    for (const auto& l : listSettings(context)) {
        const std::string section = l.address.substr(0, l.address.find(':'));
        if (sections.empty() || sections.back() != section) sections.push_back(section);
        if (section == "Key Assignment") keys.push_back(l.address + " = " + l.value);
    }
    std::vector<std::string> expected;  // every feature view by its title, in menu order
    for (const FeatureViewTable& view : featureViews())
        expected.emplace_back(LanguageTexts::builtinEnglish().text(view.titleText));
    ASSERT_EQ(expected.front(), "Optional Features");
    expected.insert(expected.end(), {"Key Assignment", "Group 1"});
    EXPECT_EQ(sections, expected);
    const std::string h1 = "Key Assignment: Head 1: ", h2 = "Key Assignment: Head 2: ";
    ASSERT_EQ(keys.size(), 13u + 1 + 7 + 1);
    // New keys: P1 16 and P2 15 on either head, P3 22 and P4 26 on a 13-key head.
    EXPECT_EQ(keys[0], h1 + "P1 = Group Down");
    EXPECT_EQ(keys[1], h1 + "P2 = Group Up");
    EXPECT_EQ(keys[2], h1 + "P3 = Channel Up");
    EXPECT_EQ(keys[3], h1 + "P4 = Direct Channel");
    EXPECT_EQ(keys[4], h1 + "A = No Function");
    EXPECT_EQ(keys[13], h1 + "Up/Down Knob = Channel");
    EXPECT_EQ(keys[14], h2 + "P1 = Group Down");  // a 7-key head: P1, P2, A to E
    EXPECT_EQ(keys[16], h2 + "A = No Function");
    EXPECT_EQ(keys[20], h2 + "E = ");
    EXPECT_EQ(keys[21], h2 + "Up/Down Knob = Channel");

    EXPECT_EQ(set(h1 + "Up/Down Knob", "group").status, SetStatus::Applied);
    EXPECT_EQ(image.mainByte(0x031E), 1);
    EXPECT_EQ(set(h2 + "A", "head transfer").status, SetStatus::Applied);  // needs two heads
    EXPECT_EQ(image.mainByte(0x0300 + 15 + 4), 27);
    const ImageCopy before = image.working();
    const struct {
        std::string address, value, message;
    } refusals[] = {
        {h2 + "Up/Down Knob", "Up", h2 + "Up/Down Knob: \"Up\" is not Channel or Group"},
        {h1 + "P1", "Extended Function 1",  // only with the raised capacity
         h1 + "P1: \"Extended Function 1\" is not a function this head offers"},
        {h2 + "P3", "Scan", "no setting \"" + h2 + "P3\" (zid-cli settings lists them)"},
    };
    for (const auto& r : refusals) {
        const SetOutcome outcome = set(r.address, r.value);
        EXPECT_EQ(outcome.status, SetStatus::Refused) << r.address;
        EXPECT_EQ(outcome.message, r.message);
    }
    EXPECT_TRUE(image.working() == before);
}

// What `settings` prints, given back to `set` on a fresh copy, gives the same image.
TEST_F(SettingsTextTest, SettingsRoundTripThroughSet) {
    for (auto [address, value] : {std::pair{"Optional Features: Group Text Size", "6"},
                                  {"Group 1: Group Name", "WEST 1"},
                                  {"Group 1: Time Out Timer(TOT) [sec]", "120"},
                                  {"Group 1: TOT Pre-Alert [sec]", "4"},
                                  {"Group 1: Signaling", "Off"},
                                  {"Optional Features: Power On Text", "HELLO"}})
        ASSERT_EQ(set(address, value).status, SetStatus::Applied) << address;
    RadioImage fresh;
    test::makeNew(fresh, defaultModelRecord());
    ChannelCells(fresh, texts).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    FeatureContext freshContext{fresh, texts};
    for (const auto& line : listSettings(context)) {
        if (!line.enabled) continue;
        EXPECT_NE(applySetting(freshContext, line.address, line.value).status, SetStatus::Refused)
            << line.address;
    }
    EXPECT_TRUE(fresh.working().main == image.working().main);
    EXPECT_TRUE(fresh.working().names == image.working().names);
}

// The listing's text of a value and the assignment's reading of it, worked out by hand.
TEST(SettingValueText, QuotedOnlyWhereReadingBackWouldLoseSomething) {
    const struct {
        const char* value;
        const char* listed;
    } cases[] = {
        {"NORTH", "NORTH"},
        {"", ""},
        {"A B", "A B"},
        {"A\"B", "A\"B"},  // a quote inside is no problem unquoted
        {" N", "\" N\""},
        {"N  ", "\"N  \""},
        {" ", "\" \""},
        {"\"Q\" 1", "\"\"\"Q\"\" 1\""},
        {"X  (disabled)", "\"X  (disabled)\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settingValueText(c.value), c.listed) << c.value;
        EXPECT_EQ(readSettingValue(c.listed), std::optional<std::string>(c.value)) << c.listed;
    }
}

TEST(SettingValueText, AssignmentsTakeTheValueAsGivenOrRefuseBrokenQuotes) {
    EXPECT_EQ(readSettingValue(" X "), std::optional<std::string>(" X "));
    EXPECT_EQ(readSettingValue("A\"B"), std::optional<std::string>("A\"B"));
    EXPECT_EQ(readSettingValue("\"\""), std::optional<std::string>(""));
    for (const char* broken : {"\"", "\" X", "\"A\" B\"", "\"\"\""})
        EXPECT_EQ(readSettingValue(broken), std::nullopt) << broken;
}

TEST_F(SettingsTextTest, AddressesComeFromTheBuiltInEnglishTexts) {
    // The built-in texts are the shipped language file, compiled in.
    std::ifstream in(std::string(ZID_SOURCE_DIR) + "/res/vrt58m.lng", std::ios::binary);
    LanguageTexts shipped;
    ASSERT_EQ(shipped.parse(std::string(std::istreambuf_iterator<char>(in), {})),
              LanguageLoadResult::Ok);
    for (int n = 0; n < kLanguageTextCount; ++n) ASSERT_EQ(shipped.text(n), texts.text(n)) << n;

    // A translated file changes the values shown, never the addresses.
    const LanguageTexts translated = LanguageTexts::placeholder();
    const FeatureContext other{image, translated};
    const auto english = listSettings(context);
    const auto placeholder = listSettings(other);
    ASSERT_EQ(english.size(), placeholder.size());
    for (std::size_t i = 0; i < english.size(); ++i)
        EXPECT_EQ(english[i].address, placeholder[i].address);
    EXPECT_EQ(english.front().address, "Optional Features: Channel Text Size");
}

}  // namespace
}  // namespace zid
