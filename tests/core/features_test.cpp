#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_cells.h"
#include "core/channels/channel_fields.h"
#include "core/channels/channel_store.h"
#include "core/features/key_assignment.h"
#include "core/features/model_info.h"
#include "core/features/optional_features.h"
#include "core/features/row_builders.h"
#include "core/features/settings_text.h"
#include "core/link/prewrite_check.h"
#include "core/model/frequency.h"
#include "core/text/language.h"
#include "core/text/text_ids.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;

class OptionalFeaturesTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    // Rows are found by the control id of their value, as the window names them.
    const FeatureRow& row(int valueId) { return test::featureRow(32774, valueId); }
    std::string shown(int valueId) { return row(valueId).text(context); }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    FeatureContext context{image, texts};
};

TEST_F(OptionalFeaturesTest, PagesAndTheirRows) {
    const FeatureViewTable* view = featureView(32774);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->pages.size(), 2u);
    EXPECT_EQ(view->pages[0].rows.size(), 25u);
    EXPECT_EQ(view->pages[1].rows.size(), 16u);
    EXPECT_EQ(row(1329).labelText, 401);
    EXPECT_EQ(row(1329).spinId, 1089);
    EXPECT_EQ(row(1172).labelText, 430);
    EXPECT_EQ(findRowPosition(*view, 1172)->page, 1);
    EXPECT_EQ(findRow(*view, 4242), nullptr);
    EXPECT_EQ(findRow(*view, 0), nullptr);  // the separator has no value control
}

// Rows are linked by control id: within a view each value control id names one row, and
// every dependent names a row there. A row sets only what it has; the rest answers with
// the defaults (nothing shown, no limit, enabled), so every row can be asked everything.
TEST(FeatureTables, RowsAreNamedByControlIdAndAnswerEverything) {
    const LanguageTexts texts = LanguageTexts::placeholder();
    for (const FeatureViewTable& view : featureViews()) {
        // Pages that repeat the same rows (one per code) name them alike, page by page.
        std::set<std::pair<int, int>> ids;
        for (std::size_t p = 0; p < view.pages.size(); ++p)
            for (const FeatureRow& r : view.pages[p].rows) {
                if (r.kind == RowKind::Separator) continue;
                EXPECT_NE(r.valueId, 0) << view.command << " label " << r.labelText;
                const int scope = view.pages[p].addressByPage ? static_cast<int>(p) : -1;
                EXPECT_TRUE(ids.insert({scope, r.valueId}).second)
                    << view.command << " " << r.valueId;
            }
        for (const ModelRecordBytes& record :
             {defaultModelRecord(), test::record("Q0110", 1, 0x1C, 0xFF, 0xF2)}) {
            RadioImage image;
            test::makeNew(image, record);
            const FeatureContext context{image, texts};
            for (const FeaturePage& page : view.pages)
                for (const FeatureRow& r : page.rows) {
                    for (int id : r.dependents)
                        EXPECT_TRUE(findRow(view, id)) << r.valueId << " names " << id;
                    EXPECT_GE(r.maxLength(context), 0);
                    r.enabled(context);
                    r.text(context);
                    r.number(context);
                    if (r.kind == RowKind::List) {
                        EXPECT_FALSE(r.options(context).empty()) << r.valueId;
                    } else {
                        EXPECT_TRUE(r.options(context).empty()) << r.valueId;
                    }
                }
        }
    }
    // A separator or heading is always enabled and shows nothing.
    const FeatureRow heading = rowbuild::groupBox({.label = 418, .id = 1023, .help = 105});
    RadioImage image;
    const FeatureContext context{image, texts};
    EXPECT_TRUE(heading.enabled(context));
    EXPECT_EQ(heading.text(context), "");
    EXPECT_EQ(heading.maxLength(context), 0);
}

