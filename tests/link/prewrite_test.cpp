/*
 * Tests the check made before writing an image to the radio. Fresh configurations of every model,
 * frequency type, config byte and option choice must raise nothing. Each single change to a
 * default image must raise exactly the listed finding numbers, in order. A repeater pair, its band
 * rule, the message layout and the refusal of an OST name entry are also tested.
 */
#include <gtest/gtest.h>

#include "core/areas/key_defaults.h"
#include "core/areas/remote_list.h"
#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/link/prewrite_check.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

using namespace layout;
using test::record;

TEST(PreWriteCheck, EveryNewConfigurationPasses) {
    for (const auto& model : modelTable()) {
        for (const auto& type : frequencyTypeTable()) {
            // Only frequency types whose family belongs to this model are combined with it.
            if (modelTable()[static_cast<std::size_t>(type.family)].code != model.code) continue;
            for (std::uint8_t config :
                 std::initializer_list<std::uint8_t>{0x00, 0x04, 0x14, 0x1C, 0x40, 0x54}) {
                for (int choice = 0; choice < 3; ++choice) {
                    RadioImage image;
                    // The second type is given only when config bit 0x40 is set, and it is 4 for
                    // the UHF family and 6 otherwise.
                    const int second = type.family == kUhf ? 4 : 6;
                    setModelRecord(image, record(model.code, type.code, config,
                                                 (config & 0x40) ? second : 0xFF));
                    setOptionChoice(image, 0, choice);
                    buildNewConfiguration(image);
                    // A freshly built configuration allows no remote list entries.
                    EXPECT_EQ(remoteListCapacity(image), 0);
                    // nullopt means preWriteCheck found nothing to report.
                    EXPECT_EQ(preWriteCheck(image, test::texts()), std::nullopt)
                        << model.code << " type " << type.code << " config " << int(config)
                        << " choice " << choice;
                }
            }
        }
    }
}

TEST(PreWriteCheck, FindingsInOrder) {
    // Each case names a change, applies it through a function pointer, and lists the finding
    // numbers expected in that order.
    struct Case {
        const char* what;
        void (*change)(RadioImage&);
        std::vector<int> items;
    };
    const Case cases[] = {
        {"priority 1 on without channel", [](RadioImage& i) { i.mainByte(0x00) = 1; }, {435}},
        {"priority 2 half set", [](RadioImage& i) { i.mainByte(0x52) = 0; }, {436}},
        {"emergency key without channel",
         [](RadioImage& i) { i.mainByte(panelKeyOffset(0, 5)) = 14; },
         {384}},
        {"home input without channel", [](RadioImage& i) { i.mainByte(0x0320) = 7; }, {383}},
        {"Zendral ID format without identity",
         [](RadioImage& i) {
             // Setting this byte while clearing the identity bytes raises two findings at once.
             i.mainByte(0x34) = 1;
             i.mainByte(kZendral + 3) = 0xFF;
             i.setWord(kZendral + 4, 0xFFFF);
         },
         {479, 480}},
        {"emergency call identity",
         [](RadioImage& i) {
             i.mainByte(kEmergency) = 1;
             i.mainByte(0x3A8F) = 0xFF;
             i.setWord(0x3A90, 1);
         },
         {458}},
        {"PTT ID without connect ID", [](RadioImage& i) { i.mainByte(0x36) = 3; }, {431, 432}},
        {"key on a port function without a line",
         [](RadioImage& i) { i.mainByte(panelKeyOffset(0, 6)) = 1; },
         {174}},
        {"port line given",
         [](RadioImage& i) {
             // The same key as the previous case, but once a line is given at 0x0331, finding 174
             // goes away.
             i.mainByte(panelKeyOffset(0, 6)) = 1;
             i.mainByte(0x0331) = 2;
         },
         {}},
        {"remote flags with a gap",
         [](RadioImage& i) { i.mainByte(kModelRecord + 7) |= 0x02; },
         {175}},
        {"remote entry beyond the capacity",
         [](RadioImage& i) {
             // With capacity 0, a remote entry raises 254. Setting bit 0x01 in the model record,
             // as the next case does, allows the entry.
             i.mainByte(kRemoteRepeater) = 1;
             i.mainByte(kRemoteRepeater + 1) = 1;
         },
         {254}},
        {"remote entry with the option",
         [](RadioImage& i) {
             i.mainByte(kModelRecord + 7) |= 0x01;
             i.mainByte(kRemoteRepeater) = 1;
             i.mainByte(kRemoteRepeater + 1) = 1;
         },
         {}},
        {"several at once",
         [](RadioImage& i) {
             // The order comes from the check, not from the order of the changes: 435 is reported
             // before 431.
             i.mainByte(0x00) = 1;
             i.mainByte(0x36) = 1;
         },
         {435, 431}},
    };
    // Each case starts from the default new image with one channel at 150.0, so checks that need a
    // channel have one. The case's change alone decides the findings.
    for (const Case& c : cases) {
        RadioImage image;
        test::makeNew(image, defaultModelRecord());
        ChannelStore store(image);
        store.createChannel(0, 0);
        store.setChannelFrequency(0, 0, false, "150.0");
        c.change(image);
        EXPECT_EQ(preWriteFindings(image), c.items) << c.what;
    }
}

