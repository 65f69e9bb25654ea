/*
 * Builds the single Zendral page: fleet, ID, a delay and a side-tone check, each at a fixed offset
 * in the image. Fleet and ID are wrapped so that every commit or step first stores the value and
 * then rebuilds the frame records that carry the identity. The delay is kept as a 16-bit word
 * shifted by 90.
 */
#include "core/features/zendral.h"

#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/features/zendral_records.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"

namespace zid {

using namespace rowbuild;
using namespace layout;

namespace {

constexpr std::size_t kDelayAt = kZendral + zendral::kDelay;
constexpr int kDelayShift = 90;  // the word holds the milliseconds plus 90
constexpr int kLongestDelay = 6000;
constexpr int kDelayStep = 10;
constexpr std::uint16_t kEmptyDelay = 490;  // 400 ms

// The identity travels in the two frame records: any change of it rebuilds them. Fleet and
// ID spin like the delay below them, so they get arrows too.
FeatureRow identity(FeatureRow r) {
    r.kind = RowKind::EditSpin;
    // The row's own commit runs first, so the rebuilt records see the new value.
    r.commit = [commit = r.commit](FeatureContext& c, const std::string& t) {
        const CommitOutcome outcome = commit(c, t);
        regenerateZendralRecords(c.image);
        return outcome;
    };
    r.step = [step = r.step](FeatureContext& c, int d) {
        step(c, d);
        regenerateZendralRecords(c.image);
    };
    return r;
}

FeatureRow delay() {
    FeatureRow r;
    r.labelId = 1177;
    r.valueId = 1178;
    r.spinId = 1000;
    r.labelText = 481;
    r.kind = RowKind::EditSpin;
    r.filter = filter::kDigits;
    // Four digits are enough for the longest delay of 6000.
    r.maxLength = fixedLength(4);
    r.help = 604;
    r.number = [](const FeatureContext& c) { return static_cast<int>(c.image.word(kDelayAt)); };
    r.text = [](const FeatureContext& c) {
        const int v = c.image.word(kDelayAt);
        // 0xFFFF reads as unset and shows empty. Otherwise the word less 90 is shown, so a word of
        // 490 shows 400.
        return v == 0xFFFF ? std::string() : std::to_string(v - kDelayShift);
    };
    r.commit = [](FeatureContext& c, const std::string& t) {
        // Empty text stores the 400 ms default. Otherwise the number is kept to 0–6000 on a 10 ms
        // step and 90 is added, so "250" becomes word 340.
        c.image.setWord(kDelayAt, t.empty() ? kEmptyDelay
                                            : static_cast<std::uint16_t>(
                                                  rows::clampToStep(parseInteger(t), 0,
                                                                    kLongestDelay, kDelayStep) +
                                                  kDelayShift));
        return CommitOutcome{};
    };
    r.step = [](FeatureContext& c, int d) {
        const int v = c.image.word(kDelayAt);
        // An unset word starts the step from -1, below the range.
        const int shown = v == 0xFFFF ? -1 : v - kDelayShift;
        c.image.setWord(kDelayAt,
                        static_cast<std::uint16_t>(
                            rows::wrapStep(shown, 0, kLongestDelay, kDelayStep, d) + kDelayShift));
    };
    return r;
}

}  // namespace

FeatureViewTable zendralTable() {
    FeaturePage page{249, {}};
    page.rows.push_back(identity(
        fleetRow({.label = 479, .id = 1174, .offset = kZendral + zendral::kFleet, .help = 602})));
    page.rows.push_back(identity(
        zendralIdRow({.label = 480, .id = 1175, .offset = kZendral + zendral::kId, .help = 603})));
    page.rows.push_back(delay());
    page.rows.push_back(
        check({.label = 482, .id = 1176, .offset = kZendral + zendral::kSideTone, .help = 605}));
    return FeatureViewTable{command::kZendral, 249, 38, {page}};
}

}  // namespace zid