TEST_F(OptionalFeaturesTest, TextSizesAddUpToTheMaximum) {
    row(1182).commit(context, "12");
    EXPECT_EQ(image.mainByte(0x10), 8);
    EXPECT_EQ(image.mainByte(0x11), 0);
    EXPECT_EQ(shown(1185), "#262");
    row(1185).commit(context, "#262");
    EXPECT_EQ(image.mainByte(0x10), 8);
    row(1185).commit(context, "");
    EXPECT_EQ(image.mainByte(0x11), 0);
    row(1182).step(context, +1);  // from the maximum it wraps to 0
    EXPECT_EQ(image.mainByte(0x10), 0);
    EXPECT_EQ(image.mainByte(0x11), 8);

    test::makeNew(image, test::record("Q0120", 4, 0x04));  // a 14-character head
    row(1182).commit(context, "12");
    EXPECT_EQ(image.mainByte(0x10), 12);
    EXPECT_EQ(image.mainByte(0x11), 2);
    EXPECT_EQ(row(1182).maxLength(context), 2);
}

TEST_F(OptionalFeaturesTest, SpinsAndSpecialTexts) {
    struct Case {
        int id;
        std::size_t offset;
        int from, direction, to;
    };
    const Case cases[] = {
        {1058, 0x12, 31, +1, 0xFF}, {1058, 0x12, 0xFF, +1, 0}, {1058, 0x12, 0, -1, 0xFF},
        {1058, 0x12, 0xFF, -1, 31}, {1330, 0x39, 1, -1, 0xFF}, {1330, 0x39, 0xFF, -1, 30},
        {1187, 0x16, 31, +1, 0},    {1187, 0x16, 0, -1, 31},   {1332, 0x3A, 8, +1, 0},
    };
    for (const Case& c : cases) {
        image.mainByte(c.offset) = static_cast<std::uint8_t>(c.from);
        row(c.id).step(context, c.direction);
        EXPECT_EQ(image.mainByte(c.offset), c.to) << c.id << " from " << c.from;
    }
    image.mainByte(0x12) = 0xFF;
    EXPECT_EQ(shown(1058), "#263");
    for (const char* off : {"", "#263", "#x"}) {
        image.mainByte(0x12) = 5;
        row(1058).commit(context, off);
        EXPECT_EQ(image.mainByte(0x12), 0xFF) << off;
    }
    row(1058).commit(context, "40");
    EXPECT_EQ(image.mainByte(0x12), 31);
    row(1329).commit(context, "");
    EXPECT_EQ(image.mainByte(0x18), 1);  // an empty squelch is 1
}

TEST_F(OptionalFeaturesTest, SharedBytesAndEnableRules) {
    row(1012).choose(context, 0);  // logic signal: steady
    EXPECT_FALSE(row(1330).enabled(context));
    row(1012).choose(context, 0xFF);
    EXPECT_TRUE(row(1330).enabled(context));
    EXPECT_EQ(shown(1330), "#296");
    image.mainByte(0x39) = 12;
    EXPECT_EQ(shown(1012), "#263");

    image.mainByte(0x3D) = 1;
    row(1099).choose(context, 0);
    EXPECT_FALSE(row(1100).enabled(context));
    EXPECT_EQ(image.mainByte(0x3D), 1);

    row(1193).commit(context, "    ");
    EXPECT_TRUE(allBytesAre(image.mainSpan(kFeature, 14), 0xFF));
    EXPECT_EQ(shown(1193), "");
    row(1193).commit(context, "HELLO");
    EXPECT_EQ(shown(1193), "HELLO");
    EXPECT_EQ(image.mainByte(kFeature + 13), ' ');

    // Page 1: ID Format governs the ID rows.
    EXPECT_FALSE(row(1174).enabled(context));  // PTT ID off
    row(1173).choose(context, 1);
    EXPECT_TRUE(row(1174).enabled(context));
    EXPECT_FALSE(row(1175).enabled(context));
    row(1172).choose(context, 1);
    EXPECT_FALSE(row(1174).enabled(context));
    EXPECT_FALSE(row(1194).enabled(context));
    EXPECT_EQ(row(1172).options(context).size(), 2u);  // no data option: no "288"
    row(1174).commit(context, "12AB");
    EXPECT_EQ(image.mainByte(kKeyPort), 4);
    EXPECT_EQ(image.mainByte(kKeyPort + 2 + 4), 0xFF);
}

