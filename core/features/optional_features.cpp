#include "features/optional_features.h"

#include <algorithm>
#include <cstring>

#include "areas/channel_references.h"
#include "areas/key_defaults.h"
#include "channels/channel_store.h"
#include "features/editor_list.h"
#include "features/row_builders.h"
#include "grid/char_filter.h"
#include "model/numeric_text.h"
#include "model/records.h"
#include "model/text_field.h"
#include "text/language.h"
#include "text/text_ids.h"

namespace zid {

using namespace layout;

namespace {

using namespace rowbuild;

constexpr int kHelpView = 32;

// Channel and Group Text Size: 0 shows text 262; the pair adds up to the maximum.
FeatureRow textSize(int labelText, int id, int spin, std::size_t offset, std::size_t other,
                    int help, bool channel) {
    FeatureRow r = number(labelText, id, spin, offset, 0, 8, help, 1);
    r.maxLength = [](const FeatureContext& c) { return head14(c.image) ? 2 : 1; };
    r.text = [offset](const FeatureContext& c) {
        return get(c, offset) == 0 ? text(c, txt::kNoneText) : std::to_string(get(c, offset));
    };
    auto store = [offset, other](FeatureContext& c, int value) {
        const int max = textSizeMaximum(c.image);
        at(c, offset) = static_cast<std::uint8_t>(value);
        at(c, other) = static_cast<std::uint8_t>(max - value);
    };
    r.commit = [store, channel](FeatureContext& c, const std::string& t) {
        const int max = textSizeMaximum(c.image);
        if (t == text(c, txt::kNoneText))
            store(c, 0);
        else if (t.empty())
            store(c, channel ? max : 0);
        else
            store(c, rows::clampToStep(parseInteger(t), 0, max, 1));
        return CommitOutcome{};
    };
    r.step = [offset, store](FeatureContext& c, int d) {
        store(c, rows::wrapStep(get(c, offset), 0, textSizeMaximum(c.image), 1, d));
    };
    r.refreshes = refresh::kChannelViews;
    return r;
}

// Power On, Control, Warning and Alert Tone: 0..31 or Off (0xFF, text 263).
FeatureRow toneLevel(int labelText, int id, int spin, std::size_t offset, int help) {
    FeatureRow r = number(labelText, id, spin, offset, 0, 31, help, 2);
    r.filter = filter::kDigitsOrCO;  // "C" or "O" starts the off text
    r.text = [offset](const FeatureContext& c) {
        return get(c, offset) == 0xFF ? text(c, 263) : std::to_string(get(c, offset));
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        const std::string off = text(c, 263);
        if (t.empty() || t == off || (!off.empty() && t[0] == off[0]))
            at(c, offset) = 0xFF;
        else
            at(c, offset) = static_cast<std::uint8_t>(rows::clampToStep(parseInteger(t), 0, 31, 1));
        return CommitOutcome{};
    };
    r.step = [offset](FeatureContext& c, int d) {
        at(c, offset) =
            static_cast<std::uint8_t>(rows::wrapStepThroughOff(get(c, offset), 0, 31, 1, d));
    };
    return r;
}

FeatureRow powerOnText() {
    FeatureRow r;
    r.labelId = 1192;
    r.valueId = 1193;
    r.labelText = 402;
    r.kind = RowKind::Edit;
    r.filter = filter::kName;
    r.maxLength = [](const FeatureContext& c) { return head14(c.image) ? 14 : 8; };
    r.help = 104;
    r.fixedPitch = true;
    r.text = [](const FeatureContext& c) {
        return readTextField(c.image.mainSpan(kFeature, 14), head14(c.image) ? 14 : 8);
    };
    r.commit = [](FeatureContext& c, const std::string& t) {
        writeTextField(c.image.mainSpan(kFeature, 14), t);
        return CommitOutcome{};
    };
    return r;
}

int idFormat(const FeatureContext& c) {
    return get(c, 0x34);
}

}  // namespace

bool head14(const RadioImage& image) {
    const std::uint8_t config = image.mainByte(kModelRecord + model::kConfig);
    return (config & model::kHead1Type1) ||
           ((config & model::kSecondHead) && (config & model::kHead2Type1));
}

int textSizeMaximum(const RadioImage& image) {
    return head14(image) ? 14 : 8;
}

bool noiseBlankerModel(const RadioImage& image) {
    return hasLowBand(image);
}

void propagateNoiseBlanker(RadioImage& image) {
    applyNoiseBlankerToLowBandChannels(image, kChannelRecordCount);
}

void applyIdFormatToChannels(RadioImage& image) {
    if (CommonSettingsView(image).idFormat() != 2) return;
    const bool option1 = (image.mainByte(kModelRecord + model::kOption1) & 0x02) != 0;
    const bool option2 = (image.mainByte(kModelRecord + model::kOption2) & 0x02) != 0;
    for (int id = 0; id < kChannelRecordCount; ++id) {
        if (!image.channelRecordInUse(id)) continue;
        ChannelRecord record(image, id);
        if (!(record.band2() ? option2 : option1)) record.setPttId(false);
    }
}

FeatureViewTable optionalFeaturesTable() {
    FeaturePage page0{396, {}};
    auto& p0 = page0.rows;
    p0.push_back(textSize(398, 1182, 1209, kCommon + common::kChannelNameLength,
                          kCommon + common::kGroupNameLength, 100, true));
    p0.push_back(textSize(399, 1185, 1210, kCommon + common::kGroupNameLength,
                          kCommon + common::kChannelNameLength, 101, false));
    // The text sizes add up to the maximum: each shows the other again.
    byId(page0, 1182).dependents = {1185};
    byId(page0, 1185).dependents = {1182};
    p0.push_back(number(400, 1187, 1211, kCommon + common::kMinimumVolume, 0, 31, 102, 2));
    FeatureRow squelch = number(401, 1329, 1089, kCommon + common::kSquelchLevel, 0, 15, 103, 2);
    squelch.commit = [](FeatureContext& c, const std::string& t) {
        at(c, kCommon + common::kSquelchLevel) =
            static_cast<std::uint8_t>(t.empty() ? 1 : rows::clampToStep(parseInteger(t), 0, 15, 1));
        return CommitOutcome{};
    };
    p0.push_back(squelch);
    p0.push_back(powerOnText());
    p0.push_back(list(403, 1014, kCommon + common::kRollOver, {{292, 0}, {293, 1}}, 106));
    p0.push_back(
        list(404, 1016, kCommon + common::kSmallDigitDisplay, {{278, 0}, {345, 1}, {344, 2}}, 107));
    FeatureRow timedOff = number(405, 1332, 1091, kCommon + common::kTimedPowerOff, 0, 8, 108, 1);
    timedOff.text = [](const FeatureContext& c) {
        return get(c, kCommon + common::kTimedPowerOff) == 0
                   ? text(c, txt::kOffText)
                   : std::to_string(get(c, kCommon + common::kTimedPowerOff));
    };
    timedOff.commit = [](FeatureContext& c, const std::string& t) {
        at(c, kCommon + common::kTimedPowerOff) = static_cast<std::uint8_t>(
            t == text(c, txt::kOffText) ? 0 : rows::clampToStep(parseInteger(t), 0, 8, 1));
        return CommitOutcome{};
    };
    p0.push_back(timedOff);
    FeatureRow monitor =
        list(406, 1018, kCommon + common::kTxAudioMonitor, {{282, 0}, {305, 1}, {306, 2}}, 109);
    monitor.enabled = [](const FeatureContext& c) { return hasSecondHead(c.image); };
    p0.push_back(monitor);
    p0.push_back(referenceRow(2, false, 407, 1387, 119, referenceEnabled(reference::kHome, false)));
    p0.push_back(referenceRow(2, true, 0, 1388, 119, referenceEnabled(reference::kHome, true)));
    byId(page0, 1387).dependents = byId(page0, 1388).dependents = {1387, 1388};
    FeatureRow blanker =
        check(408, 1333, kCommon + common::kNoiseBlanker, 120, 0, 1, [](int v) { return v == 0; });
    blanker.enabled = [](const FeatureContext& c) { return noiseBlankerModel(c.image); };
    blanker.choose = [](FeatureContext& c, int on) {
        if (!noiseBlankerModel(c.image)) return;  // the click is ignored altogether
        at(c, kCommon + common::kNoiseBlanker) = on ? 0 : 1;
        propagateNoiseBlanker(c.image);
    };
    blanker.refreshes = refresh::kChannelViews;
    p0.push_back(blanker);
    p0.push_back(check(409, 1331, kCommon + common::kBusyLockOverride, 110));
    p0.push_back(check(410, 1102, kCommon + common::kOffHookDecode, 111));
    p0.push_back(check(411, 1103, kCommon + common::kHornAlertBackup, 112, 0, 0xFF,
                       [](int v) { return v != 0xFF; }));
    p0.push_back(check(412, 1095, kCommon + common::kOffHookHornAlert, 113));
    p0.push_back(check(413, 1097, kCommon + common::kChannelTracking, 114));
    p0.push_back(check(414, 1096, kCommon + common::kClearToTranspond, 115));
    p0.push_back(check(415, 1094, kCommon + common::kExtPttMicMute, 116));
    FeatureRow qt = check(416, 1099, kCommon + common::kExtPttQt, 117);
    qt.dependents = {1100};
    p0.push_back(qt);
    FeatureRow ste = check(417, 1100, kCommon + common::kExtPttSte, 118);
    ste.enabled = [](const FeatureContext& c) { return get(c, kCommon + common::kExtPttQt) == 1; };
    p0.push_back(ste);
    p0.push_back(groupBox(418, 1023, 105));
    FeatureRow logic =
        list(419, 1012, kCommon + common::kLogicSignal, {{263, 0xFF}, {295, 0}}, 105);
    logic.text = [](const FeatureContext& c) {
        return text(c, get(c, kCommon + common::kLogicSignal) == 0 ? 295 : 263);
    };
    logic.dependents = {1330};
    p0.push_back(logic);
    FeatureRow seconds = number(420, 1330, 1090, kCommon + common::kLogicSignal, 1, 30, 105, 2);
    seconds.text = [](const FeatureContext& c) {
        const int v = get(c, kCommon + common::kLogicSignal);
        return v == 0xFF ? text(c, 296) : std::to_string(v);
    };
    seconds.commit = [](FeatureContext& c, const std::string& t) {
        const long n = parseInteger(t);
        at(c, kCommon + common::kLogicSignal) =
            (t.empty() || t == text(c, 296) || n == 0)
                ? 0xFF
                : static_cast<std::uint8_t>(rows::clampToStep(n, 1, 30, 1));
        return CommitOutcome{};
    };
    seconds.step = [](FeatureContext& c, int d) {
        at(c, kCommon + common::kLogicSignal) = static_cast<std::uint8_t>(
            rows::wrapStepThroughOff(get(c, kCommon + common::kLogicSignal), 1, 30, 1, d));
    };
    seconds.enabled = [](const FeatureContext& c) {
        return get(c, kCommon + common::kLogicSignal) != 0;
    };
    seconds.dependents = {1012};
    p0.push_back(seconds);
    FeatureRow line;
    line.labelId = 1223;
    line.help = kHelpView;
    p0.push_back(line);

    FeaturePage page1{397, {}};
    auto& p1 = page1.rows;
    p1.push_back(groupBox(421, 1208, kHelpView));
    p1.push_back(toneLevel(422, 1058, 1241, kCommon + common::kPowerOnTone, 121));
    p1.push_back(toneLevel(423, 1066, 1261, kCommon + common::kControlTone, 122));
    p1.push_back(toneLevel(424, 1067, 1262, kCommon + common::kWarningTone, 123));
    p1.push_back(toneLevel(425, 1068, 1263, kCommon + common::kAlertTone, 124));
    p1.push_back(groupBox(426, 1222, kHelpView));
    p1.push_back(check(427, 1177, kCommon + common::kPanelTest, 131));
    p1.push_back(check(428, 1180, kCommon + common::kClone, 132));
    p1.push_back(check(429, 1179, kCommon + common::kMainProgramming, 133));
    p1.push_back(groupBox(353, 1217, kHelpView));
    FeatureRow format =
        list(430, 1172, kCommon + common::kIdFormat, {{247, 0}, {287, 1}, {288, 2}}, 141);
    format.options = [](const FeatureContext& c) {
        std::vector<ListItem> out{{text(c, 247), 0}, {text(c, 287), 1}};
        if (hasDataOption2(c.image)) out.push_back({text(c, 288), 2});
        return out;
    };
    format.leave = [](FeatureContext& c) { applyIdFormatToChannels(c.image); };
    format.dependents = {1173, 1174, 1175, 1194, 1176};
    format.refreshes = refresh::kChannelViews;
    p1.push_back(format);
    FeatureRow ptt = list(353, 1173, kCommon + common::kPttIdMode,
                          {{278, 0}, {289, 1}, {290, 2}, {291, 3}}, 142);
    ptt.enabled = [](const FeatureContext& c) { return idFormat(c) != 2; };
    ptt.dependents = {1174, 1175};
    p1.push_back(ptt);
    auto idEnabled = [](bool connect) {
        return [connect](const FeatureContext& c) {
            if (idFormat(c) == 1 || idFormat(c) == 2) return false;
            if (get(c, kCommon + common::kDialId) != 0) return true;  // Dial ID
            const int mode = get(c, kCommon + common::kPttIdMode);
            if (mode == 0) return false;
            return connect ? mode != 2 : mode != 1;
        };
    };
    FeatureRow connectId = dtmfId(431, 1174, kKeyPort + keyport::kConnectIdLength,
                                  kKeyPort + keyport::kConnectId, 32, 143);
    connectId.enabled = idEnabled(true);
    p1.push_back(connectId);
    FeatureRow disconnectId = dtmfId(432, 1175, kKeyPort + keyport::kDisconnectIdLength,
                                     kKeyPort + keyport::kDisconnectId, 32, 144);
    disconnectId.enabled = idEnabled(false);
    p1.push_back(disconnectId);
    FeatureRow dial = check(433, 1194, kCommon + common::kDialId, 146);
    dial.enabled = [](const FeatureContext& c) { return idFormat(c) != 1 && idFormat(c) != 2; };
    dial.dependents = {1174, 1175};
    p1.push_back(dial);
    FeatureRow inhibit = check(434, 1176, 0x3A22, 145, 1, 0xFF);
    inhibit.enabled = [](const FeatureContext& c) { return idFormat(c) != 2; };
    p1.push_back(inhibit);

    return FeatureViewTable{command::kOptionalFeatures, 245, kHelpView, {page0, page1}};
}

}  // namespace zid
