/*
 * Builds the DTMF feature view, which has three pages: encoder timing, decoder codes and alerts,
 * and the auto-dial list. Each row is a FeatureRow whose text, commit, step and choose callbacks
 * read and write the image's common block. Speed and the two digit times go through the dtmf_codes
 * helpers, because the stored time bytes include a speed-dependent offset. The dependents lists
 * name rows that must be refreshed after a row changes, and enabled and present decide which rows
 * and pages are available.
 */
#include "core/features/dtmf.h"

#include "core/features/auto_dial_grid.h"
#include "core/features/call_alert.h"
#include "core/features/dtmf_codes.h"
#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/grid/char_filter.h"
#include "core/model/image_layout.h"
#include "core/model/numeric_text.h"
#include "core/model/text_field.h"

namespace zid {

using namespace rowbuild;
using namespace layout;

namespace {

constexpr int kHelp = 37;
constexpr int kAutoDialHelp = 540;
constexpr std::size_t kSpeed = kCommon + common::kDtmfSpeed;

bool directOst(const FeatureContext& c) {
    return get(c, kCommon + common::kDirectOst) != 0;
}

FeatureRow speedRow() {
    FeatureRow r = number({.label = 497,
                           .id = 1116,
                           .spin = 1117,
                           .offset = kSpeed,
                           .min = 0,
                           .max = 3,
                           .length = 2,
                           .help = kHelp});
    // Shows the digits-per-second rate, not the stored index 0–3. An out-of-range byte shows an
    // empty field.
    r.text = [](const FeatureContext& c) {
        const auto rate = dtmfDigitsPerSecond(get(c, kSpeed));
        return rate ? std::to_string(*rate) : std::string();
    };
    r.commit = [](FeatureContext& c, const std::string& t) {
        // An entered rate maps to the highest rate not above it; for example, 12 gives index 2 (10
        // per second). setDtmfSpeed also moves the two time bytes so that they keep their
        // milliseconds.
        setDtmfSpeed(c.image, dtmfSpeedIndexFor(parseInteger(t)));
        return CommitOutcome{};
    };
    r.step = [](FeatureContext& c, int d) {
        setDtmfSpeed(c.image, rows::wrapStep(get(c, kSpeed), 0, 3, 1, d));
    };
    return r;
}

FeatureRow delayRow() {
    const std::size_t offset = kCommon + common::kDtmfFirstDigitDelay;
    FeatureRow r = number({.label = 498,
                           .id = 1054,
                           .spin = 1123,
                           .offset = offset,
                           .min = 10,
                           .max = 100,
                           .length = 4,
                           .help = kHelp});
    // The byte holds tens of milliseconds, so a stored 25 shows as 250.
    r.text = [offset](const FeatureContext& c) { return std::to_string(get(c, offset) * 10); };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        at(c, offset) =
            static_cast<std::uint8_t>(rows::clampToStep(parseInteger(t), 100, 1000, 50) / 10);
        return CommitOutcome{};
    };
    r.step = [offset](FeatureContext& c, int d) {
        // A step of 5 in the stored byte is 50 ms, and going past either end wraps around.
        at(c, offset) = static_cast<std::uint8_t>(rows::wrapStep(get(c, offset), 10, 100, 5, d));
    };
    return r;
}

// A row on a byte of the common settings: `field` is its place there.
struct CommonRowFields {
    int label = 0;
    int id = 0;
    int spin = 0;
    std::size_t field = 0;
};

// First Digit Time and * and # Digit Time: 0, 100, 500 or 1000 ms, kept with the speed's offset.
FeatureRow timeRow(const CommonRowFields& f) {
    const std::size_t offset = kCommon + f.field;
    // The 0–255 bounds only limit the raw byte; the four allowed times are enforced by the
    // dtmf_codes helpers used below.
    FeatureRow r = number({.label = f.label,
                           .id = f.id,
                           .spin = f.spin,
                           .offset = offset,
                           .min = 0,
                           .max = 255,
                           .length = 4,
                           .help = kHelp});
    r.text = [offset](const FeatureContext& c) {
        // A byte that, after the speed offset is removed, is not one of the four times shows as
        // empty.
        const auto ms = dtmfTimeMilliseconds(c.image, offset);
        return ms ? std::to_string(*ms) : std::string();
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        setDtmfTime(c.image, offset, parseInteger(t));
        return CommitOutcome{};
    };
    r.step = [offset](FeatureContext& c, int d) { stepDtmfTime(c.image, offset, d); };
    return r;
}

// A check box that is on when its byte is not 0 and stores 1 or 0.
FeatureRow flag(const CommonRowFields& f) {
    return check({.label = f.label,
                  .id = f.id,
                  .offset = kCommon + f.field,
                  .help = kHelp,
                  .on = 1,
                  .off = 0,
                  .isOn = [](int v) { return v != 0; }});
}

FeatureRow codeRow(const CommonRowFields& f) {
    const int labelText = f.label, id = f.id;
    const std::size_t field = f.field;
    FeatureRow r;
    // The label control is numbered one below the value control.
    r.labelId = id - 1;
    r.valueId = id;
    r.labelText = labelText;
    r.kind = RowKind::Edit;
    r.filter = filter::kDtmf;
    r.maxLength = fixedLength(static_cast<int>(common::kDtmfCodeLength));
    r.fixedPitch = true;  // digit strings read like the DTMF IDs beside them
    r.help = kHelp;
    const std::size_t offset = kCommon + field;
    r.text = [offset](const FeatureContext& c) {
        // The displayed code ends at the first space, 0xFF or non-printable byte, so the trailing
        // spaces of the defaults do not show.
        return dtmfCodeText(c.image.mainSpan(offset, common::kDtmfCodeLength));
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        // writeTextField writes into a fixed-length span of kDtmfCodeLength bytes.
        writeTextField(c.image.mainSpan(offset, common::kDtmfCodeLength), t);
        return CommitOutcome{};
    };
    return r;
}

FeaturePage encoderPage() {
    FeaturePage page{495, {}};
    auto& p = page.rows;
    p.push_back(speedRow());
    p.push_back(delayRow());
    p.push_back(
        timeRow({.label = 499, .id = 1052, .spin = 1119, .field = common::kDtmfFirstDigitTime}));
    p.push_back(
        timeRow({.label = 500, .id = 1053, .spin = 1121, .field = common::kDtmfStarHashTime}));
    // Changing the speed rewrites both time bytes, so those rows are refreshed with it.
    byId(page, 1116).dependents = {1052, 1053};
    p.push_back(flag({.label = 501, .id = 1094, .field = common::kDtmfSideTone}));
    FeatureRow manual = flag({.label = 502, .id = 1331, .field = common::kManualDial});
    // Turning Manual Dial off also clears Keypad Auto PTT, because that row is only enabled while
    // Manual Dial is on.
    manual.choose = [](FeatureContext& c, int on) {
        at(c, kCommon + common::kManualDial) = static_cast<std::uint8_t>(on ? 1 : 0);
        if (!on) at(c, kCommon + common::kKeypadAutoPtt) = 0;
    };
    manual.dependents = {1403};
    p.push_back(manual);
    p.push_back(flag({.label = 503, .id = 1332, .field = common::kDtmfHoldTime}));
    FeatureRow autoPtt = flag({.label = 504, .id = 1403, .field = common::kKeypadAutoPtt});
    // Keypad Auto PTT is disabled by Direct OST and also needs Manual Dial on.
    autoPtt.enabled = [](const FeatureContext& c) {
        return !directOst(c) && get(c, kCommon + common::kManualDial) != 0;
    };
    p.push_back(autoPtt);
    FeatureRow autoDial = flag({.label = 505, .id = 1404, .field = common::kAutoDial});
    autoDial.enabled = [](const FeatureContext& c) { return !directOst(c); };
    // Turning Auto Dial off also clears Auto Dial Programming, which depends on it.
    autoDial.choose = [](FeatureContext& c, int on) {
        at(c, kCommon + common::kAutoDial) = static_cast<std::uint8_t>(on ? 1 : 0);
        if (!on) at(c, kCommon + common::kAutoDialProgramming) = 0;
    };
    autoDial.dependents = {1405};
    p.push_back(autoDial);
    FeatureRow programming =
        flag({.label = 506, .id = 1405, .field = common::kAutoDialProgramming});
    programming.enabled = [](const FeatureContext& c) {
        return get(c, kCommon + common::kAutoDial) != 0;
    };
    p.push_back(programming);
    // Keypad Auto PTT and Auto Dial are stored only while enabled.
    for (int id : {1403, 1404}) {
        FeatureRow& r = byId(page, id);
        // The earlier choose and enabled callbacks are captured by value, so the wrapper calls the
        // original handler and cannot call itself.
        r.choose = [choose = r.choose, enabled = r.enabled](FeatureContext& c, int on) {
            if (enabled(c)) choose(c, on);
        };
    }
    return page;
}

FeaturePage decoderPage() {
    FeaturePage page{496, {}};
    auto& p = page.rows;
    const std::size_t mode = kCommon + common::kDtmfAlertMode;
    const std::size_t alert = kCommon + common::kDtmfAlertByte;
    // Call Alert and Transpond share the same mode and alert bytes, so each lists the other as a
    // dependent and both refresh after either changes.
    p.push_back(callAlertRow({.id = 1005, .modeAt = mode, .alertAt = alert, .help = kHelp}));
    p.push_back(codeRow({.label = 509, .id = 1100, .field = common::kDtmfPrimaryCode}));
    p.push_back(codeRow({.label = 510, .id = 1102, .field = common::kDtmfSecondaryCode}));
    p.push_back(codeRow({.label = 511, .id = 1104, .field = common::kDtmfDeadBeatDisable}));
    p.push_back(transpondRow({.id = 1002, .modeAt = mode, .alertAt = alert, .help = kHelp}));
    byId(page, 1005).dependents = {1002};
    byId(page, 1002).dependents = {1005};
    p.push_back(flag({.label = 513, .id = 1003, .field = common::kDtmfAutoReset}));
    return page;
}

FeaturePage autoDialPage() {
    FeaturePage page{514, {}};
    // The grid is created when the page needs it and edits the image directly.
    page.grid = FeatureGrid{
        [](FeatureContext& c) { return std::make_unique<AutoDialGrid>(c.image); }, kAutoDialHelp};
    // The list is there only when Auto Dial was on as the window opened.
    page.present = [](const FeatureContext& c) { return get(c, kCommon + common::kAutoDial) != 0; };
    return page;
}

}  // namespace

FeatureViewTable dtmfTable() {
    return FeatureViewTable{
        command::kDtmf, 247, kHelp, {encoderPage(), decoderPage(), autoDialPage()}};
}

}  // namespace zid