// ID Format 2 (data signalling) needs option choice 2: only then is it offered, it takes the
// PTT ID rows away, and leaving it takes PTT ID off the channels of a deck without the option.
TEST_F(OptionalFeaturesTest, IdFormatTwoAndTheDataOption) {
    test::makeNew(image, test::record("Q0120", 4, 0x40, 6));  // VHF and UHF decks
    setOptionChoice(image, 0, 2);
    EXPECT_EQ(row(1172).options(context).size(), 3u);
    ChannelCells cells(image, texts);
    cells.setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    cells.setCellText("460.0", 0, 1, ChannelColumn::Receive, false);
    const int band1 = cells.store().findChannel(0, 0), band2 = cells.store().findChannel(0, 1);
    image.channelRecord(band2)[0x0F] |= 0x01;                             // on the second deck
    for (int id : {band1, band2}) image.channelRecord(id)[0x0C] |= 0x08;  // PTT ID on
    for (int format : {0, 1, 2}) {
        row(1172).choose(context, format);
        EXPECT_EQ(row(1173).enabled(context), format != 2) << format;  // PTT ID
        EXPECT_EQ(row(1176).enabled(context), format != 2) << format;  // Inhibit ID in TA
    }
    row(1172).leave(context);
    EXPECT_EQ(image.channelRecord(band1)[0x0C] & 0x08, 0x08);  // its deck has the option
    EXPECT_EQ(image.channelRecord(band2)[0x0C] & 0x08, 0);

    // The option going from the last band takes ID Format 2 with it; Format 1 stays.
    ModelInfoState s = readModelInfo(image);
    s.option1 = 1;
    applyModelChange(image, s, collectModelChange(image, s).changeClass);
    EXPECT_EQ(image.mainByte(0x34), 0);
    EXPECT_EQ(row(1172).options(context).size(), 2u);
    image.mainByte(0x34) = 1;
    s = readModelInfo(image);
    s.option1 = 0;
    applyModelChange(image, s, collectModelChange(image, s).changeClass);
    EXPECT_EQ(image.mainByte(0x34), 1);
}

TEST_F(OptionalFeaturesTest, HomeReferenceAndPropagation) {
    EXPECT_FALSE(row(1387).enabled(context));
    image.mainByte(panelKeyOffset(0, 5)) = 17;
    EXPECT_TRUE(row(1387).enabled(context));
    EXPECT_FALSE(row(1388).enabled(context));
    EXPECT_EQ(row(1387).commit(context, "3").message, 241);  // group 3 is not in use
    ChannelCells cells(image, texts);
    cells.setCellText("150.0", 2, 4, ChannelColumn::Receive, false);
    EXPECT_TRUE(row(1387).commit(context, "3").accepted);
    EXPECT_EQ(image.mainByte(0x54), 2);
    EXPECT_EQ(row(1388).commit(context, "4").message, 241);
    EXPECT_TRUE(row(1388).commit(context, "5").accepted);
    EXPECT_EQ(image.mainByte(0x55), 4);
    // The same group again keeps the channel; another group, or none, clears it.
    cells.setCellText("150.0", 6, 0, ChannelColumn::Receive, false);
    EXPECT_TRUE(row(1387).commit(context, "3").accepted);
    EXPECT_EQ(image.mainByte(0x55), 4);
    EXPECT_TRUE(row(1387).commit(context, "7").accepted);
    EXPECT_EQ(image.mainByte(0x54), 6);
    EXPECT_EQ(image.mainByte(0x55), 0xFF);
    EXPECT_EQ(row(1388).commit(context, "5").message, 241);  // not in group 7
    EXPECT_TRUE(row(1388).commit(context, "1").accepted);
    EXPECT_EQ(row(1387).commit(context, "9").message, 241);  // refused: the channel stays
    EXPECT_EQ(image.mainByte(0x55), 0);
    EXPECT_TRUE(row(1387).commit(context, "").accepted);
    EXPECT_EQ(image.mainByte(0x54), 0xFF);
    EXPECT_EQ(image.mainByte(0x55), 0xFF);

    // Noise Blanker: only on a low-band model, and it reaches the channels.
    row(1333).choose(context, 0);
    EXPECT_EQ(image.mainByte(0x0F), 0);  // ignored on VHF
    test::makeNew(image, test::record("Q0110", 1));
    ChannelCells low(image, texts);
    low.setCellText("33.4", 0, 0, ChannelColumn::Receive, false);
    row(1333).choose(context, 0);
    EXPECT_EQ(image.mainByte(0x0F), 1);
    EXPECT_TRUE(readWord(image.channelRecord(0), 0x0C) & 0x0400);
    EXPECT_EQ(shown(1333), texts.text(txt::kCheckOffText));
}

