#include "features/dtmf.h"

#include "features/auto_dial_grid.h"
#include "features/call_alert.h"
#include "features/dtmf_codes.h"
#include "features/editor_list.h"
#include "features/row_builders.h"
#include "grid/char_filter.h"
#include "model/image_layout.h"
#include "model/numeric_text.h"
#include "model/text_field.h"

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
    FeatureRow r = number(497, 1116, 1117, kSpeed, 0, 3, kHelp, 2);
    r.text = [](const FeatureContext& c) {
        const auto rate = dtmfDigitsPerSecond(get(c, kSpeed));
        return rate ? std::to_string(*rate) : std::string();
    };
    r.commit = [](FeatureContext& c, const std::string& t) {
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
    FeatureRow r = number(498, 1054, 1123, offset, 10, 100, kHelp, 4);
    r.text = [offset](const FeatureContext& c) { return std::to_string(get(c, offset) * 10); };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        at(c, offset) =
            static_cast<std::uint8_t>(rows::clampToStep(parseInteger(t), 100, 1000, 50) / 10);
        return CommitOutcome{};
    };
    r.step = [offset](FeatureContext& c, int d) {
        at(c, offset) = static_cast<std::uint8_t>(rows::wrapStep(get(c, offset), 10, 100, 5, d));
    };
    return r;
}

// First Digit Time and * and # Digit Time: 0, 100, 500 or 1000 ms, kept with the speed's offset.
FeatureRow timeRow(int labelText, int id, int spin, std::size_t field) {
    const std::size_t offset = kCommon + field;
    FeatureRow r = number(labelText, id, spin, offset, 0, 255, kHelp, 4);
    r.text = [offset](const FeatureContext& c) {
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
FeatureRow flag(int labelText, int id, std::size_t field) {
    return check(labelText, id, kCommon + field, kHelp, 1, 0, [](int v) { return v != 0; });
}

FeatureRow codeRow(int labelText, int id, std::size_t field) {
    FeatureRow r;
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
        return dtmfCodeText(c.image.mainSpan(offset, common::kDtmfCodeLength));
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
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
    p.push_back(timeRow(499, 1052, 1119, common::kDtmfFirstDigitTime));
    p.push_back(timeRow(500, 1053, 1121, common::kDtmfStarHashTime));
    byId(page, 1116).dependents = {1052, 1053};
    p.push_back(flag(501, 1094, common::kDtmfSideTone));
    FeatureRow manual = flag(502, 1331, common::kManualDial);
    manual.choose = [](FeatureContext& c, int on) {
        at(c, kCommon + common::kManualDial) = static_cast<std::uint8_t>(on ? 1 : 0);
        if (!on) at(c, kCommon + common::kKeypadAutoPtt) = 0;
    };
    manual.dependents = {1403};
    p.push_back(manual);
    p.push_back(flag(503, 1332, common::kDtmfHoldTime));
    FeatureRow autoPtt = flag(504, 1403, common::kKeypadAutoPtt);
    autoPtt.enabled = [](const FeatureContext& c) {
        return !directOst(c) && get(c, kCommon + common::kManualDial) != 0;
    };
    p.push_back(autoPtt);
    FeatureRow autoDial = flag(505, 1404, common::kAutoDial);
    autoDial.enabled = [](const FeatureContext& c) { return !directOst(c); };
    autoDial.choose = [](FeatureContext& c, int on) {
        at(c, kCommon + common::kAutoDial) = static_cast<std::uint8_t>(on ? 1 : 0);
        if (!on) at(c, kCommon + common::kAutoDialProgramming) = 0;
    };
    autoDial.dependents = {1405};
    p.push_back(autoDial);
    FeatureRow programming = flag(506, 1405, common::kAutoDialProgramming);
    programming.enabled = [](const FeatureContext& c) {
        return get(c, kCommon + common::kAutoDial) != 0;
    };
    p.push_back(programming);
    // Keypad Auto PTT and Auto Dial are stored only while enabled.
    for (int id : {1403, 1404}) {
        FeatureRow& r = byId(page, id);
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
    p.push_back(callAlertRow(1005, mode, alert, kHelp));
    p.push_back(codeRow(509, 1100, common::kDtmfPrimaryCode));
    p.push_back(codeRow(510, 1102, common::kDtmfSecondaryCode));
    p.push_back(codeRow(511, 1104, common::kDtmfDeadBeatDisable));
    p.push_back(transpondRow(1002, mode, alert, kHelp));
    byId(page, 1005).dependents = {1002};
    byId(page, 1002).dependents = {1005};
    p.push_back(flag(513, 1003, common::kDtmfAutoReset));
    return page;
}

FeaturePage autoDialPage() {
    FeaturePage page{514, {}};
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
