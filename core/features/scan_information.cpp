#include "features/scan_information.h"

#include <cmath>

#include "areas/channel_references.h"
#include "features/editor_list.h"
#include "features/row_builders.h"
#include "grid/char_filter.h"
#include "model/numeric_text.h"
#include "text/text_ids.h"

namespace zid {

using namespace rowbuild;
using namespace layout;

namespace {

constexpr std::size_t kPriority1 = kCommon + common::kScanPriority1;
constexpr std::size_t kPriority2 = kCommon + common::kScanPriority2;
constexpr std::size_t kRevert = kCommon + common::kRevertChannel;

// A time in tenths of a second, 0.5 to 5.0 s; `stepTenths` is 1 or 5.
FeatureRow time(int labelText, int id, int spin, std::size_t offset, int stepTenths,
                int emptyTenths, int help) {
    FeatureRow r = number(labelText, id, spin, offset, 5, 50, help, 3);
    r.filter = filter::kDecimal;
    r.text = [offset](const FeatureContext& c) {
        const int v = get(c, offset);
        return (v >= 5 && v <= 50) ? formatFixed(v * 0.1, 1, 0, localeDecimalPoint())
                                   : std::string();
    };
    r.commit = [offset, stepTenths, emptyTenths](FeatureContext& c, const std::string& t) {
        if (t.empty() && emptyTenths > 0) {
            at(c, offset) = static_cast<std::uint8_t>(emptyTenths);
            return CommitOutcome{};
        }
        const double seconds = std::clamp(parseNumber(t), 0.5, 5.0);
        // Round down to the step; a hair of tolerance keeps 1.5 from becoming 1.4.
        const long tenths =
            static_cast<long>(std::floor(seconds * 10.0 / stepTenths + 1e-9)) * stepTenths;
        at(c, offset) = static_cast<std::uint8_t>(std::clamp(tenths, 5L, 50L));
        return CommitOutcome{};
    };
    r.step = [offset, stepTenths](FeatureContext& c, int d) {
        at(c, offset) =
            static_cast<std::uint8_t>(rows::wrapStep(get(c, offset), 5, 50, stepTenths, d));
    };
    return r;
}

FeatureRow priority(int labelText, int id, std::size_t offset, std::size_t other, int help) {
    FeatureRow r = list(labelText, id, offset, {{262, 0}, {267, 1}, {268, 2}, {269, 3}}, help);
    r.options = [other](const FeatureContext& c) {
        std::vector<ListItem> items{{text(c, txt::kNoneText), 0}, {text(c, 267), 1}};
        if (get(c, other) != 2) items.push_back({text(c, 268), 2});
        items.push_back({text(c, 269), 3});
        return items;
    };
    r.choose = [offset](FeatureContext& c, int value) {
        at(c, offset) = static_cast<std::uint8_t>(value);
        const int revert = get(c, kRevert);
        if (get(c, kPriority1) != 1 && (revert == 4 || revert == 5)) at(c, kRevert) = 1;
        if (get(c, kPriority2) != 1 && (revert == 6 || revert == 7)) at(c, kRevert) = 1;
    };
    // The other priority's list, both references and Revert Channel follow a priority.
    r.dependents = {1446, 1228, 1385, 1386, 1388, 1389, 1236};
    r.refreshes = refresh::kChannelInfo;
    return r;
}

// Revert Channel: items renamed and left out by the priority settings.
FeatureRow revertChannel() {
    FeatureRow r = list(441, 1236, kRevert, {}, 304);
    r.options = [](const FeatureContext& c) {
        const int p1 = get(c, kPriority1), p2 = get(c, kPriority2);
        const int zeroText = p1 == 2 ? 435 : p2 == 2 ? 436 : 268;
        const int threeText = p1 == 2 ? 273 : p2 == 2 ? 274 : 272;
        std::vector<ListItem> items{
            {text(c, 270), 1}, {text(c, 271), 2}, {text(c, threeText), 3}, {text(c, zeroText), 0}};
        if (p1 == 1 || p1 == 3)
            items.push_back({text(c, 273), 5}), items.push_back({text(c, 435), 4});
        if (p2 == 1 || p2 == 3)
            items.push_back({text(c, 274), 7}), items.push_back({text(c, 436), 6});
        return items;
    };
    r.text = [r](const FeatureContext& c) {
        for (const ListItem& item : r.options(c))
            if (item.data == get(c, kRevert)) return item.text;
        return std::string();
    };
    return r;
}

}  // namespace

FeatureViewTable scanInformationTable() {
    FeaturePage page{246, {}};
    auto& p = page.rows;
    p.push_back(priority(435, 1446, kPriority1, kPriority2, 300));
    p.push_back(priority(436, 1228, kPriority2, kPriority1, 301));
    const int ref1 = reference::kPriority1, ref2 = reference::kPriority2;
    p.push_back(referenceRow(ref1, false, 437, 1385, 313, referenceEnabled(ref1, false)));
    p.push_back(referenceRow(ref1, true, 0, 1386, 313, referenceEnabled(ref1, true)));
    p.push_back(referenceRow(ref2, false, 438, 1388, 314, referenceEnabled(ref2, false)));
    p.push_back(referenceRow(ref2, true, 0, 1389, 314, referenceEnabled(ref2, true)));
    byId(page, 1385).dependents = byId(page, 1386).dependents = {1385, 1386};
    byId(page, 1388).dependents = byId(page, 1389).dependents = {1388, 1389};
    auto eitherPriority = [](const FeatureContext& c) {
        return get(c, kPriority1) != 0 || get(c, kPriority2) != 0;
    };
    p.push_back(time(439, 1240, 1099, kCommon + common::kLookBackTimeA, 1, 0, 302));
    p.push_back(time(440, 1050, 1100, kCommon + common::kLookBackTimeB, 5, 20, 303));
    byId(page, 1240).enabled = byId(page, 1050).enabled = eitherPriority;
    p.push_back(revertChannel());
    p.push_back(time(442, 1047, 1097, kCommon + common::kDropoutDelay, 5, 30, 305));
    p.push_back(time(443, 1048, 1098, kCommon + common::kDwellTime, 5, 30, 306));
    p.push_back(list(444, 1235, kCommon + common::kGroupScan, {{275, 0}, {276, 1}}, 307));
    p.push_back(
        list(445, 1243, kCommon + common::kPriorityQuickScan, {{278, 0}, {283, 1}, {284, 2}}, 308));
    byId(page, 1243).enabled = eitherPriority;
    p.push_back(check(446, 1103, kCommon + common::kPriority1TempDa, 309));
    byId(page, 1103).enabled = [](const FeatureContext& c) { return get(c, kPriority1) != 0; };
    p.push_back(check(447, 1104, kCommon + common::kPriority2TempDa, 310));
    byId(page, 1104).enabled = [](const FeatureContext& c) { return get(c, kPriority2) != 0; };
    p.push_back(check(448, 1105, kCommon + common::kOffHookScan, 311));
    p.push_back(check(449, 1101, kCommon + common::kRevertDisplay, 312));
    return FeatureViewTable{command::kScanInformation, 246, 34, {page}};
}

}  // namespace zid