// With the raised capacity a group holds channel numbers up to 254, the most a reference
// byte can name (0xFF is "not set").
TEST(ChannelReferences, ReachChannel254) {
    RadioImage image(StartupFlags{true, false});
    test::makeNew(image, defaultModelRecord());
    LanguageTexts texts = LanguageTexts::placeholder();
    FeatureContext context{image, texts};
    ChannelCells cells(image, texts);
    ASSERT_TRUE(cells.setCellText("150.0", 0, 253, ChannelColumn::Receive, false).accepted);
    ASSERT_TRUE(cells.setCellText("150.0", 0, 199, ChannelColumn::Receive, false).accepted);
    image.mainByte(panelKeyOffset(0, 5)) = 17;
    const FeatureRow& group = test::featureRow(32774, 1387);
    const FeatureRow& channel = test::featureRow(32774, 1388);
    ASSERT_TRUE(group.commit(context, "1").accepted);
    EXPECT_TRUE(channel.commit(context, "200").accepted);
    EXPECT_EQ(image.mainByte(0x55), 199);
    EXPECT_TRUE(channel.commit(context, "254").accepted);
    EXPECT_EQ(image.mainByte(0x55), 253);
    EXPECT_EQ(channel.commit(context, "255").message, 241);
    EXPECT_EQ(channel.commit(context, "256").message, 241);  // would read back as "not set"
    EXPECT_EQ(image.mainByte(0x55), 253);
}

