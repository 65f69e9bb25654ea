/*
 * Builds the two pages of the Optional Features view as FeatureRow tables. The lambdas of each row
 * read and write bytes of the image's common, feature and key port areas. The rowbuild helpers
 * give each row its basic behaviour; the builders here replace text, commit and step for rows that
 * store an off or none value, or that must keep a partner value in step. Rows are linked by id:
 * dependents lists the rows to show again after a change, and enabled lambdas decide from other
 * bytes whether a row can be used, as ID Format does for the PTT ID rows. The functions outside
 * the anonymous namespace hold the head-width and ID Format rules the rows use.
 */
#include "core/features/optional_features.h"

#include <algorithm>
#include <cstring>

#include "core/areas/channel_references.h"
#include "core/areas/key_defaults.h"
#include "core/channels/channel_store.h"
#include "core/features/editor_list.h"
#include "core/features/row_builders.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"
#include "core/model/records.h"
#include "core/model/text_field.h"
#include "core/text/language.h"
#include "core/text/text_ids.h"

namespace zid {

using namespace layout;

namespace {

using namespace rowbuild;

// Help id shared by the group boxes, the closing label row and the view itself.
constexpr int kHelpView = 32;

// Channel and Group Text Size: 0 shows text 262; the pair adds up to the maximum, `other`
// being the size of the other; an empty channel size takes all of it.
struct TextSizeFields {
    int label = 0;
    int id = 0;
    int spin = 0;
    std::size_t offset = 0;
    std::size_t other = 0;
    int help = 0;
    bool channel = false;
};
// The base number row is built with a maximum of 8. Its text, commit and step are replaced so that
// they use textSizeMaximum, which is 14 when a wide head is fitted.
FeatureRow textSize(const TextSizeFields& f) {
    const std::size_t offset = f.offset, other = f.other;
    const bool channel = f.channel;
    FeatureRow r = number({.label = f.label,
                           .id = f.id,
                           .spin = f.spin,
                           .offset = offset,
                           .min = 0,
                           .max = 8,
                           .length = 1,
                           .help = f.help});
    // Two characters of typing are needed only when the maximum is 14.
    r.maxLength = [](const FeatureContext& c) { return head14(c.image) ? 2 : 1; };
    r.text = [offset](const FeatureContext& c) {
        return get(c, offset) == 0 ? text(c, txt::kNoneText) : std::to_string(get(c, offset));
    };
    // Writes both sizes so they always add up to the maximum. With a maximum of 14, setting
    // channel size 10 gives group size 4.
    auto store = [offset, other](FeatureContext& c, int value) {
        const int max = textSizeMaximum(c.image);
        at(c, offset) = static_cast<std::uint8_t>(value);
        at(c, other) = static_cast<std::uint8_t>(max - value);
    };
    // The none text stores 0, giving the other row everything. Empty text gives the channel row
    // the whole maximum but the group row 0, which again hands the channel all of it. Any other
    // text is parsed and passed through rows::clampToStep with range 0..max.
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
    // Stepping goes through rows::wrapStep over 0..max, and store keeps the partner row in step.
    r.step = [offset, store](FeatureContext& c, int d) {
        store(c, rows::wrapStep(get(c, offset), 0, textSizeMaximum(c.image), 1, d));
    };
    r.refreshes = refresh::kChannelViews;
    return r;
}

// Power On, Control, Warning and Alert Tone: 0..31 or Off (0xFF, text 263).
struct ToneLevelFields {
    int label = 0;
    int id = 0;
    int spin = 0;
    std::size_t offset = 0;
    int help = 0;
};
// Number rows 0..31 whose stored 0xFF is shown as, and typed as, the off text.
FeatureRow toneLevel(const ToneLevelFields& f) {
    const std::size_t offset = f.offset;
    FeatureRow r = number({.label = f.label,
                           .id = f.id,
                           .spin = f.spin,
                           .offset = offset,
                           .min = 0,
                           .max = 31,
                           .length = 2,
                           .help = f.help});
    r.filter = filter::kDigitsOrCO;  // "C" or "O" starts the off text
    r.text = [offset](const FeatureContext& c) {
        return get(c, offset) == 0xFF ? text(c, 263) : std::to_string(get(c, offset));
    };
    r.commit = [offset](FeatureContext& c, const std::string& t) {
        const std::string off = text(c, 263);
        // Empty text, the whole off text, or anything starting with its first letter stores 0xFF.
        // The off.empty() test keeps off[0] in range.
        if (t.empty() || t == off || (!off.empty() && t[0] == off[0]))
            at(c, offset) = 0xFF;
        else
            at(c, offset) = static_cast<std::uint8_t>(rows::clampToStep(parseInteger(t), 0, 31, 1));
        return CommitOutcome{};
    };
    // Stepping uses rows::wrapStepThroughOff rather than the plain wrap, with 0..31 as the number
    // range.
    r.step = [offset](FeatureContext& c, int d) {
        at(c, offset) =
            static_cast<std::uint8_t>(rows::wrapStepThroughOff(get(c, offset), 0, 31, 1, d));
    };
    return r;
}

// Power-on text: a fixed-pitch edit row over the 14-byte text field at kFeature.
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
        // The field is always 14 bytes wide; only how many characters are read and typed depends
        // on head14.
        return readTextField(c.image.mainSpan(kFeature, 14), head14(c.image) ? 14 : 8);
    };
    r.commit = [](FeatureContext& c, const std::string& t) {
        writeTextField(c.image.mainSpan(kFeature, 14), t);
        return CommitOutcome{};
    };
    return r;
}

