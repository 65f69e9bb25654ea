/*
 * Builds the single page of the scan information feature view: two priority lists, the four
 * reference rows, five time rows, the revert channel list, two lists and four check boxes. Each
 * row reads and writes one byte of the image at its offset through get and at. The priority rows
 * and the revert row share the bytes kPriority1, kPriority2 and kRevert. Choosing a priority can
 * reset the revert byte, and the revert list is rebuilt from both priorities each time it is asked
 * for. Other rows are enabled by testing those priority bytes.
 */
#include "core/features/scan_information.h"

#include <cmath>

#include "core/areas/channel_references.h"
#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"
#include "core/text/text_ids.h"

namespace zid {

using namespace rowbuild;
using namespace layout;

namespace {

// Offsets of the bytes the priority rows, the revert row and the enabled tests all read.
constexpr std::size_t kPriority1 = kCommon + common::kScanPriority1;
constexpr std::size_t kPriority2 = kCommon + common::kScanPriority2;
constexpr std::size_t kRevert = kCommon + common::kRevertChannel;

// A time in tenths of a second, 0.5 to 5.0 s, stepping by `stepTenths` (1 or 5); an empty
// entry stores `emptyTenths`, or is read as a number where that is 0.
struct TimeFields {
    int label = 0;
    int id = 0;
    int spin = 0;
    std::size_t offset = 0;
    int stepTenths = 1;
    int emptyTenths = 0;
    int help = 0;
};
// Builds a number row over 5..50 tenths with its own text, commit and step. Example with
// stepTenths 5: "1.57" becomes 15.7 / 5 = 3.14, floored to 3, times 5 is 15, stored as 1.5 s. With
// stepTenths 1 it becomes 15.
FeatureRow time(const TimeFields& f) {
    const std::size_t offset = f.offset;
    const int stepTenths = f.stepTenths, emptyTenths = f.emptyTenths;
    FeatureRow r = number({.label = f.label,
                           .id = f.id,
                           .spin = f.spin,
                           .offset = offset,
                           .min = 5,
                           .max = 50,
                           .length = 3,
                           .help = f.help});
    r.filter = filter::kDecimal;
    r.text = [offset](const FeatureContext& c) {
        // A byte outside 5..50, such as an unset 0, shows as empty text rather than as a time.
        const int v = get(c, offset);
        return (v >= 5 && v <= 50) ? formatFixed(v * 0.1, 1, 0, localeDecimalPoint())
                                   : std::string();
    };
    r.commit = [offset, stepTenths, emptyTenths](FeatureContext& c, const std::string& t) {
        // An empty entry on a row with a default, such as the dropout delay with 30, stores that
        // default (3.0 s).
        if (t.empty() && emptyTenths > 0) {
            at(c, offset) = static_cast<std::uint8_t>(emptyTenths);
            return CommitOutcome{};
        }
        // Out-of-range entries are pulled to the nearest end first, so "9" stores 50 and "0.1"
        // stores 5.
        const double seconds = std::clamp(parseNumber(t), 0.5, 5.0);
        // Round down to the step; a hair of tolerance keeps 1.5 from becoming 1.4.
        const long tenths =
            static_cast<long>(std::floor(seconds * 10.0 / stepTenths + 1e-9)) * stepTenths;
        // The second clamp keeps the stored byte within 5..50 whatever the rounding gave.
        at(c, offset) = static_cast<std::uint8_t>(std::clamp(tenths, 5L, 50L));
        return CommitOutcome{};
    };
    // A spin of d hands the current byte, the bounds 5..50 and the row's step to rows::wrapStep.
    r.step = [offset, stepTenths](FeatureContext& c, int d) {
        at(c, offset) =
            static_cast<std::uint8_t>(rows::wrapStep(get(c, offset), 5, 50, stepTenths, d));
    };
    return r;
}

// A scan priority; `other` is the other priority's byte (only one can be the second choice).
struct PriorityFields {
    int label = 0;
    int id = 0;
    std::size_t offset = 0;
    std::size_t other = 0;
    int help = 0;
};
// Builds one scan priority list whose options are rebuilt on each call from the other priority's
// byte.
FeatureRow priority(const PriorityFields& f) {
    const std::size_t offset = f.offset, other = f.other;
    FeatureRow r = list({.label = f.label,
                         .id = f.id,
                         .offset = offset,
                         .items = {{262, 0}, {267, 1}, {268, 2}, {269, 3}},
                         .help = f.help});
    r.options = [other](const FeatureContext& c) {
        // The static items are replaced here: value 0 takes the none text, and value 2 is offered
        // only while the other priority does not hold 2.
        std::vector<ListItem> items{{text(c, txt::kNoneText), 0}, {text(c, 267), 1}};
        if (get(c, other) != 2) items.push_back({text(c, 268), 2});
        items.push_back({text(c, 269), 3});
        return items;
    };
    // Stores the choice and then clears revert values that need a priority set to 1. Example: with
    // revert 5 and priority 1 changed to 0, revert becomes 1. With revert 6 and priority 2 changed
    // to 3, revert also becomes 1.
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
    FeatureRow r = list({.label = 441, .id = 1236, .offset = kRevert, .items = {}, .help = 304});
    r.options = [](const FeatureContext& c) {
        const int p1 = get(c, kPriority1), p2 = get(c, kPriority2);
        // When a priority is 2, values 0 and 3 take that priority's texts. Example: p1 = 2 gives
        // 435 for 0 and 273 for 3; with neither at 2 they are 268 and 272.
        const int zeroText = p1 == 2 ? 435 : p2 == 2 ? 436 : 268;
        const int threeText = p1 == 2 ? 273 : p2 == 2 ? 274 : 272;
        std::vector<ListItem> items{
            {text(c, 270), 1}, {text(c, 271), 2}, {text(c, threeText), 3}, {text(c, zeroText), 0}};
        // Values 5 and 4 are offered only when priority 1 is 1 or 3, and 7 and 6 only when
        // priority 2 is. Example: p1 = 1, p2 = 0 gives 1, 2, 3, 0, 5, 4.
        if (p1 == 1 || p1 == 3)
            items.push_back({text(c, 273), 5}), items.push_back({text(c, 435), 4});
        if (p2 == 1 || p2 == 3)
            items.push_back({text(c, 274), 7}), items.push_back({text(c, 436), 6});
        return items;
    };
    // The text looks up the revert byte among the current options. A byte the current priorities
    // do not offer, such as 4 with p1 = 0, shows as empty text.
    r.text = [r](const FeatureContext& c) {
        for (const ListItem& item : r.options(c))
            if (item.data == get(c, kRevert)) return item.text;
        return std::string();
    };
    return r;
}

}  // namespace

// Rows are pushed in listing order, and the settings addresses follow that order.
FeatureViewTable scanInformationTable() {
    FeaturePage page{246, {}};
    auto& p = page.rows;
    p.push_back(priority(
        {.label = 435, .id = 1446, .offset = kPriority1, .other = kPriority2, .help = 300}));
    p.push_back(priority(
        {.label = 436, .id = 1228, .offset = kPriority2, .other = kPriority1, .help = 301}));
    const int ref1 = reference::kPriority1, ref2 = reference::kPriority2;
    p.push_back(referenceRow({.label = 437,
                              .id = 1385,
                              .slot = ref1,
                              .channel = false,
                              .help = 313,
                              .enabled = referenceEnabled(ref1, false)}));
    // A row with label 0 continues the row before it. In the settings listing it becomes that
    // label with " (2)".
    p.push_back(referenceRow({.label = 0,
                              .id = 1386,
                              .slot = ref1,
                              .channel = true,
                              .help = 313,
                              .enabled = referenceEnabled(ref1, true)}));
    p.push_back(referenceRow({.label = 438,
                              .id = 1388,
                              .slot = ref2,
                              .channel = false,
                              .help = 314,
                              .enabled = referenceEnabled(ref2, false)}));
    p.push_back(referenceRow({.label = 0,
                              .id = 1389,
                              .slot = ref2,
                              .channel = true,
                              .help = 314,
                              .enabled = referenceEnabled(ref2, true)}));
    // Each slot's two reference rows list each other, and themselves, as dependents.
    byId(page, 1385).dependents = byId(page, 1386).dependents = {1385, 1386};
    byId(page, 1388).dependents = byId(page, 1389).dependents = {1388, 1389};
    // True when at least one priority is set. It is shared by both look-back times and the quick
    // scan.
    auto eitherPriority = [](const FeatureContext& c) {
        return get(c, kPriority1) != 0 || get(c, kPriority2) != 0;
    };
    // Look-back A moves by 0.1 s and has no empty default. Look-back B moves by 0.5 s and an empty
    // entry stores 20 (2.0 s).
    p.push_back(time({.label = 439,
                      .id = 1240,
                      .spin = 1099,
                      .offset = kCommon + common::kLookBackTimeA,
                      .stepTenths = 1,
                      .emptyTenths = 0,
                      .help = 302}));
    p.push_back(time({.label = 440,
                      .id = 1050,
                      .spin = 1100,
                      .offset = kCommon + common::kLookBackTimeB,
                      .stepTenths = 5,
                      .emptyTenths = 20,
                      .help = 303}));
    // byId finds rows by id, so it is used only after the rows have been pushed.
    byId(page, 1240).enabled = byId(page, 1050).enabled = eitherPriority;
    p.push_back(revertChannel());
    p.push_back(time({.label = 442,
                      .id = 1047,
                      .spin = 1097,
                      .offset = kCommon + common::kDropoutDelay,
                      .stepTenths = 5,
                      .emptyTenths = 30,
                      .help = 305}));
    p.push_back(time({.label = 443,
                      .id = 1048,
                      .spin = 1098,
                      .offset = kCommon + common::kDwellTime,
                      .stepTenths = 5,
                      .emptyTenths = 30,
                      .help = 306}));
    p.push_back(list({.label = 444,
                      .id = 1235,
                      .offset = kCommon + common::kGroupScan,
                      .items = {{275, 0}, {276, 1}},
                      .help = 307}));
    p.push_back(list({.label = 445,
                      .id = 1243,
                      .offset = kCommon + common::kPriorityQuickScan,
                      .items = {{278, 0}, {283, 1}, {284, 2}},
                      .help = 308}));
    byId(page, 1243).enabled = eitherPriority;
    p.push_back(check(
        {.label = 446, .id = 1103, .offset = kCommon + common::kPriority1TempDa, .help = 309}));
    // Each temporary check box is enabled only by its own priority byte.
    byId(page, 1103).enabled = [](const FeatureContext& c) { return get(c, kPriority1) != 0; };
    p.push_back(check(
        {.label = 447, .id = 1104, .offset = kCommon + common::kPriority2TempDa, .help = 310}));
    byId(page, 1104).enabled = [](const FeatureContext& c) { return get(c, kPriority2) != 0; };
    p.push_back(
        check({.label = 448, .id = 1105, .offset = kCommon + common::kOffHookScan, .help = 311}));
    p.push_back(
        check({.label = 449, .id = 1101, .offset = kCommon + common::kRevertDisplay, .help = 312}));
    return FeatureViewTable{command::kScanInformation, 246, 34, {page}};
}

}  // namespace zid