// Whether a reference is offered reads the same in the channel edit window, Optional
// Features, Scan Information and the pre-write check.
TEST(ChannelReferences, OneRuleForEveryWindow) {
    LanguageTexts texts = LanguageTexts::placeholder();
    struct Case {
        const char* what;
        std::uint8_t config;  // model record configuration byte
        void (*set)(RadioImage&);
        int slot;
        bool inUse;
        // "Selected + Fixed" offers the channel but a write without it is allowed.
        bool needed = true;
    };
    const Case cases[] = {
        {"priority 1 off", 0x00, [](RadioImage&) {}, 0, false},
        {"priority 1 = 1", 0x00, [](RadioImage& i) { i.mainByte(0x00) = 1; }, 0, true},
        {"priority 1 = 2", 0x00, [](RadioImage& i) { i.mainByte(0x00) = 2; }, 0, false},
        {"priority 1 = 3", 0x00, [](RadioImage& i) { i.mainByte(0x00) = 3; }, 0, true, false},
        {"priority 2 = 3", 0x00, [](RadioImage& i) { i.mainByte(0x01) = 3; }, 1, true, false},
        {"priority 2 = 2", 0x00, [](RadioImage& i) { i.mainByte(0x01) = 2; }, 1, false},
        {"home key 18", 0x00, [](RadioImage& i) { i.mainByte(panelKeyOffset(0, 4)) = 18; }, 2,
         true},
        {"home on deck 1 port 4", 0x00, [](RadioImage& i) { i.mainByte(0x0324) = 7; }, 2, true},
        {"home on head 1 port 11", 0x00, [](RadioImage& i) { i.mainByte(0x032B) = 7; }, 2, true},
        // Ports of units that are not fitted do not count.
        {"home on head 2, one head", 0x00, [](RadioImage& i) { i.mainByte(0x032C) = 7; }, 2, false},
        {"home on head 2, two heads", 0x10, [](RadioImage& i) { i.mainByte(0x032D) = 7; }, 2, true},
        {"home on deck 2, one deck", 0x00, [](RadioImage& i) { i.mainByte(0x0325) = 7; }, 2, false},
        {"emergency key", 0x00, [](RadioImage& i) { i.mainByte(panelKeyOffset(0, 5)) = 14; }, 3,
         true},
    };
    // The group edit of each reference: Priority 1, Priority 2, Home.
    const std::pair<int, int> rowOf[] = {{32812, 1385}, {32812, 1388}, {32774, 1387}};
    const int finding[] = {435, 436, 383, 384};
    for (const Case& c : cases) {
        RadioImage image;
        test::makeNew(image, test::record("Q0120", 4, c.config));
        c.set(image);
        FeatureContext context{image, texts};
        EXPECT_EQ(ChannelFields(image, texts).referenceAvailable(c.slot), c.inUse) << c.what;
        if (c.slot < 3) {
            const auto [view, id] = rowOf[c.slot];
            EXPECT_EQ(test::featureRow(view, id).enabled(context), c.inUse) << c.what;
        }
        const auto items = preWriteFindings(image);
        EXPECT_EQ(std::count(items.begin(), items.end(), finding[c.slot]),
                  c.inUse && c.needed ? 1 : 0)
            << c.what;
    }
}

TEST_F(OptionalFeaturesTest, EverySettingReadsBackThroughTheTerminal) {
    // The fixture's texts are placeholders ("#N"), as a translated file would be: the
    // addresses stay the built-in English ones, the values are what the window shows.
    const auto lines = listSettings(context);
    std::set<std::string> addresses;
    for (const auto& line : lines)
        EXPECT_TRUE(addresses.insert(line.address).second) << line.address;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const SettingLine& l) {
                                return l.address.rfind("Optional Features: ", 0) == 0;
                            }),
              36);
    const ImageCopy before = image.working();
    for (const auto& line : lines) {
        if (!line.enabled) continue;
        const SetOutcome outcome = applySetting(context, line.address, line.value);
        EXPECT_EQ(outcome.status, SetStatus::Applied) << line.address << ": " << outcome.message;
    }
    EXPECT_TRUE(image.working() == before);
    auto address = [&](int valueId) {
        for (const auto& line : lines)
            if (line.row && line.row->valueId == valueId) return line.address;
        return std::string();
    };
    EXPECT_EQ(address(1329), "Optional Features: Squelch Level");
    EXPECT_EQ(address(1388), "Optional Features: Home Group/Channel (2)");  // unlabelled edit
    EXPECT_EQ(applySetting(context, address(1014), "sideways").status, SetStatus::Refused);
    EXPECT_EQ(applySetting(context, "Nowhere: at all", "1").status, SetStatus::Refused);
    EXPECT_EQ(applySetting(context, address(1329), "99").status, SetStatus::Adjusted);
    EXPECT_EQ(image.mainByte(0x18), 15);
}

}  // namespace
}  // namespace zid

namespace zid {
namespace {

class ModelInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(image, test::record("Q0120", 4, 0x10));  // VHF, two heads of type 0
        ChannelCells(image, texts).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
        image.takeSnapshot();
    }
    bool hasChannel() { return ChannelStore::reader(image).channelExists(0, 0); }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
};