// The enabled lambdas of page 1 compare this value with 1 and 2.
int idFormat(const FeatureContext& c) {
    return get(c, 0x34);
}

}  // namespace

// The second head's type bit counts only when the second-head bit is also set; head 1's type bit
// alone is enough.
bool head14(const RadioImage& image) {
    const std::uint8_t config = image.mainByte(kModelRecord + model::kConfig);
    return (config & model::kHead1Type1) ||
           ((config & model::kSecondHead) && (config & model::kHead2Type1));
}

// Used both as the text size maximum and as the sum the two text size rows keep.
int textSizeMaximum(const RadioImage& image) {
    return head14(image) ? 14 : 8;
}

// Only models with a low band offer the noise blanker.
bool noiseBlankerModel(const RadioImage& image) {
    return hasLowBand(image);
}

// Passes the common setting on to the low-band channel records, across all kChannelRecordCount
// ids.
void propagateNoiseBlanker(RadioImage& image) {
    applyNoiseBlankerToLowBandChannels(image, kChannelRecordCount);
}

void applyIdFormatToChannels(RadioImage& image) {
    // Does nothing unless ID Format is 2. Otherwise each channel record in use whose band's option
    // byte lacks the tested bit has PTT ID turned off. If only band 2's option has the bit, band-1
    // channels lose PTT ID and band-2 channels keep theirs.
    if (CommonSettingsView(image).idFormat() != 2) return;
    const bool option1 = (image.mainByte(kModelRecord + model::kOption1) & 0x02) != 0;
    const bool option2 = (image.mainByte(kModelRecord + model::kOption2) & 0x02) != 0;
    // Channel records not in use are skipped, so free slots are left untouched.
    for (int id = 0; id < kChannelRecordCount; ++id) {
        if (!image.channelRecordInUse(id)) continue;
        ChannelRecord record(image, id);
        if (!(record.band2() ? option2 : option1)) record.setPttId(false);
    }
}

