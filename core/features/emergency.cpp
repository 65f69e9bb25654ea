#include "features/emergency.h"

#include "areas/channel_references.h"
#include "features/editor_list.h"
#include "features/row_builders.h"
#include "model/model_tables.h"
#include "model/numeric_text.h"
#include "text/text_ids.h"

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

int emergencyType(const FeatureContext& c) {
    return get(c, kTypeAt);
}

// Active and Interval Time: seconds within min..max; an empty entry stores its default.
FeatureRow seconds(int labelText, int id, int spin, std::size_t offset, int max, int empty,
                   int length) {
    FeatureRow r = number(labelText, id, spin, offset, 1, max, kHelp, length);
    r.commit = [offset, max, empty](FeatureContext& c, const std::string& t) {
        at(c, offset) = static_cast<std::uint8_t>(
            t.empty() ? empty : rows::clampToStep(parseInteger(t), 1, max, 1));
        return CommitOutcome{};
    };
    r.enabled = [](const FeatureContext& c) { return emergencyType(c) != kTypeData; };
    return r;
}

// Duration of a locator tone: 0..250 s, 0 shown and typed as the off text.
FeatureRow locatorTone(int labelText, int id, int spin, std::size_t offset) {
    FeatureRow r = number(labelText, id, spin, offset, 0, 250, kHelp, 3);
    r.text = [offset](const FeatureContext& c) {
        return get(c, offset) == 0 ? text(c, txt::kOffText) : std::to_string(get(c, offset));
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        at(c, offset) = static_cast<std::uint8_t>(
            t == text(c, txt::kOffText) ? 0 : rows::clampToStep(parseInteger(t), 0, 250, 1));
        return CommitOutcome{};
    };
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
    p.push_back(referenceRow(slot, false, 450, 1261, kHelp, referenceEnabled(slot, false)));
    p.push_back(referenceRow(slot, true, 0, 1044, kHelp, referenceEnabled(slot, true)));
    byId(page, 1261).dependents = byId(page, 1044).dependents = {1261, 1044};
    p.push_back(seconds(451, 1241, 1090, kEmergency + emergency::kActiveTime, 60, 3, 2));
    p.push_back(seconds(452, 1257, 1093, kEmergency + emergency::kIntervalTime, 180, 10, 3));
    p.push_back(locatorTone(453, 1243, 1091, kEmergency + emergency::kLocatorTone1));
    p.push_back(locatorTone(454, 1245, 1092, kEmergency + emergency::kLocatorTone2));
    FeatureRow mode = list(455, 1251, kModeAt, {{285, 0}, {286, 1}}, kHelp);
    mode.choose = [](FeatureContext& c, int data) {
        at(c, kModeAt) = at(c, kCommon + common::kEmergencyModeType) =
            static_cast<std::uint8_t>(data);
    };
    p.push_back(mode);
    FeatureRow type =
        list(456, 1253, kTypeAt,
             {{txt::kNoneText, kTypeNone}, {247, kTypeDtmf}, {287, kTypeZendral}, {288, kTypeData}},
             kHelp);
    type.options = [](const FeatureContext& c) {
        std::vector<ListItem> items{{text(c, txt::kNoneText), kTypeNone},
                                    {text(c, 247), kTypeDtmf},
                                    {text(c, 287), kTypeZendral}};
        if (hasDataOption2(c.image)) items.push_back({text(c, 288), kTypeData});
        return items;
    };
    p.push_back(type);
    FeatureRow dtmf = dtmfId(457, 1249, kEmergency + emergency::kDtmfIdLength,
                             kEmergency + emergency::kDtmfId, emergency::kDtmfIdSize, kHelp);
    dtmf.enabled = [](const FeatureContext& c) { return emergencyType(c) == kTypeDtmf; };
    p.push_back(dtmf);
    auto zendralType = [](const FeatureContext& c) { return emergencyType(c) == kTypeZendral; };
    p.push_back(fleetRow(458, 1050, kEmergency + emergency::kCallFleet, kHelp));
    p.push_back(zendralIdRow(459, 1051, kEmergency + emergency::kCallId, kHelp));
    byId(page, 1050).enabled = byId(page, 1051).enabled = zendralType;
    p.push_back(check(460, 1331, kCommon + common::kEmergencyChannelDisplay, kHelp, 1, 0,
                      [](int v) { return v != 0; }));
    FeatureViewTable table{command::kEmergency, 252, kHelp, {page}};
    table.openingMessage = [](const FeatureContext& c) {
        return referenceInUse(c.image, reference::kEmergency) ? 0 : kNoEmergencyKey;
    };
    return table;
}

}  // namespace zid