TEST_F(ModelInfoTest, OpeningAndReactions) {
    ModelInfoState s = readModelInfo(image);
    EXPECT_TRUE(s.secondHead);
    EXPECT_FALSE(s.secondBand);
    EXPECT_EQ(s.model1, kVhf);
    EXPECT_EQ(s.type1, 3);
    EXPECT_EQ(s.model2, kUhf);  // no valid band-2 type
    s.model2 = kVhf;
    chooseSecondBand(s, true);  // the same model twice: band 2 moves away
    EXPECT_EQ(s.model2, kUhf);
    EXPECT_EQ(s.type2, 5);
    s.model1 = kUhf;
    s.model2 = kUhf;
    chooseSecondBand(s, true);
    EXPECT_EQ(s.model2, kVhf);
    chooseModel(s, 0, kLowBand);
    EXPECT_EQ(s.type1, 0);
}

TEST_F(ModelInfoTest, ChangeClasses) {
    struct Case {
        const char* what;
        void (*edit)(ModelInfoState&);
        int changeClass;
        std::vector<int> texts;
    };
    const Case cases[] = {
        {"nothing", [](ModelInfoState&) {}, 0, {}},
        {"band 1 type only", [](ModelInfoState& s) { s.type1 = 4; }, 0, {}},
        {"model", [](ModelInfoState& s) { chooseModel(s, 0, kUhf); }, 2, {219}},
        {"second band", [](ModelInfoState& s) { chooseSecondBand(s, true); }, 2 | 8, {219, 226}},
        {"head 1 type", [](ModelInfoState& s) { s.head1Type = 1; }, 4 | 8, {242, 226}},
        {"model and heads",
         [](ModelInfoState& s) {
             chooseModel(s, 0, kLowBand);
             s.secondHead = false;
         },
         10,
         {219, 226}},
    };
    for (const Case& c : cases) {
        ModelInfoState s = readModelInfo(image);
        c.edit(s);
        const ModelChange change = collectModelChange(image, s);
        EXPECT_EQ(change.changeClass, c.changeClass) << c.what;
        EXPECT_EQ(change.texts, c.texts) << c.what;
    }
}

// OK must not pass unsaved edits off as saved; only a re-initialisation makes the image
// "saved", and a saved image stays saved.
TEST_F(ModelInfoTest, UnsavedEditsStayUnsaved) {
    struct Case {
        const char* what;
        bool editedBefore;
        void (*edit)(ModelInfoState&);
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"no change, edits pending", true, [](ModelInfoState&) {}, true},
        {"heads only, edits pending", true, [](ModelInfoState& s) { s.head1Type = 1; }, true},
        {"option only, edits pending", true, [](ModelInfoState& s) { s.option1 = 1; }, true},
        {"re-initialised, edits pending", true, [](ModelInfoState& s) { chooseModel(s, 0, kUhf); },
         false},
        {"no change, nothing pending", false, [](ModelInfoState&) {}, false},
        {"option only, nothing pending", false, [](ModelInfoState& s) { s.option1 = 2; }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.editedBefore) image.mainByte(0x100) ^= 1;
        ModelInfoState s = readModelInfo(image);
        c.edit(s);
        applyModelChange(image, s, collectModelChange(image, s).changeClass);
        EXPECT_EQ(image.isModified(), c.modifiedAfter) << c.what;
    }
}

TEST_F(ModelInfoTest, ApplyingTheClasses) {
    // No change: channels stay, option bits are written.
    ModelInfoState s = readModelInfo(image);
    s.option1 = 2;
    applyModelChange(image, s, collectModelChange(image, s).changeClass);
    EXPECT_TRUE(hasChannel());
    EXPECT_EQ(image.mainByte(kModelRecord + 6) & 0x03, 0x02);
    EXPECT_EQ(image.mainByte(0x34), 2);  // option choice 2 newly chosen
    EXPECT_FALSE(image.isModified());

    // Removing the second head: keys of head-2 functions go back to their defaults.
    image.mainByte(panelKeyOffset(0, 6)) = 27;
    s = readModelInfo(image);
    s.secondHead = false;
    const ModelChange heads = collectModelChange(image, s);
    applyModelChange(image, s, heads.changeClass);
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 6)), 0xFF);
    EXPECT_TRUE(hasChannel());
    EXPECT_FALSE(hasSecondHead(image));

    // A new model: everything is new, with the new type's test frequencies.
    s = readModelInfo(image);
    chooseModel(s, 0, kUhf);
    applyModelChange(image, s, collectModelChange(image, s).changeClass);
    EXPECT_FALSE(hasChannel());
    EXPECT_EQ(modelDescription(image, 0), "LX-130 UHF : 445-495 MHz (R)");
    EXPECT_EQ(decodeFrequency(image.mainSpan(kTestFreqBand1, 4), '.'), "460.10000");
    EXPECT_EQ(image.bandLimits(0).lower, 445.0);

    // A head of type 1 makes room for 14-character names.
    s = readModelInfo(image);
    s.head1Type = 1;
    applyModelChange(image, s, collectModelChange(image, s).changeClass);
    EXPECT_EQ(image.mainByte(0x10), 14);
    EXPECT_EQ(image.mainByte(kKeyPort + 0x62), 0xFF);
}

}  // namespace
}  // namespace zid

