/*
 * Converts between a decoder's two stored alert bytes and the Call Alert and Transpond settings,
 * and builds the form rows over them. Each row's choose reads the current pair, changes only its
 * own part and writes both bytes back through callAlertBytes, so changing one setting keeps the
 * other.
 */
#include "core/features/call_alert.h"

#include "core/features/row_builders.h"

namespace zid {

using namespace rowbuild;

// Mode 1 with alert 1 or 3 gives alert 1, and with 2 or 4 gives alert 2. In mode 1, Transpond is
// on unless alert is 1 or 2, so mode 1 with alert 0 counts as Transpond only. In any other mode,
// Transpond is on unless both bytes are 0.
CallAlert readCallAlert(AlertBytes b) {
    CallAlert s;
    if (b.mode == 1 && (b.alert == 1 || b.alert == 3)) s.alert = 1;
    if (b.mode == 1 && (b.alert == 2 || b.alert == 4)) s.alert = 2;
    s.transpond = b.mode == 1 ? (b.alert != 1 && b.alert != 2) : (b.mode != 0 || b.alert != 0);
    return s;
}

// Alert 2 with Transpond gives {1, 4}, which readCallAlert turns back into alert 2 with Transpond;
// no alert gives mode 2 or 0 with alert byte 0.
AlertBytes callAlertBytes(CallAlert s) {
    if (s.alert == 1) return {1, static_cast<std::uint8_t>(s.transpond ? 3 : 1)};
    if (s.alert == 2) return {1, static_cast<std::uint8_t>(s.transpond ? 4 : 2)};
    return {static_cast<std::uint8_t>(s.transpond ? 2 : 0), 0};
}

namespace {

CallAlert readAt(const FeatureContext& c, std::size_t modeAt, std::size_t alertAt) {
    return readCallAlert(
        {static_cast<std::uint8_t>(get(c, modeAt)), static_cast<std::uint8_t>(get(c, alertAt))});
}

void writeAt(FeatureContext& c, std::size_t modeAt, std::size_t alertAt, CallAlert s) {
    const AlertBytes b = callAlertBytes(s);
    at(c, modeAt) = b.mode;
    at(c, alertAt) = b.alert;
}

}  // namespace

FeatureRow callAlertRow(const CallAlertFields& f) {
    const std::size_t modeAt = f.modeAt, alertAt = f.alertAt;
    const std::vector<std::pair<int, int>> items{{294, 1}, {263, 2}, {280, 0}};
    FeatureRow r =
        list({.label = 508, .id = f.id, .offset = modeAt, .items = items, .help = f.help});
    // The list's number is the decoded alert, not the raw byte at modeAt.
    r.number = [modeAt, alertAt](const FeatureContext& c) {
        return readAt(c, modeAt, alertAt).alert;
    };
    // r is captured after number is set, so text uses the decoded alert; a number matching no item
    // shows as empty.
    r.text = [items, r](const FeatureContext& c) {
        for (auto [t, data] : items)
            if (data == r.number(c)) return text(c, t);
        return std::string();
    };
    r.choose = [modeAt, alertAt](FeatureContext& c, int alert) {
        CallAlert s = readAt(c, modeAt, alertAt);
        s.alert = alert;
        writeAt(c, modeAt, alertAt, s);
    };
    return r;
}

FeatureRow transpondRow(const CallAlertFields& f) {
    const std::size_t modeAt = f.modeAt, alertAt = f.alertAt;
    FeatureRow r = check({.label = 512, .id = f.id, .offset = modeAt, .help = f.help});
    r.number = [modeAt, alertAt](const FeatureContext& c) {
        return readAt(c, modeAt, alertAt).transpond ? 1 : 0;
    };
    r.text = [r](const FeatureContext& c) { return checkText(c, r.number(c) != 0); };
    // Any nonzero value turns Transpond on.
    r.choose = [modeAt, alertAt](FeatureContext& c, int on) {
        CallAlert s = readAt(c, modeAt, alertAt);
        s.transpond = on != 0;
        writeAt(c, modeAt, alertAt, s);
    };
    return r;
}

}  // namespace zid
