/*
 * Reads and writes one group's fields in the radio image for the group edit form. text renders
 * each field from the stored bytes. apply parses typed input, clamps it, stores it and then
 * re-reads it. step moves the stored time values by spin increments and wraps at the ends. The
 * name comes from a separate name record, cut to the common settings' group name length, and the
 * time-out is stored in tens of seconds.
 */
#include "core/channels/group_fields.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/channels/channel_store.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"
#include "core/model/records.h"
#include "core/text/language.h"
#include "core/text/text_ids.h"

namespace zid {

namespace {
// Seconds fields: pre-alert, rekey, reset.
int secondsMax(GroupField f) {
    // Pre-alert allows up to 10 seconds, rekey up to 60, and any other field (reset) up to 15;
    // apply clamps to this and text shows a stored value above it as empty.
    return f == GroupField::PreAlert ? 10 : f == GroupField::Rekey ? 60 : 15;
}
// The record byte of a seconds field (pre-alert, rekey, reset).
std::size_t timerAt(GroupField f) {
    return f == GroupField::PreAlert ? layout::group::kPreAlert
           : f == GroupField::Rekey  ? layout::group::kRekeyTime
                                     : layout::group::kResetTime;
}
}  // namespace

std::string GroupFields::text(int g, GroupField f) const {
    const GroupRecordView record(std::as_const(image_), g);
    const std::string off(texts_.text(txt::kOffText));
    switch (f) {
        case GroupField::Name: {
            const auto name = image_.nameRecord(g);
            std::string t;
            for (std::uint8_t b : name) {
                // A 0xFF byte ends the name, and the bytes after it are ignored.
                if (b == 0xFF) break;
                t += static_cast<char>(b);
            }
            int length = CommonSettingsView(image_).groupNameLength();
            // A length byte of 0xFF is read as 7, and the result is capped at 16, so a length of
            // 20 still shows at most 16 characters.
            if (length == 0xFF) length = 7;
            return t.substr(0, static_cast<std::size_t>(std::min(length, 16)));
        }
        case GroupField::TimeOut: {
            const int v = record.timeOut();
            if (v == 0) return off;
            // A stored 12 shows "120"; stored values 1, 2 or above 30 show as empty.
            return (v >= 3 && v <= 30) ? std::to_string(v * 10) : std::string();
        }
        case GroupField::PreAlert:
        case GroupField::Rekey:
        case GroupField::Reset: {
            const int v = record.timer(timerAt(f));
            if (v == 0) return off;
            // A stored value above the field's maximum, such as rekey 61, shows as empty rather
            // than as a number.
            return v <= secondsMax(f) ? std::to_string(v) : std::string();
        }
        case GroupField::Signalling:
            return std::string(texts_.text(record.signalling() ? 368 : 367));
        case GroupField::GroupAdd:
            // Group Add shows the Yes text when set and the Off text when clear.
            return std::string(texts_.text(record.groupAdd() ? txt::kYesText : txt::kOffText));
        default:
            return {};
    }
}

int GroupFields::filterOf(GroupField f) {
    if (f == GroupField::Name) return filter::kName;
    // TimeOut through Reset (four fields) take digits; Signalling and GroupAdd get 0.
    return f >= GroupField::TimeOut && f <= GroupField::Reset ? filter::kDigits : 0;
}

int GroupFields::maxLength(GroupField f) const {
    if (f == GroupField::Name) {
        const int length = CommonSettingsView(image_).groupNameLength();
        // Same 0xFF and 16 rules as text, but never below 1, so a length byte of 0 still allows
        // one character.
        return length == 0xFF ? 7 : std::max(1, std::min(length, 16));
    }
    // Three digits are enough for the largest time-out of 300.
    return f >= GroupField::TimeOut && f <= GroupField::Reset ? 3 : 0;
}

std::string GroupFields::apply(int g, GroupField f, std::string_view typed) {
    GroupRecord record(image_, g);
    switch (f) {
        case GroupField::Name:
            writeName(image_.nameRecord(g), typed);
            break;
        case GroupField::TimeOut: {
            const long seconds =
                typed.empty() ? 60 : std::clamp(parseInteger(typed), 0L, 300L) / 30 * 30;
            record.setTimer(layout::group::kTimeOut, static_cast<int>(seconds / 10));
            break;
        }
        case GroupField::PreAlert:
        case GroupField::Rekey:
        case GroupField::Reset:
            // Clamped to 0..max, so "99" typed for pre-alert stores 10.
            record.setTimer(timerAt(f),
                            static_cast<int>(std::clamp(parseInteger(typed), 0L,
                                                        static_cast<long>(secondsMax(f)))));
            break;
        default:
            break;
    }
    // Returns the re-read text so the form shows the value actually stored.
    return text(g, f);
}

void GroupFields::setSignalling(int g, int value) {
    // Only the lowest bit counts: 2 stores off, 3 stores on.
    GroupRecord(image_, g).setSignalling((value & 1) != 0);
}

void GroupFields::setGroupAdd(int g, bool on) {
    GroupRecord(image_, g).setGroupAdd(on);
}

bool GroupFields::groupAdd(int g) const {
    return GroupRecordView(image_, g).groupAdd();
}

void GroupFields::step(int g, GroupField f, bool up) {
    GroupRecord record(image_, g);
    if (f == GroupField::TimeOut) {
        // 3..30 (30 to 300 seconds) by 3, with off (0) below the range; wraps. A value off
        // the steps (28 from a radio) goes to the neighbouring step, never beyond 30.
        int v = record.timeOut();
        // Up from 28 gives (9+1)*3 = 30; down from 28 gives (30/3-1)*3 = 27; up from 1 or 2 gives
        // 0.
        if (up)
            v = (v >= 3 && v < 30) ? (v / 3 + 1) * 3 : (v == 0 ? 3 : 0);
        else
            v = (v > 3 && v <= 30) ? ((v + 2) / 3 - 1) * 3 : (v == 3 ? 0 : 30);
        record.setTimer(layout::group::kTimeOut, v);
        return;
    }
    // Name, Signalling and GroupAdd have no spin steps and are left unchanged.
    if (f < GroupField::PreAlert || f > GroupField::Reset) return;
    const int max = secondsMax(f);
    int v = record.timer(timerAt(f));
    if (up)
        v = (v >= 0 && v < max) ? v + 1 : 0;
    else
        v = (v > 0 && v <= max) ? v - 1 : max;
    record.setTimer(timerAt(f), v);
}

}  // namespace zid