namespace zid {
namespace {

class ScanInformationTest : public ::testing::Test {
  protected:
    void SetUp() override { test::makeNew(image, defaultModelRecord()); }
    const FeatureRow& row(int valueId) { return test::featureRow(32812, valueId); }
    std::vector<int> optionData(int valueId) {
        std::vector<int> data;
        for (const auto& item : row(valueId).options(context)) data.push_back(item.data);
        return data;
    }
    RadioImage image;
    LanguageTexts texts = LanguageTexts::placeholder();
    FeatureContext context{image, texts};
};

TEST_F(ScanInformationTest, TimesClampAndStep) {
    EXPECT_EQ(featureView(32812)->pages[0].rows.size(), 17u);
    // Look Back Time A (1240) at 0x02, B (1050) at 0x03, Dropout Delay (1047) at 0x05,
    // Dwell Time (1048) at 0x06.
    const std::tuple<int, std::size_t, const char*, int, const char*> cases[] = {
        {1048, 0x06, "7", 50, "5.0"},    {1048, 0x06, "1.3", 10, "1.0"},
        {1240, 0x02, "1.3", 13, "1.3"},  {1240, 0x02, "0.1", 5, "0.5"},
        {1050, 0x03, "", 20, "2.0"},     {1047, 0x05, "", 30, "3.0"},
        {1047, 0x05, "2.75", 25, "2.5"},
    };
    for (const auto& [id, offset, typed, stored, shown] : cases) {
        row(id).commit(context, typed);
        EXPECT_EQ(image.mainByte(offset), stored) << id << " " << typed;
        EXPECT_EQ(row(id).text(context), shown) << id << " " << typed;
    }
    image.mainByte(0x03) = 50;
    row(1050).step(context, +1);  // Look Back Time B wraps from 5.0 to 0.5
    EXPECT_EQ(image.mainByte(0x03), 5);
    image.mainByte(0x02) = 200;
    EXPECT_EQ(row(1240).text(context), "");
}

TEST_F(ScanInformationTest, PriorityListsAndRevertChannel) {
    EXPECT_EQ(optionData(1236), (std::vector<int>{1, 2, 3, 0}));
    row(1228).choose(context, 2);  // Priority 2 = 2
    EXPECT_EQ(optionData(1446), (std::vector<int>{0, 1, 3}));
    const auto revert = row(1236).options(context);
    EXPECT_EQ(revert[2].text, "#274");
    EXPECT_EQ(revert[3].text, "#436");
    row(1446).choose(context, 1);
    EXPECT_EQ(optionData(1236), (std::vector<int>{1, 2, 3, 0, 5, 4}));
    image.mainByte(0x04) = 4;
    row(1446).choose(context, 3);  // from 1 to 3: Revert Channel 4 becomes 1
    EXPECT_EQ(image.mainByte(0x04), 1);
    EXPECT_TRUE(row(1385).enabled(context));
    EXPECT_FALSE(row(1386).enabled(context));
    EXPECT_EQ(row(1385).commit(context, "4").message, 241);
    EXPECT_TRUE(row(1103).enabled(context));
    EXPECT_TRUE(row(1104).enabled(context));
}

}  // namespace
}  // namespace zid

