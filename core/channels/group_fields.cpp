#include "channels/group_fields.h"

#include <algorithm>
#include <cstring>

#include "channels/channel_store.h"
#include "grid/char_filter.h"
#include "model/numeric_text.h"
#include "text/language.h"

namespace zid {

namespace {
// Seconds fields: pre-alert, rekey, reset.
int secondsMax(int f) {
    return f == groupfield::kPreAlert ? 10 : f == groupfield::kRekey ? 60 : 15;
}
}  // namespace

std::string GroupFields::text(int g, int f) const {
    const auto record = image_.groupRecord(g);
    const std::string off(texts_.text(278));
    switch (f) {
        case groupfield::kName: {
            const auto name = image_.nameRecord(g);
            std::string t;
            for (std::uint8_t b : name) {
                if (b == 0xFF) break;
                t += static_cast<char>(b);
            }
            int length = image_.mainByte(layout::kCommon + layout::common::kGroupNameLength);
            if (length == 0xFF) length = 7;
            return t.substr(0, static_cast<std::size_t>(std::min(length, 16)));
        }
        case groupfield::kTimeOut: {
            const int v = record[0];
            if (v == 0) return off;
            return (v >= 3 && v <= 30) ? std::to_string(v * 10) : std::string();
        }
        case groupfield::kPreAlert:
        case groupfield::kRekey:
        case groupfield::kReset: {
            const int v = record[static_cast<std::size_t>(f - 1)];
            if (v == 0) return off;
            return v <= secondsMax(f) ? std::to_string(v) : std::string();
        }
        case groupfield::kSignalling:
            return std::string(texts_.text((record[4] & 0x02) ? 368 : 367));
        case groupfield::kGroupAdd:
            return std::string(texts_.text((record[4] & 0x01) ? 277 : 278));
        default:
            return {};
    }
}

int GroupFields::filterOf(int f) {
    if (f == groupfield::kName) return filter::kName;
    return f >= groupfield::kTimeOut && f <= groupfield::kReset ? filter::kDigits : 0;
}

int GroupFields::maxLength(int f) const {
    if (f == groupfield::kName) {
        const int length = image_.mainByte(layout::kCommon + layout::common::kGroupNameLength);
        return length == 0xFF ? 7 : std::max(1, std::min(length, 16));
    }
    return f >= groupfield::kTimeOut && f <= groupfield::kReset ? 3 : 0;
}

std::string GroupFields::apply(int g, int f, std::string_view typed) {
    auto record = image_.groupRecord(g);
    switch (f) {
        case groupfield::kName:
            writeName(image_.nameRecord(g), typed);
            break;
        case groupfield::kTimeOut: {
            const long seconds =
                typed.empty() ? 60 : std::clamp(parseInteger(typed), 0L, 300L) / 30 * 30;
            record[0] = static_cast<std::uint8_t>(seconds / 10);
            break;
        }
        case groupfield::kPreAlert:
        case groupfield::kRekey:
        case groupfield::kReset:
            record[static_cast<std::size_t>(f - 1)] = static_cast<std::uint8_t>(
                std::clamp(parseInteger(typed), 0L, static_cast<long>(secondsMax(f))));
            break;
        default:
            break;
    }
    return text(g, f);
}

void GroupFields::setSignalling(int g, int value) {
    auto record = image_.groupRecord(g);
    record[4] = static_cast<std::uint8_t>((value & 1) ? (record[4] | 0x02) : (record[4] & ~0x02));
}

void GroupFields::setGroupAdd(int g, bool on) {
    auto record = image_.groupRecord(g);
    record[4] = static_cast<std::uint8_t>(on ? (record[4] | 0x01) : (record[4] & ~0x01));
}

bool GroupFields::groupAdd(int g) const {
    return (image_.groupRecord(g)[4] & 0x01) != 0;
}

void GroupFields::step(int g, int f, bool up) {
    auto record = image_.groupRecord(g);
    if (f == groupfield::kTimeOut) {
        // 3..30 (30 to 300 seconds) by 3, with off (0) below the range; wraps. A value off
        // the steps (28 from a radio) goes to the neighbouring step, never beyond 30.
        int v = record[0];
        if (up)
            v = (v >= 3 && v < 30) ? (v / 3 + 1) * 3 : (v == 0 ? 3 : 0);
        else
            v = (v > 3 && v <= 30) ? ((v + 2) / 3 - 1) * 3 : (v == 3 ? 0 : 30);
        record[0] = static_cast<std::uint8_t>(v);
        return;
    }
    if (f < groupfield::kPreAlert || f > groupfield::kReset) return;
    const int max = secondsMax(f);
    int v = record[static_cast<std::size_t>(f - 1)];
    if (up)
        v = (v >= 0 && v < max) ? v + 1 : 0;
    else
        v = (v > 0 && v <= max) ? v - 1 : max;
    record[static_cast<std::size_t>(f - 1)] = static_cast<std::uint8_t>(v);
}

}  // namespace zid
