/*
 * Builds the list of printable areas from a fixed model entry plus each editor-list entry that has
 * print data, sorted into page order. From that list it derives the bits of all areas, the lookup
 * by page kind and the names the terminal accepts. The rest reads and edits a PrintSelection:
 * channel bounds are clamped to 1..160 with first kept not above last, area lists are given by
 * name, and ranges are written "FIRST-LAST". printAreas rebuilds its list on every call, so each
 * lookup walks the editor list again.
 */
#include "core/print/print_selection.h"

#include <algorithm>
#include <charconv>

#include "core/areas/remote_list.h"
#include "core/features/editor_list.h"
#include "core/model/model_tables.h"

namespace zid::print {

std::vector<PrintArea> printAreas() {
    // The model has no editor window: it prints in the header, before the message.
    std::vector<PrintArea> areas{{section::kModel, 1094, 140, kind::kNone, 0, "model"}};
    for (const EditorEntry& entry : editorList())
        if (const auto& a = entry.print)
            areas.push_back(
                {a->bit, a->checkBoxId, a->labelText, a->pageKind, entry.command, a->name});
    // Pages print in the order of their kinds; the header-only areas come last.
    std::stable_sort(areas.begin(), areas.end(), [](const PrintArea& x, const PrintArea& y) {
        // kind::kNone ranks as 1 << 30, above any real kind, so header-only areas sort after all
        // page areas. The stable sort keeps the model entry ahead of later header-only ones and
        // keeps editor-list order among equal kinds.
        const auto rank = [](const PrintArea& area) {
            return area.pageKind == kind::kNone ? 1 << 30 : area.pageKind;
        };
        return rank(x) < rank(y);
    });
    return areas;
}

std::optional<PrintArea> areaOfKind(int pageKind) {
    // Several areas share kNone, so it is refused rather than answered with whichever comes first.
    if (pageKind == kind::kNone) return std::nullopt;
    for (const PrintArea& a : printAreas())
        if (a.pageKind == pageKind) return a;
    return std::nullopt;
}

unsigned allSections() {
    unsigned bits = 0;
    for (const PrintArea& a : printAreas()) bits |= a.bit;
    return bits;
}

PrintSelection everything(const RadioImage& image) {
    PrintSelection s;
    s.sections = allSections();
    // The repeater bit is dropped only here; sections without a page kind stay set and print in
    // the header.
    if (!hasSecondBand(image)) s.sections &= ~section::kRepeaterList;
    return s;
}

bool sectionOffered(const RadioImage& image, unsigned bit) {
    if (bit == section::kRepeaterList) return hasSecondBand(image);
    // An image that reports no remote-list capacity counts as zero, so the area is not offered.
    if (bit == section::kRemoteList) return remoteListCapacity(image).value_or(0) > 0;
    return true;
}

int channelNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Surrounding spaces are trimmed first, so "  42 " reads as 42, while "12x", "abc" or an
    // all-space text read as 1.
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
        return kFirstChannel;
    if (ec == std::errc::result_out_of_range) return value < 0 ? kFirstChannel : kLastChannel;
    // A value that parses but lies out of bounds is clamped: "-5" gives 1 and "200" gives 160.
    return static_cast<int>(std::clamp<long>(value, kFirstChannel, kLastChannel));
}

void setFirst(PrintSelection& s, int first) {
    s.first = std::clamp(first, kFirstChannel, kLastChannel);
    // For example, first 0 becomes 1, and first 100 with last 50 raises last to 100.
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
        // "all" may be mixed with other names, and a name given twice only sets its bit again.
        if (name == "all") {
            bits |= allSections();
        } else {
            const auto areas = printAreas();
            // A name must match exactly, with no spaces trimmed and case counting.
            const auto it = std::find_if(areas.begin(), areas.end(),
                                         [&](const PrintArea& a) { return name == a.name; });
            if (it == areas.end()) {
                error = "no area \"" + std::string(name) + "\"; the areas are " + areaNames();
                return std::nullopt;
            }
            bits |= it->bit;
        }
        if (comma == std::string_view::npos) break;
        // The text after the comma is read on the next pass; a list with no comma is a single
        // name.
        list.remove_prefix(comma + 1);
    }
    return bits;
}

bool parseChannelRange(std::string_view text, PrintSelection& s, std::string& error) {
    const auto dash = text.find('-');
    auto number = [](std::string_view t, int& out) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The whole text must be digits forming a number within 1..160; from_chars takes no
        // leading '+' or spaces.
        return !t.empty() && ec == std::errc() && end == t.data() + t.size() &&
               out >= kFirstChannel && out <= kLastChannel;
    };
    int first = 0, last = 0;
    // "5-20" sets 5 and 20, while "20-5", "5" or "0-10" are refused and leave the selection
    // unchanged.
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