namespace zid {
namespace {

TEST(KeyAssignment, KeysAndOfferedFunctions) {
    RadioImage image;
    test::makeNew(image, test::record("Q0120", 4, 0x10));  // two heads of type 0
    const LanguageTexts texts = LanguageTexts::placeholder();
    EXPECT_EQ(headKeys(image, 0), (std::vector<int>{0, 1, 4, 5, 6, 7, 8}));
    KeyGridModel grid(image, texts);
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.keyIndex(2), 4);  // the third row is key 4 on a 7-key head
    auto codes = [&](const RadioImage& i, int head) {
        std::set<int> out;
        for (const auto& item : offeredKeyFunctions(i, texts, head)) out.insert(item.data);
        return out;
    };
    const auto offered = codes(image, 0);
    EXPECT_TRUE(offered.count(20) && offered.count(27));  // a second head is fitted
    EXPECT_FALSE(offered.count(21) || offered.count(24) || offered.count(32) || offered.count(34));
    RadioImage large({true, false});
    test::makeNew(large, test::record("Q0120", 4, 0x44, 6, 0xF1));
    const auto more = codes(large, 0);
    EXPECT_TRUE(more.count(21) && more.count(24) && more.count(33));
    EXPECT_FALSE(more.count(20));

    // A stored function the list does not offer still shows its name.
    image.mainByte(panelKeyOffset(0, 4)) = 33;
    EXPECT_EQ(grid.cellText(2, 1), "#342");
    const CellEditor editor = grid.editor(2, 1);
    EXPECT_EQ(editor.items.size(), offered.size());
    grid.commitChoice(2, 1, 1);  // the second offered item: code 0
    EXPECT_EQ(image.mainByte(panelKeyOffset(0, 4)), 0);
}

TEST(KeyAssignment, CopyPasteAndDeleteOfKeyRows) {
    RadioImage image;
    test::makeNew(image, test::record("Q0120", 4, 0x00));  // one head of type 0: keys 0,1,4,...
    const LanguageTexts texts = LanguageTexts::placeholder();
    KeyGridModel grid(image, texts);
    image.mainByte(0x0300 + 0) = 3;   // row 0, key 0: Monitor
    image.mainByte(0x0300 + 1) = 20;  // row 1, key 1: a second-head function, not offered here
    image.mainByte(0x0300 + 4) = 6;   // row 2, key 4: TX Power
    const std::vector<int> copied = grid.codes(0, 2);
    EXPECT_EQ(copied, (std::vector<int>{3, 20, 6}));
    // From row 4 (key 6) with no range: all three rows, the unoffered code left out.
    image.mainByte(0x0300 + 7) = 9;
    grid.paste(4, 0, copied);
    EXPECT_EQ(image.mainByte(0x0300 + 6), 3);
    EXPECT_EQ(image.mainByte(0x0300 + 7), 9);
    EXPECT_EQ(image.mainByte(0x0300 + 8), 6);
    // A range of one row takes one; a paste at the last row stops at the grid's end.
    grid.paste(3, 1, copied);
    EXPECT_EQ(image.mainByte(0x0300 + 5), 3);
    EXPECT_EQ(image.mainByte(0x0300 + 6), 3);
    image.mainByte(0x0300 + 9) = 12;
    grid.paste(6, 0, {3, 6, 6});
    EXPECT_EQ(image.mainByte(0x0300 + 8), 3);
    EXPECT_EQ(image.mainByte(0x0300 + 9), 12);  // key 9 is not on this head: untouched
    grid.clear(0, 1);
    EXPECT_EQ(image.mainByte(0x0300 + 0), 0xFF);
    EXPECT_EQ(image.mainByte(0x0300 + 1), 0xFF);
    EXPECT_EQ(image.mainByte(0x0300 + 4), 6);
}

}  // namespace
}  // namespace zid
