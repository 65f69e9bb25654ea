/*
 * Builds the Emergency Information form as one page of rows over the emergency block, along with
 * two bytes of the common block. The Emergency Type byte at kTypeAt gates the rows. Data disables
 * the timing and locator-tone rows, DTMF enables only the DTMF id row, and Zendral enables the
 * fleet and id rows. Mode is written to two places at once. When the emergency reference slot is
 * not in use, the window opens with message 224.
 */
#include "core/features/emergency.h"

#include "core/areas/channel_references.h"
#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/model/model_tables.h"
#include "core/model/numeric_text.h"
#include "core/text/text_ids.h"

namespace zid {

using namespace rowbuild;
using namespace layout;

namespace {

constexpr int kHelp = 39;
constexpr int kNoEmergencyKey = 224;
constexpr std::size_t kTypeAt = kEmergency + emergency::kType;
constexpr std::size_t kModeAt = kEmergency + emergency::kModeType;
// Emergency Type values.
constexpr int kTypeNone = 0xFF, kTypeDtmf = 0, kTypeZendral = 1, kTypeData = 2;

// Reads the stored byte as it is. An image holding a value outside the four type constants enables
// neither the DTMF row nor the Zendral rows.
int emergencyType(const FeatureContext& c) {
    return get(c, kTypeAt);
}

// Active and Interval Time: seconds within min..max; an empty entry stores its default.
struct SecondsFields {
    int label = 0;
    int id = 0;
    int spin = 0;
    std::size_t offset = 0;
    int max = 0;
    int empty = 0;
    int length = 0;
};
// Turns a shared number row into a seconds row whose commit sets the range floor at 1. For
// example, Active Time (max 60) stores 60 for "90" and its default 3 for an empty entry, and
// Interval Time (max 180) stores 10 for an empty one.
FeatureRow seconds(const SecondsFields& f) {
    const std::size_t offset = f.offset;
    const int max = f.max, empty = f.empty;
    FeatureRow r = number({.label = f.label,
                           .id = f.id,
                           .spin = f.spin,
                           .offset = offset,
                           .min = 1,
                           .max = max,
                           .length = f.length,
                           .help = kHelp});
    // The value fits in a byte because max is at most 180 here.
    r.commit = [offset, max, empty](FeatureContext& c, const std::string& t) {
        at(c, offset) = static_cast<std::uint8_t>(
            t.empty() ? empty : rows::clampToStep(parseInteger(t), 1, max, 1));
        return CommitOutcome{};
    };
    // Disabled only for the Data type.
    r.enabled = [](const FeatureContext& c) { return emergencyType(c) != kTypeData; };
    return r;
}

// Duration of a locator tone: 0..250 s, 0 shown and typed as the off text.
struct LocatorToneFields {
    int label = 0;
    int id = 0;
    int spin = 0;
    std::size_t offset = 0;
};
// A number row from 0 to 250 whose commit matches the off text exactly before it parses. For
// example, "300" stores 250, and the off text stores 0.
FeatureRow locatorTone(const LocatorToneFields& f) {
    const std::size_t offset = f.offset;
    FeatureRow r = number({.label = f.label,
                           .id = f.id,
                           .spin = f.spin,
                           .offset = offset,
                           .min = 0,
                           .max = 250,
                           .length = 3,
                           .help = kHelp});
    r.text = [offset](const FeatureContext& c) {
        return get(c, offset) == 0 ? text(c, txt::kOffText) : std::to_string(get(c, offset));
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        at(c, offset) = static_cast<std::uint8_t>(
            t == text(c, txt::kOffText) ? 0 : rows::clampToStep(parseInteger(t), 0, 250, 1));
        return CommitOutcome{};
    };
    // Disabled when the mode byte holds 1 (the second mode item) or when the type is Data.
    r.enabled = [](const FeatureContext& c) {
        return get(c, kModeAt) != 1 && emergencyType(c) != kTypeData;
    };
    return r;
}

}  // namespace

FeatureViewTable emergencyTable() {
    FeaturePage page{252, {}};
    auto& p = page.rows;
    const int slot = reference::kEmergency;
    // Both reference rows share the emergency slot, one for the group and one for the channel.
    // Each one's enabled test comes from referenceEnabled for its own half.
    p.push_back(referenceRow({.label = 450,
                              .id = 1261,
                              .slot = slot,
                              .channel = false,
                              .help = kHelp,
                              .enabled = referenceEnabled(slot, false)}));
    p.push_back(referenceRow({.label = 0,
                              .id = 1044,
                              .slot = slot,
                              .channel = true,
                              .help = kHelp,
                              .enabled = referenceEnabled(slot, true)}));
    // Changing either half can change what the other shows, so both are shown again after either
    // is stored.
    byId(page, 1261).dependents = byId(page, 1044).dependents = {1261, 1044};
    p.push_back(seconds({.label = 451,
                         .id = 1241,
                         .spin = 1090,
                         .offset = kEmergency + emergency::kActiveTime,
                         .max = 60,
                         .empty = 3,
                         .length = 2}));
    p.push_back(seconds({.label = 452,
                         .id = 1257,
                         .spin = 1093,
                         .offset = kEmergency + emergency::kIntervalTime,
                         .max = 180,
                         .empty = 10,
                         .length = 3}));
    p.push_back(locatorTone(
        {.label = 453, .id = 1243, .spin = 1091, .offset = kEmergency + emergency::kLocatorTone1}));
    p.push_back(locatorTone(
        {.label = 454, .id = 1245, .spin = 1092, .offset = kEmergency + emergency::kLocatorTone2}));
    FeatureRow mode = list({.label = 455,
                            .id = 1251,
                            .offset = kModeAt,
                            .items = {{285, 0}, {286, 1}},
                            .help = kHelp});
    // Writes the chosen value to the emergency block and to the common block together, so the two
    // bytes always agree after a choice here.
    mode.choose = [](FeatureContext& c, int data) {
        at(c, kModeAt) = at(c, kCommon + common::kEmergencyModeType) =
            static_cast<std::uint8_t>(data);
    };
    p.push_back(mode);
    FeatureRow type = list({.label = 456,
                            .id = 1253,
                            .offset = kTypeAt,
                            .items = {{txt::kNoneText, kTypeNone},
                                      {247, kTypeDtmf},
                                      {287, kTypeZendral},
                                      {288, kTypeData}},
                            .help = kHelp});
    // Rebuilt from the current image each time: Data is offered only when hasDataOption2 is true.
    // The fixed items passed to list still name all four values.
    type.options = [](const FeatureContext& c) {
        std::vector<ListItem> items{{text(c, txt::kNoneText), kTypeNone},
                                    {text(c, 247), kTypeDtmf},
                                    {text(c, 287), kTypeZendral}};
        if (hasDataOption2(c.image)) items.push_back({text(c, 288), kTypeData});
        return items;
    };
    p.push_back(type);
    FeatureRow dtmf = dtmfId({.label = 457,
                              .id = 1249,
                              .lengthAt = kEmergency + emergency::kDtmfIdLength,
                              .charsAt = kEmergency + emergency::kDtmfId,
                              .fieldSize = emergency::kDtmfIdSize,
                              .help = kHelp});
    // Only the DTMF type enables the DTMF id.
    dtmf.enabled = [](const FeatureContext& c) { return emergencyType(c) == kTypeDtmf; };
    p.push_back(dtmf);
    auto zendralType = [](const FeatureContext& c) { return emergencyType(c) == kTypeZendral; };
    p.push_back(fleetRow(
        {.label = 458, .id = 1050, .offset = kEmergency + emergency::kCallFleet, .help = kHelp}));
    p.push_back(zendralIdRow(
        {.label = 459, .id = 1051, .offset = kEmergency + emergency::kCallId, .help = kHelp}));
    // The Zendral fleet and id rows share one test, so they are enabled and disabled together.
    byId(page, 1050).enabled = byId(page, 1051).enabled = zendralType;
    // Stores 1 or 0, while any nonzero byte already in the image reads as on.
    p.push_back(check({.label = 460,
                       .id = 1331,
                       .offset = kCommon + common::kEmergencyChannelDisplay,
                       .help = kHelp,
                       .on = 1,
                       .off = 0,
                       .isOn = [](int v) { return v != 0; }}));
    FeatureViewTable table{command::kEmergency, 252, kHelp, {page}};
    // Asked once, when the window opens.
    table.openingMessage = [](const FeatureContext& c) {
        return referenceInUse(c.image, reference::kEmergency) ? 0 : kNoEmergencyKey;
    };
    return table;
}

}  // namespace zid