FeatureViewTable optionalFeaturesTable() {
    // Page 0: text sizes, volume, squelch, display and power items, home reference, switches and
    // logic signal.
    FeaturePage page0{396, {}};
    auto& p0 = page0.rows;
    p0.push_back(textSize({.label = 398,
                           .id = 1182,
                           .spin = 1209,
                           .offset = kCommon + common::kChannelNameLength,
                           .other = kCommon + common::kGroupNameLength,
                           .help = 100,
                           .channel = true}));
    p0.push_back(textSize({.label = 399,
                           .id = 1185,
                           .spin = 1210,
                           .offset = kCommon + common::kGroupNameLength,
                           .other = kCommon + common::kChannelNameLength,
                           .help = 101,
                           .channel = false}));
    // The text sizes add up to the maximum: each shows the other again.
    byId(page0, 1182).dependents = {1185};
    byId(page0, 1185).dependents = {1182};
    p0.push_back(number({.label = 400,
                         .id = 1187,
                         .spin = 1211,
                         .offset = kCommon + common::kMinimumVolume,
                         .min = 0,
                         .max = 31,
                         .length = 2,
                         .help = 102}));
    FeatureRow squelch = number({.label = 401,
                                 .id = 1329,
                                 .spin = 1089,
                                 .offset = kCommon + common::kSquelchLevel,
                                 .min = 0,
                                 .max = 15,
                                 .length = 2,
                                 .help = 103});
    // Empty text stores 1, not 0; other text is parsed and clamped to 0..15.
    squelch.commit = [](FeatureContext& c, const std::string& t) {
        at(c, kCommon + common::kSquelchLevel) =
            static_cast<std::uint8_t>(t.empty() ? 1 : rows::clampToStep(parseInteger(t), 0, 15, 1));
        return CommitOutcome{};
    };
    p0.push_back(squelch);
    p0.push_back(powerOnText());
    p0.push_back(list({.label = 403,
                       .id = 1014,
                       .offset = kCommon + common::kRollOver,
                       .items = {{292, 0}, {293, 1}},
                       .help = 106}));
    p0.push_back(list({.label = 404,
                       .id = 1016,
                       .offset = kCommon + common::kSmallDigitDisplay,
                       .items = {{278, 0}, {345, 1}, {344, 2}},
                       .help = 107}));
    FeatureRow timedOff = number({.label = 405,
                                  .id = 1332,
                                  .spin = 1091,
                                  .offset = kCommon + common::kTimedPowerOff,
                                  .min = 0,
                                  .max = 8,
                                  .length = 1,
                                  .help = 108});
    // A stored 0 is shown as the off text, and typing the off text stores 0.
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
    FeatureRow monitor = list({.label = 406,
                               .id = 1018,
                               .offset = kCommon + common::kTxAudioMonitor,
                               .items = {{282, 0}, {305, 1}, {306, 2}},
                               .help = 109});
    // Audio monitor can be used only when a second head is fitted.
    monitor.enabled = [](const FeatureContext& c) { return hasSecondHead(c.image); };
    p0.push_back(monitor);
    p0.push_back(referenceRow({.label = 407,
                               .id = 1387,
                               .slot = 2,
                               .channel = false,
                               .help = 119,
                               .enabled = referenceEnabled(reference::kHome, false)}));
    p0.push_back(referenceRow({.label = 0,
                               .id = 1388,
                               .slot = 2,
                               .channel = true,
                               .help = 119,
                               .enabled = referenceEnabled(reference::kHome, true)}));
    // The two rows of reference slot 2 each list both ids, so a change in either shows the pair
    // again.
    byId(page0, 1387).dependents = byId(page0, 1388).dependents = {1387, 1388};
    // Stored inverted: 0 means on and 1 means off, as isOn reads it.
    FeatureRow blanker = check({.label = 408,
                                .id = 1333,
                                .offset = kCommon + common::kNoiseBlanker,
                                .help = 120,
                                .on = 0,
                                .off = 1,
                                .isOn = [](int v) { return v == 0; }});
    blanker.enabled = [](const FeatureContext& c) { return noiseBlankerModel(c.image); };
    blanker.choose = [](FeatureContext& c, int on) {
        if (!noiseBlankerModel(c.image)) return;  // the click is ignored altogether
        at(c, kCommon + common::kNoiseBlanker) = on ? 0 : 1;
        // The common byte is copied on to the low-band channels, which is why channel views are
        // refreshed.
        propagateNoiseBlanker(c.image);
    };
    blanker.refreshes = refresh::kChannelViews;
    p0.push_back(blanker);
    p0.push_back(check(
        {.label = 409, .id = 1331, .offset = kCommon + common::kBusyLockOverride, .help = 110}));
    p0.push_back(
        check({.label = 410, .id = 1102, .offset = kCommon + common::kOffHookDecode, .help = 111}));
    // Checked stores 0 and unchecked stores 0xFF; any byte other than 0xFF reads as checked.
    p0.push_back(check({.label = 411,
                        .id = 1103,
                        .offset = kCommon + common::kHornAlertBackup,
                        .help = 112,
                        .on = 0,
                        .off = 0xFF,
                        .isOn = [](int v) { return v != 0xFF; }}));
    p0.push_back(check(
        {.label = 412, .id = 1095, .offset = kCommon + common::kOffHookHornAlert, .help = 113}));
    p0.push_back(check(
        {.label = 413, .id = 1097, .offset = kCommon + common::kChannelTracking, .help = 114}));
    p0.push_back(check(
        {.label = 414, .id = 1096, .offset = kCommon + common::kClearToTranspond, .help = 115}));
    p0.push_back(
        check({.label = 415, .id = 1094, .offset = kCommon + common::kExtPttMicMute, .help = 116}));
    FeatureRow qt =
        check({.label = 416, .id = 1099, .offset = kCommon + common::kExtPttQt, .help = 117});
    // Changing QT shows STE again, because STE can be used only while the QT byte is 1.
    qt.dependents = {1100};
    p0.push_back(qt);
    FeatureRow ste =
        check({.label = 417, .id = 1100, .offset = kCommon + common::kExtPttSte, .help = 118});
    ste.enabled = [](const FeatureContext& c) { return get(c, kCommon + common::kExtPttQt) == 1; };
    p0.push_back(ste);
    p0.push_back(groupBox({.label = 418, .id = 1023, .help = 105}));
    // The list and the seconds row share one byte. 0 shows list item 295 and disables the seconds
    // row. 0xFF shows 263 in the list and text 296 in the seconds row. A value from 1 to 30 also
    // shows 263 in the list and is the number of seconds.
    FeatureRow logic = list({.label = 419,
                             .id = 1012,
                             .offset = kCommon + common::kLogicSignal,
                             .items = {{263, 0xFF}, {295, 0}},
                             .help = 105});
    // Only 0 maps to item 295; 0xFF and any seconds value show 263.
    logic.text = [](const FeatureContext& c) {
        return text(c, get(c, kCommon + common::kLogicSignal) == 0 ? 295 : 263);
    };
    logic.dependents = {1330};
    p0.push_back(logic);
    FeatureRow seconds = number({.label = 420,
                                 .id = 1330,
                                 .spin = 1090,
                                 .offset = kCommon + common::kLogicSignal,
                                 .min = 1,
                                 .max = 30,
                                 .length = 2,
                                 .help = 105});
    seconds.text = [](const FeatureContext& c) {
        const int v = get(c, kCommon + common::kLogicSignal);
        return v == 0xFF ? text(c, 296) : std::to_string(v);
    };
    seconds.commit = [](FeatureContext& c, const std::string& t) {
        // Empty text, text 296 or a zero store 0xFF, so typing a number can never store 0, which
        // would switch the list to item 295.
        const long n = parseInteger(t);
        at(c, kCommon + common::kLogicSignal) =
            (t.empty() || t == text(c, 296) || n == 0)
                ? 0xFF
                : static_cast<std::uint8_t>(rows::clampToStep(n, 1, 30, 1));
        return CommitOutcome{};
    };
    // Stepping runs through 1..30 and the stored off value, never through 0.
    seconds.step = [](FeatureContext& c, int d) {
        at(c, kCommon + common::kLogicSignal) = static_cast<std::uint8_t>(
            rows::wrapStepThroughOff(get(c, kCommon + common::kLogicSignal), 1, 30, 1, d));
    };
    seconds.enabled = [](const FeatureContext& c) {
        return get(c, kCommon + common::kLogicSignal) != 0;
    };
    seconds.dependents = {1012};
    p0.push_back(seconds);
    // A row with only a label id and help.
    FeatureRow line;
    line.labelId = 1223;
    line.help = kHelpView;
    p0.push_back(line);

    // Page 1: tone levels, test and programming switches, and the ID items.
    FeaturePage page1{397, {}};
    auto& p1 = page1.rows;
    p1.push_back(groupBox({.label = 421, .id = 1208, .help = kHelpView}));
    p1.push_back(toneLevel({.label = 422,
                            .id = 1058,
                            .spin = 1241,
                            .offset = kCommon + common::kPowerOnTone,
                            .help = 121}));
    p1.push_back(toneLevel({.label = 423,
                            .id = 1066,
                            .spin = 1261,
                            .offset = kCommon + common::kControlTone,
                            .help = 122}));
    p1.push_back(toneLevel({.label = 424,
                            .id = 1067,
                            .spin = 1262,
                            .offset = kCommon + common::kWarningTone,
                            .help = 123}));
    p1.push_back(toneLevel({.label = 425,
                            .id = 1068,
                            .spin = 1263,
                            .offset = kCommon + common::kAlertTone,
                            .help = 124}));
    p1.push_back(groupBox({.label = 426, .id = 1222, .help = kHelpView}));
    p1.push_back(
        check({.label = 427, .id = 1177, .offset = kCommon + common::kPanelTest, .help = 131}));
    p1.push_back(
        check({.label = 428, .id = 1180, .offset = kCommon + common::kClone, .help = 132}));
    p1.push_back(check(
        {.label = 429, .id = 1179, .offset = kCommon + common::kMainProgramming, .help = 133}));
    p1.push_back(groupBox({.label = 353, .id = 1217, .help = kHelpView}));
    FeatureRow format = list({.label = 430,
                              .id = 1172,
                              .offset = kCommon + common::kIdFormat,
                              .items = {{247, 0}, {287, 1}, {288, 2}},
                              .help = 141});
    // The list is built on each call; item 2 is offered only when hasDataOption2 holds for the
    // image.
    format.options = [](const FeatureContext& c) {
        std::vector<ListItem> out{{text(c, 247), 0}, {text(c, 287), 1}};
        if (hasDataOption2(c.image)) out.push_back({text(c, 288), 2});
        return out;
    };
    // On leaving the row, channels take the ID Format rule through applyIdFormatToChannels, and
    // channel views are refreshed.
    format.leave = [](FeatureContext& c) { applyIdFormatToChannels(c.image); };
    format.dependents = {1173, 1174, 1175, 1194, 1176};
    format.refreshes = refresh::kChannelViews;
    p1.push_back(format);
    FeatureRow ptt = list({.label = 353,
                           .id = 1173,
                           .offset = kCommon + common::kPttIdMode,
                           .items = {{278, 0}, {289, 1}, {290, 2}, {291, 3}},
                           .help = 142});
    // PTT ID mode cannot be used under format 2.
    ptt.enabled = [](const FeatureContext& c) { return idFormat(c) != 2; };
    ptt.dependents = {1174, 1175};
    p1.push_back(ptt);
    // Under formats 1 and 2 both IDs are disabled. With Dial ID set both can be used. Otherwise
    // mode 0 disables both, mode 1 disables only the disconnect ID, mode 2 disables only the
    // connect ID, and mode 3 enables both.
    auto idEnabled = [](bool connect) {
        return [connect](const FeatureContext& c) {
            if (idFormat(c) == 1 || idFormat(c) == 2) return false;
            if (get(c, kCommon + common::kDialId) != 0) return true;  // Dial ID
            const int mode = get(c, kCommon + common::kPttIdMode);
            if (mode == 0) return false;
            return connect ? mode != 2 : mode != 1;
        };
    };
    FeatureRow connectId = dtmfId({.label = 431,
                                   .id = 1174,
                                   .lengthAt = kKeyPort + keyport::kConnectIdLength,
                                   .charsAt = kKeyPort + keyport::kConnectId,
                                   .fieldSize = 32,
                                   .help = 143});
    connectId.enabled = idEnabled(true);
    p1.push_back(connectId);
    FeatureRow disconnectId = dtmfId({.label = 432,
                                      .id = 1175,
                                      .lengthAt = kKeyPort + keyport::kDisconnectIdLength,
                                      .charsAt = kKeyPort + keyport::kDisconnectId,
                                      .fieldSize = 32,
                                      .help = 144});
    disconnectId.enabled = idEnabled(false);
    p1.push_back(disconnectId);
    FeatureRow dial =
        check({.label = 433, .id = 1194, .offset = kCommon + common::kDialId, .help = 146});
    dial.enabled = [](const FeatureContext& c) { return idFormat(c) != 1 && idFormat(c) != 2; };
    dial.dependents = {1174, 1175};
    p1.push_back(dial);
    // Stored as 1 when checked and 0xFF when not; disabled under format 2.
    FeatureRow inhibit =
        check({.label = 434, .id = 1176, .offset = 0x3A22, .help = 145, .on = 1, .off = 0xFF});
    inhibit.enabled = [](const FeatureContext& c) { return idFormat(c) != 2; };
    p1.push_back(inhibit);

    // The view: its command, title text 245, help id and the two pages in tab order.
    return FeatureViewTable{command::kOptionalFeatures, 245, kHelpView, {page0, page1}};
}

}  // namespace zid
