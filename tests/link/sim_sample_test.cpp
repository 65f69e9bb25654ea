// The simulated radio's sample: groups of named channels with tones, made through the
// channel rules, and read back over the link like any radio's configuration.
#include <gtest/gtest.h>

#include "core/channels/channel_cells.h"
#include "core/channels/group_fields.h"
#include "core/features/configuration.h"
#include "core/text/language.h"
#include "sim/sim_setup.h"

namespace zid {
namespace {

// Each of three model codes is given a record whose band-1 type is that model's default. The
// simulator's sample is then checked: nine channels filling groups 0 to 2 and leaving group 3
// free, with its names and tones as the channel cells show them.
TEST(SimSample, EveryModelGetsChannelsInItsBand) {
    const LanguageTexts& texts = LanguageTexts::builtinEnglish();
    for (const char* code : {"Q0110", "Q0120", "Q0130"}) {
        ModelRecordBytes record = defaultModelRecord();
        // The model code is the record's first five bytes; only those are replaced, so the rest of
        // the default identification stays.
        std::copy(code, code + 5, record.begin());
        RadioImage scratch;
        setModelRecord(scratch, record);
        const auto model = findModel(code);
        ASSERT_TRUE(model);
        // The band type is set in a scratch image and the record is read back from it, so the real
        // image below starts from a record that already carries the model's default band-1 type.
        setBand1Type(scratch, frequencyTypeTable()[defaultTypeIndex(*model)].code);
        record = currentModelRecord(scratch);

        RadioImage image;
        setModelRecord(image, record);
        buildNewConfiguration(image);
        sim::addSampleConfiguration(image);
        ChannelCells cells(image, texts);
        EXPECT_EQ(cells.store().channelsInUse(), 9) << code;
        for (int g = 0; g < 3; ++g) EXPECT_TRUE(cells.store().groupInUse(g)) << code;
        EXPECT_FALSE(cells.store().groupInUse(3));
        EXPECT_EQ(cells.cellText(0, 1, ChannelColumn::Name), "NORTH   ") << code;  // padded to 8
        EXPECT_EQ(cells.cellText(0, 1, ChannelColumn::Decode), "88.5") << code;
        EXPECT_EQ(cells.cellText(1, 0, ChannelColumn::Encode), "D023N") << code;
        EXPECT_FALSE(cells.cellText(0, 0, ChannelColumn::Transmit).empty()) << code;
        // apply returns the text the group fields then report for group 1, so applying a name and
        // reading it back agree.
        EXPECT_EQ(GroupFields(image, texts).apply(1, GroupField::Name, "FIRE"),
                  GroupFields(image, texts).text(1, GroupField::Name));
    }
}

}  // namespace
}  // namespace zid
