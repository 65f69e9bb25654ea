#include "print/print_selection.h"

#include <algorithm>
#include <charconv>

#include "areas/remote_list.h"
#include "model/model_tables.h"

namespace zid::print {

const std::vector<PrintArea>& printAreas() {
    using namespace section;
    static const std::vector<PrintArea> areas{
        {kOptionalFeatures, 1095, 245, 1, 32774, "optional"},
        {kKeyAssignment, 1096, 244, 2, 32776, "keys"},
        {kScanInformation, 1097, 246, 3, 32812, "scan"},
        {kTwoTone, 1098, 248, kind::kTwoTone, 32780, "two-tone"},
        {kDtmf, 1099, 247, kind::kDtmf, 32779, "dtmf"},
        {kZendral, 1101, 249, 6, 32791, "zendral"},
        {kEmergency, 1100, 252, 7, 32781, "emergency"},
        {kOst, 1104, 251, 8, 32789, "ost"},
        {kFunctionPort, 1106, 253, 9, 32784, "function-port"},
        {kRemoteList, 1107, 254, 10, 32785, "remote"},
        {kRepeaterList, 1105, 255, 11, 32786, "repeater"},
        {kTestFrequency, 1102, 250, 12, 32787, "test-frequency"},
        {kChannelInformation, 1103, 256, kind::kChannels, 32773, "channels"},
        {kModel, 1094, 140, kind::kNone, 0, "model"},
        {kEmbeddedMessage, 1108, 167, kind::kNone, 32788, "message"},
    };
    return areas;
}

const PrintArea* areaOfKind(int pageKind) {
    for (const PrintArea& a : printAreas())
        if (a.pageKind == pageKind && pageKind != kind::kNone) return &a;
    return nullptr;
}

PrintSelection everything(const RadioImage& image) {
    PrintSelection s;
    s.sections = section::kAll;
    if (!hasSecondBand(image)) s.sections &= ~section::kRepeaterList;
    return s;
}

bool sectionOffered(const RadioImage& image, unsigned bit) {
    if (bit == section::kRepeaterList) return hasSecondBand(image);
    if (bit == section::kRemoteList) return remoteListCapacity(image).value_or(0) > 0;
    return true;
}

int channelNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
        return kFirstChannel;
    if (ec == std::errc::result_out_of_range) return value < 0 ? kFirstChannel : kLastChannel;
    return static_cast<int>(std::clamp<long>(value, kFirstChannel, kLastChannel));
}

void setFirst(PrintSelection& s, int first) {
    s.first = std::clamp(first, kFirstChannel, kLastChannel);
    if (s.first > s.last) s.last = s.first;
}

void setLast(PrintSelection& s, int last) {
    s.last = std::clamp(last, kFirstChannel, kLastChannel);
    if (s.first > s.last) s.first = s.last;
}

std::string areaNames() {
    std::string out = "all";
    for (const PrintArea& a : printAreas()) out += std::string(", ") + a.name;
    return out;
}

std::optional<unsigned> parseAreaList(std::string_view list, std::string& error) {
    unsigned bits = 0;
    while (true) {
        const auto comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "all") {
            bits |= section::kAll;
        } else {
            const auto& areas = printAreas();
            const auto it = std::find_if(areas.begin(), areas.end(),
                                         [&](const PrintArea& a) { return name == a.name; });
            if (it == areas.end()) {
                error = "no area \"" + std::string(name) + "\"; the areas are " + areaNames();
                return std::nullopt;
            }
            bits |= it->bit;
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return bits;
}

bool parseChannelRange(std::string_view text, PrintSelection& s, std::string& error) {
    const auto dash = text.find('-');
    auto number = [](std::string_view t, int& out) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        return !t.empty() && ec == std::errc() && end == t.data() + t.size() &&
               out >= kFirstChannel && out <= kLastChannel;
    };
    int first = 0, last = 0;
    if (dash == std::string_view::npos || !number(text.substr(0, dash), first) ||
        !number(text.substr(dash + 1), last) || first > last) {
        error = "\"" + std::string(text) + "\" is not a range FIRST-LAST within 1-160";
        return false;
    }
    s.first = first;
    s.last = last;
    return true;
}

}  // namespace zid::print
