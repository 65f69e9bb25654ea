/*
 * Builds the 2-Tone pages, one per decode code. Each page holds two decoders (format and type),
 * the three tone frequencies, call alert, transpond and auto reset, all at offsets taken from
 * two_tone_codes. The format and tone rows depend on each other. A change to either decoder's
 * format refreshes the other format list, the second type row and all three tone rows. Each tone
 * row's enabled state follows which tones the chosen formats use.
 */
#include "core/features/two_tone.h"

#include <cmath>

#include "core/features/call_alert.h"
#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/features/two_tone_codes.h"
#include "core/grid/char_filter.h"
#include "core/model/image_layout.h"
#include "core/model/numeric_text.h"

namespace zid {

using namespace rowbuild;
using namespace layout;

namespace {

constexpr int kHelp = 36;
// Format codes: 1 A, 2 B, 3 C, 4 A then B, 5 A then C, 6 B then C; 0 none (decoder 2 only).
const std::vector<std::pair<int, int>> kFormats{{297, 4}, {298, 5}, {299, 6},
                                                {300, 1}, {301, 2}, {302, 3}};
constexpr int kFormat1Id = 1071, kFormat2Id = 1072;
constexpr int kToneIds[3] = {1080, 1081, 1083};

int format(const FeatureContext& c, int code, bool second) {
    return get(c, twoToneDecoderAt(code, second ? twotone::kFormat2 : twotone::kFormat1));
}

// A decoder's format list leaves out the code the other decoder holds.
FeatureRow formatRow(int code, bool second) {
    const std::size_t offset =
        twoToneDecoderAt(code, second ? twotone::kFormat2 : twotone::kFormat1);
    auto items = kFormats;
    // Only decoder 2 can be set to none, code 0, which is placed first in its list.
    if (second) items.insert(items.begin(), {262, 0});
    FeatureRow r = list({.label = second ? 490 : 488,
                         .id = second ? kFormat2Id : kFormat1Id,
                         .offset = offset,
                         .items = items,
                         .help = kHelp});
    // For example, with decoder 1 on code 4 (A then B), decoder 2 offers none, 5, 6, 1, 2 and 3.
    // Only the exact code is left out, so code 1 stays available.
    r.options = [items, code, second](const FeatureContext& c) {
        const int other = format(c, code, !second);
        std::vector<ListItem> out;
        for (auto [t, data] : items)
            if (data != other || data == 0) out.push_back({text(c, t), data});
        return out;
    };
    r.dependents = {second ? kFormat1Id : kFormat2Id, 1075, kToneIds[0], kToneIds[1], kToneIds[2]};
    return r;
}

bool toneUsed(const FeatureContext& c, int code, Tone tone) {
    // One row per tone, listing the format codes that use it: A by 1, 4 and 5; B by 2, 4 and 6; C
    // by 3, 5 and 6. A tone is enabled when either decoder's format is one of its codes.
    static constexpr int kUsedBy[3][3] = {{1, 4, 5}, {2, 4, 6}, {3, 5, 6}};
    for (bool second : {false, true})
        for (int f : kUsedBy[static_cast<int>(tone)])
            if (format(c, code, second) == f) return true;
    return false;
}

FeatureRow toneRow(int code, Tone tone) {
    static constexpr int kLabels[3] = {492, 493, 494}, kSpins[3] = {1079, 1082, 1084};
    const int i = static_cast<int>(tone);
    FeatureRow r;
    // The label control's id is taken as the one just below the value's.
    r.labelId = kToneIds[i] - 1;
    r.valueId = kToneIds[i];
    r.spinId = kSpins[i];
    r.labelText = kLabels[i];
    r.kind = RowKind::EditSpin;
    r.filter = filter::kDecimal;
    r.maxLength = fixedLength(6);
    r.help = kHelp;
    // number works in tenths. A tone whose stored bytes are out of range or not decimal counts as
    // 0 and shows empty.
    r.number = [code, tone](const FeatureContext& c) {
        return toneFrequency(c.image, code, tone).value_or(0);
    };
    r.text = [code, tone](const FeatureContext& c) {
        const auto tenths = toneFrequency(c.image, code, tone);
        return tenths ? formatFixed(*tenths / 10.0, 1, 0, localeDecimalPoint()) : std::string();
    };
    r.commit = [code, tone](FeatureContext& c, const std::string& t) {
        // The parsed hertz are held to 288.5–2840.0 before storing. setToneFrequency derives the
        // decoder parameters again only when the frequency bytes actually change.
        const double hertz = std::clamp(parseNumber(t), kToneLowest / 10.0, kToneHighest / 10.0);
        // Round down to the tenth; a hair of tolerance keeps 1000.3 from becoming 1000.2.
        setToneFrequency(c.image, code, tone, static_cast<int>(std::floor(hertz * 10.0 + 1e-6)));
        return CommitOutcome{};
    };
    r.step = [code, tone](FeatureContext& c, int d) {
        const int now = toneFrequency(c.image, code, tone).value_or(0);
        // Each arrow step moves the tone by one tenth of a hertz.
        setToneFrequency(c.image, code, tone, rows::wrapStep(now, kToneLowest, kToneHighest, 1, d));
    };
    r.enabled = [code, tone](const FeatureContext& c) { return toneUsed(c, code, tone); };
    return r;
}

FeaturePage codePage(int code) {
    FeaturePage page{483 + code, {}};
    auto& p = page.rows;
    const std::vector<std::pair<int, int>> types{{303, 0}, {345, 1}};
    p.push_back(groupBox({.label = 486, .id = 1073, .help = kHelp}));
    p.push_back(formatRow(code, false));
    p.push_back(list({.label = 489,
                      .id = 1070,
                      .offset = twoToneDecoderAt(code, twotone::kType1),
                      .items = types,
                      .help = kHelp}));
    p.push_back(groupBox({.label = 487, .id = 1074, .help = kHelp}));
    p.push_back(formatRow(code, true));
    FeatureRow type2 = list({.label = 491,
                             .id = 1075,
                             .offset = twoToneDecoderAt(code, twotone::kType2),
                             .items = types,
                             .help = kHelp});
    // Decoder 2's type only takes effect when its format is not none.
    type2.enabled = [code](const FeatureContext& c) { return format(c, code, true) != 0; };
    p.push_back(type2);
    for (Tone tone : {Tone::A, Tone::B, Tone::C}) p.push_back(toneRow(code, tone));
    const std::size_t mode = twoToneDecoderAt(code, twotone::kAlertMode);
    const std::size_t alert = twoToneAlertByteAt(code);
    p.push_back(callAlertRow({.id = 1050, .modeAt = mode, .alertAt = alert, .help = kHelp}));
    p.push_back(transpondRow({.id = 1497, .modeAt = mode, .alertAt = alert, .help = kHelp}));
    // Call alert and transpond share the mode and alert bytes, so each refreshes the other. byId
    // needs both rows to be pushed already.
    byId(page, 1050).dependents = {1497};
    byId(page, 1497).dependents = {1050};
    p.push_back(check({.label = 513,
                       .id = 1498,
                       .offset = twoToneDecoderAt(code, twotone::kAutoReset),
                       .help = kHelp}));
    // Set because all three code pages build identical rows.
    page.addressByPage = true;
    return page;
}

}  // namespace

FeatureViewTable twoToneTable() {
    return FeatureViewTable{command::kTwoTone, 248, kHelp, {codePage(0), codePage(1), codePage(2)}};
}

}  // namespace zid
