// The terminal's settings: values typed through the fields' character classes, group
// edit fields per group in use, and addresses that no language file changes.
#include "core/features/settings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/channels/channel_cells.h"
#include "core/model/frequency.h"
#include "core/model/model_tables.h"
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
        {"C:\\X", "C:\\X"},  // a backslash alone is no reason to quote
        {"A\nB", "\"A\\nB\""},
        {"\r\t", "\"\\r\\t\""},
        {"\x1B[2J", "\"\\x1B[2J\""},
        {"\\ ", "\"\\\\ \""},
        {"\x7F\xFF\x80", "\"\\x7F\\xFF\\x80\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settingValueText(c.value), c.listed) << c.value;
        EXPECT_EQ(readSettingValue(c.listed), std::optional<std::string>(c.value)) << c.listed;
    }
    EXPECT_EQ(settingValueText(std::string("A\0B", 3)), "\"A\\x00B\"");
    EXPECT_EQ(readSettingValue("\"A\\x00B\""), std::string("A\0B", 3));
    // A backslash before anything else, or an incomplete \x, stands for itself.
    EXPECT_EQ(readSettingValue("\" A\\qB\\x4\""), std::optional<std::string>(" A\\qB\\x4"));
}

// Every byte the Embedded Message can hold is listed on one line of printable characters, in
// a form `set` reads back to the same value, so that giving it back moves no byte.
TEST_F(SettingsTextTest, EveryByteOfTheMessageIsListedEscapedAndReadBack) {
    const std::string address = "Embedded Message: Embedded Message";
    for (int b = 0; b < 256; ++b) {
        auto field = image.mainSpan(kEmbeddedMessage, 32);
        std::fill(field.begin(), field.end(), ' ');
        field[0] = 'A';
        field[1] = static_cast<std::uint8_t>(b);
        field[2] = 'Z';
        const ImageCopy before = image.working();
        const auto lines = listSettings(context);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const SettingLine& l) { return l.address == address; });
        ASSERT_NE(line, lines.end());
        const std::string listed = settingValueText(line->value);
        for (char c : listed) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b << ": " << listed;
        const auto back = readSettingValue(listed);
        ASSERT_EQ(back, std::optional<std::string>(line->value)) << b;
        EXPECT_EQ(applySetting(context, address, *back).status, SetStatus::Applied) << b;
        EXPECT_TRUE(image.working() == before) << b;
    }
}

// Every configuration New makes, its listing given back to `set` line by line as the terminal
// prints it: not one byte moves. Factory test channels outside the band, a group name of
// blanks, disabled lines included.
TEST(SettingsRoundTrip, EveryModelAndTypeGivesBackTheSameBytes) {
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    const char* codes[] = {"Q0110", "Q0120", "Q0130"};
    const auto& types = frequencyTypeTable();
    for (const FrequencyType& type : types) {
        for (const bool dual : {false, true}) {
            int type2 = 0xFF;
            std::uint8_t config = 0x00;
            if (dual) {
                const auto other = std::find_if(types.begin(), types.end(), [&](const auto& t) {
                    return t.family != type.family;
                });
                type2 = other->code;
                config = model::kSecondBand | model::kSecondHead | model::kHead1Type1;
            }
            const std::string label = std::string(codes[type.family]) + " type " +
                                      std::to_string(type.code) + (dual ? " dual" : "");
            RadioImage image;
            test::makeNew(image, test::record(codes[type.family], type.code, config, type2));
            char receive[16];
            std::snprintf(receive, sizeof receive, "%.3f", (type.lower + type.upper) / 2);
            ChannelCells(image, texts).setCellText(receive, 0, 0, ChannelColumn::Receive, false);
            auto groupName = image.nameRecord(0);
            std::fill(groupName.begin(), groupName.end(), ' ');
            const ImageCopy before = image.working();
            FeatureContext context{image, texts};
            const auto lines = listSettings(context);
            ASSERT_GT(lines.size(), 100u) << label;
            for (const SettingLine& line : lines) {
                const auto given = readSettingValue(settingValueText(line.value));
                ASSERT_TRUE(given) << label << ": " << line.address;
                const SetOutcome outcome = applySetting(context, line.address, *given);
                EXPECT_EQ(outcome.status, SetStatus::Applied)
                    << label << ": " << line.address << ": " << outcome.message;
            }
            EXPECT_TRUE(image.working() == before) << label;
        }
    }
}

// A stored test frequency outside the deck's band (a factory test channel) is listed as the
// image holds it, though the window's grid leaves it empty.
TEST(SettingsRoundTrip, TestFrequenciesOutsideTheBandAreListed) {
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    RadioImage image;
    test::makeNew(image, defaultModelRecord());
    const std::string address = "Test Frequency: Deck 1: CH 5: TX Frequency";
    FrequencyField field{};
    ASSERT_GE(encodeFrequency("475.00000", 2, false, field), 0);
    std::copy(field.begin(), field.end(),
              image.mainSpan(testFrequencyArea(0) + 8 * 4 + 4, 4).begin());
    FeatureContext context{image, texts};
    const auto lines = listSettings(context);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const SettingLine& l) { return l.address == address; });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->value, "475.00000");
    // Given back, it stays; another value is typed as into the grid: far above the band, it
    // is stored at the band's upper edge.
    const ImageCopy before = image.working();
    EXPECT_EQ(applySetting(context, address, "475.00000").status, SetStatus::Applied);
    EXPECT_TRUE(image.working() == before);
    EXPECT_EQ(applySetting(context, address, "475.01000").status, SetStatus::Adjusted);
    EXPECT_FALSE(image.working() == before);
}

// A change that moves another setting by a rule of its page is said; one that cuts stored
// names at the next save is found before it is saved.
TEST_F(SettingsTextTest, WhatAChangeMovedBesideWhatWasAsked) {
    const std::string of = "Optional Features: ";
    ChannelCells(image, texts).setCellText("CH ONE", 0, 0, ChannelColumn::Name, false);
    const RadioImage before = image;
    const auto listed = listSettings(context);
    ASSERT_EQ(set(of + "Group Text Size", "8").status, SetStatus::Applied);
    const auto moved = movedSettings(listed, listSettings(context), {of + "Group Text Size"});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].address, of + "Channel Text Size");
    EXPECT_EQ(movedSettingText(moved[0]), of + "Channel Text Size = None (was 8)");
    EXPECT_EQ(namesCutByChange(before, image), "would cut 1 channel name when saved");
    // Back again: nothing is cut that was kept before.
    ASSERT_EQ(set(of + "Channel Text Size", "6").status, SetStatus::Applied);
    EXPECT_EQ(namesCutByChange(before, image), std::nullopt);
    ASSERT_EQ(set(of + "Channel Text Size", "5").status, SetStatus::Applied);
    EXPECT_EQ(namesCutByChange(before, image), "would cut 1 channel name when saved");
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