TEST(PreWriteCheck, RepeaterPairAndOstRefusal) {
    RadioImage image;
    // Config 0x40 with second type 6 gives a second band. The channel at 460.0 is marked as on
    // band 2 through bit 0x01 of its record byte 0x0F.
    test::makeNew(image, record("Q0120", 4, 0x40, 6));
    ChannelStore store(image);
    store.createChannel(0, 0);
    store.setChannelFrequency(0, 0, false, "150.0");
    store.createChannel(0, 1);
    store.setChannelFrequency(0, 1, false, "460.0");
    image.channelRecord(ChannelStore(image).findChannel(0, 1))[0x0F] |= 0x01;  // on band 2
    image.mainByte(0x58) = 1;
    image.mainByte(0x59) = 1;
    // Setting only the first pair of entries at 0x58 and 0x59 raises 255.
    EXPECT_EQ(preWriteFindings(image), (std::vector<int>{255}));  // second entry missing
    image.mainByte(0x5A) = 1;
    image.mainByte(0x5B) = 2;
    // Once both entries are set and they are on different bands, the pair passes.
    EXPECT_TRUE(preWriteFindings(image).empty());  // VHF and UHF
    image.mainByte(0x5B) = 1;
    EXPECT_EQ(preWriteFindings(image), (std::vector<int>{255}));  // same band

    // The message is text 173, a blank line, then one quoted item per finding.
    const auto message = preWriteCheck(image, test::texts());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "#173\n\n\"#255\"\n");  // the item is the window's name
    image.mainByte(0x5B) = 2;
    image.mainByte(0x00) = 1;  // priority 1 without its channel
    image.mainByte(0x36) = 1;  // PTT ID without a Connect ID
    // Further findings follow in order, each with its window's text in parentheses.
    EXPECT_EQ(preWriteCheck(image, test::texts())->text,
              "#173\n\n\"#435\"  (#246)\n\"#431\"  (#245)\n");
    image.mainByte(0x00) = 0;
    image.mainByte(0x36) = 0;

    // Every finding names a window, by the caption of an editor window.
    for (int item : {435, 436, 384, 383, 479, 480, 458, 459, 457, 431, 432, 174, 175, 254, 255})
        EXPECT_NE(findingWindowText(item), 0) << item;

    // Filling name record kOstTexts / 16 + 3 with 'A' makes refusedOstEntry report entry 3.
    auto name = image.nameRecord(static_cast<int>(kOstTexts / 16) + 3);
    std::fill(name.begin(), name.end(), 'A');
    EXPECT_EQ(refusedOstEntry(image), 3);
    // The pair is valid again and no other findings remain, so the message is text 176 alone.
    EXPECT_EQ(preWriteCheck(image, test::texts())->text, "#176");
    // Writing this word into the OST table lifts the refusal.
    image.setWord(kOst + 12 + 2, 0x029E);
    EXPECT_FALSE(refusedOstEntry(image));
}

}  // namespace
}  // namespace zid
