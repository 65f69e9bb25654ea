#include "core/diff/config_diff.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "core/channels/channel_store.h"
#include "core/channels/csv_columns.h"
#include "core/features/settings_text.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

using namespace layout;

namespace {

// What the windows show of a configuration.
struct View {
    std::vector<std::pair<std::string, std::string>> settings;         // address, value; in order
    std::map<std::pair<int, int>, std::vector<std::string>> channels;  // (g, c) -> field texts
    bool operator==(const View&) const = default;
};

View viewOf(RadioImage& image, const LanguageTexts& texts) {
    View view;
    for (const SettingLine& line : listSettings(FeatureContext{image, texts}))
        view.settings.emplace_back(line.address, line.value);
    ChannelFields fields(image, texts);
    const ChannelStore& store = fields.cells().store();
    const auto& columns = csvColumns();
    for (int g = 0; g < kGroupCount; ++g) {
        for (int c : store.channelIndexes(g)) {
            if (!store.channelExists(g, c)) continue;
            const CsvChannel ch{image, fields, texts, g, c};
            auto& cells = view.channels[{g, c}];
            for (const CsvColumn& column : columns)
                if (column.role == CsvRole::Receive || column.role == CsvRole::Value)
                    cells.push_back(column.text(ch));
        }
    }
    return view;
}

std::string quoted(const LanguageTexts& texts, const std::string* value) {
    return value ? formatText(texts, msg::kQuotedValue, {*value})
                 : formatText(texts, msg::kNoValue);
}

// What the setting and channel lines spoke for: the addresses and the channels (group,
// channel) that have a line.
struct Spoken {
    std::set<std::string> settings;
    std::set<std::pair<int, int>> channels;
};

void settingLines(const View& a, const View& b, const LanguageTexts& texts,
                  std::vector<DiffLine>& out, Spoken& spoken) {
    const std::map<std::string, std::string> inA(a.settings.begin(), a.settings.end());
    const std::map<std::string, std::string> inB(b.settings.begin(), b.settings.end());
    auto line = [&](const std::string& address) {
        const auto ia = inA.find(address);
        const auto ib = inB.find(address);
        const std::string* va = ia == inA.end() ? nullptr : &ia->second;
        const std::string* vb = ib == inB.end() ? nullptr : &ib->second;
        if (va && vb && *va == *vb) return;
        // A setting that is there on one side only (a group in use): empty says nothing.
        if ((!va || va->empty()) && (!vb || vb->empty())) return;
        spoken.settings.insert(address);
        out.push_back(
            {DiffKind::Setting, formatText(texts, msg::kSettingDiffers,
                                           {address, quoted(texts, va), quoted(texts, vb)})});
    };
    for (const auto& [address, value] : a.settings) line(address);
    for (const auto& [address, value] : b.settings)
        if (!inA.count(address)) line(address);
}

void channelLines(const View& a, const View& b, const LanguageTexts& texts,
                  std::vector<DiffLine>& out, Spoken& spoken) {
    std::vector<std::string> names;
    const auto& columns = csvColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].role == CsvRole::Receive || columns[i].role == CsvRole::Value)
            names.push_back(csvHeader(texts, i));
    std::map<std::pair<int, int>, bool> keys;
    for (const auto& [key, cells] : a.channels) keys[key] = true;
    for (const auto& [key, cells] : b.channels) keys[key] = true;
    for (const auto& [key, unused] : keys) {
        const auto ia = a.channels.find(key);
        const auto ib = b.channels.find(key);
        for (std::size_t f = 0; f < names.size(); ++f) {
            const std::string* va = ia == a.channels.end() ? nullptr : &ia->second[f];
            const std::string* vb = ib == b.channels.end() ? nullptr : &ib->second[f];
            if (va && vb && *va == *vb) continue;
            // A channel that is there on one side only: its empty fields say nothing.
            if ((!va || va->empty()) && (!vb || vb->empty())) continue;
            spoken.channels.insert(key);
            out.push_back(
                {DiffKind::Channel, formatText(texts, msg::kChannelDiffers,
                                               {key.first + 1LL, key.second + 1LL, names[f],
                                                quoted(texts, va), quoted(texts, vb)})});
        }
    }
}

// The three memories as one run of bytes: main image, record memory, name memory.
struct Memory {
    int name;
    std::size_t start, size;
};
constexpr Memory kMemories[] = {{msg::kMainImage, 0, kMainSize},
                                {msg::kRecordMemory, kMainSize, kRecordMemorySize},
                                {msg::kNameMemory, kMainSize + kRecordMemorySize, kNameSize}};
constexpr std::size_t kTotal = kMainSize + kRecordMemorySize + kNameSize;

std::uint8_t& byteAt(ImageCopy& copy, std::size_t at) {
    if (at < kMainSize) return copy.main[at];
    if (at < kMainSize + kRecordMemorySize) return copy.records[at - kMainSize];
    return copy.names[at - kMainSize - kRecordMemorySize];
}
std::uint8_t byteAt(const ImageCopy& copy, std::size_t at) {
    return byteAt(const_cast<ImageCopy&>(copy), at);
}

// Bytes that the channel and group lines already speak for: the record and name of every
// channel that has a line, on either side, and of every channel whose record moved (a
// channel made or deleted before it); the group record and name of a group with a channel
// line or a line of its own; and the directory (group index and slot list) when any channel
// has a line, as it follows from which channels exist. A frequency's step bits follow the
// frequency. A byte of a channel or group that no line speaks for (a name of blanks against
// one of 0xFF) stays to be reported as bytes.
std::vector<bool> describedBytes(const RadioImage& a, const RadioImage& b, const Spoken& spoken) {
    std::vector<bool> covered(kTotal, false);
    auto cover = [&](std::size_t from, std::size_t length) {
        for (std::size_t i = from; i < from + length && i < kTotal; ++i) covered[i] = true;
    };
    constexpr std::size_t kNames = kMainSize + kRecordMemorySize;
    const ChannelStore storeA = ChannelStore::reader(a), storeB = ChannelStore::reader(b);
    std::set<int> groups;
    for (const auto& channel : spoken.channels) groups.insert(channel.first);
    for (int g = 0; g < kGroupCount; ++g) {
        std::set<int> indexes;
        for (const ChannelStore* store : {&storeA, &storeB})
            if (store->groupInUse(g))
                for (int c : store->channelIndexes(g)) indexes.insert(c);
        for (int c : indexes) {
            const int idA = storeA.findChannel(g, c), idB = storeB.findChannel(g, c);
            if (idA == idB && !spoken.channels.count({g, c})) continue;
            for (int id : {idA, idB}) {
                if (id < 0 || id >= kChannelRecordCount) continue;
                const auto at = static_cast<std::size_t>(id);
                cover(kChannelRecords + kChannelRecordSize * at, kChannelRecordSize);
                cover(kNames + kNameRecordSize * (at + static_cast<std::size_t>(kChannelNameBase)),
                      kNameRecordSize);
            }
        }
    }
    // The group's own lines, addressed as the listing addresses them ("Group 3: ...").
    const std::string groupWord(LanguageTexts::builtinEnglish().text(345));
    for (int g = 0; g < kGroupCount; ++g) {
        const std::string prefix = groupWord + " " + std::to_string(g + 1) + ": ";
        const auto own = spoken.settings.lower_bound(prefix);
        if (own != spoken.settings.end() && own->rfind(prefix, 0) == 0) groups.insert(g);
    }
    for (int g : groups) {
        const auto at = static_cast<std::size_t>(g);
        cover(kGroupRecords + kGroupRecordSize * at, kGroupRecordSize);
        cover(kNames + kNameRecordSize * at, kNameRecordSize);
    }
    if (!spoken.channels.empty()) {
        cover(kGroupIndex, 2 * static_cast<std::size_t>(kGroupCount));
        cover(kSlotList, kChannelRecords - kSlotList);
    }
    return covered;
}

// Bytes that a changed setting's own field holds: A, with B's channels and groups, and B's
// values of the settings that differ typed in as `set` would, ends up with B's bytes there.
// They belong to the setting's line however little of them shows alone (the bytes after
// the end of a dial number, a name's blanks). Two rounds, as a setting may need one listed
// after it.
void coverSettingFields(const RadioImage& a, const RadioImage& b, const View& viewA,
                        const View& viewB, const LanguageTexts& texts, std::vector<bool>& covered) {
    const std::map<std::string, std::string> inA(viewA.settings.begin(), viewA.settings.end());
    std::vector<const std::pair<std::string, std::string>*> changed;
    for (const auto& setting : viewB.settings) {
        const auto it = inA.find(setting.first);
        if (it == inA.end() || it->second != setting.second) changed.push_back(&setting);
    }
    if (changed.empty()) return;
    RadioImage trial = a;
    for (std::size_t i = 0; i < kTotal; ++i)
        if (covered[i]) byteAt(trial.working(), i) = byteAt(b.working(), i);
    FeatureContext context{trial, texts};
    for (int round = 0; round < 2; ++round)
        for (const auto* setting : changed) applySetting(context, setting->first, setting->second);
    for (std::size_t i = 0; i < kTotal; ++i) {
        const std::uint8_t was = byteAt(a.working(), i), now = byteAt(b.working(), i);
        if (was != now && byteAt(trial.working(), i) == now) covered[i] = true;
    }
}

class HiddenBytes {
  public:
    HiddenBytes(const RadioImage& a, const ImageCopy& b, const View& viewA,
                const LanguageTexts& texts)
        : a_(a), b_(b), viewA_(viewA), texts_(texts) {}

    // Splits [from, to) until each part either shows in the windows or does not.
    void search(std::size_t from, std::size_t to) {
        RadioImage trial = a_;
        for (std::size_t i = from; i < to; ++i) byteAt(trial.working(), i) = byteAt(b_, i);
        if (viewOf(trial, texts_) == viewA_) {
            if (!ranges.empty() && ranges.back().second == from)
                ranges.back().second = to;
            else
                ranges.emplace_back(from, to);
            return;
        }
        if (to - from == 1) return;
        const std::size_t middle = from + (to - from) / 2;
        search(from, middle);
        search(middle, to);
    }

    std::vector<std::pair<std::size_t, std::size_t>> ranges;

  private:
    const RadioImage& a_;
    const ImageCopy& b_;
    const View& viewA_;
    const LanguageTexts& texts_;
};

std::string hexBytes(const ImageCopy& copy, std::size_t from, std::size_t to) {
    constexpr std::size_t kShown = 16;
    std::string out;
    char hex[4];
    for (std::size_t i = from; i < to && i < from + kShown; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", byteAt(copy, i));
        out += (i > from ? " " : "") + std::string(hex);
    }
    if (to - from > kShown) out += " ...";
    return out;
}

void byteLines(const std::vector<std::pair<std::size_t, std::size_t>>& ranges, const ImageCopy& a,
               const ImageCopy& b, const LanguageTexts& texts, std::vector<DiffLine>& out) {
    for (const Memory& memory : kMemories) {
        for (auto [from, to] : ranges) {
            // A range never spans two memories in the report.
            from = std::max(from, memory.start);
            to = std::min(to, memory.start + memory.size);
            if (from >= to) continue;
            const std::string name(texts.text(memory.name));
            const auto first = static_cast<long long>(from - memory.start);
            const auto last = static_cast<long long>(to - 1 - memory.start);
            out.push_back({DiffKind::Bytes,
                           to - from == 1 ? formatText(texts, msg::kByteDiffers,
                                                       {name, first, hexBytes(a, from, to),
                                                        hexBytes(b, from, to)})
                                          : formatText(texts, msg::kBytesDiffer,
                                                       {name, first, last, hexBytes(a, from, to),
                                                        hexBytes(b, from, to)})});
        }
    }
}

}  // namespace

std::vector<DiffLine> diffConfigurations(const RadioImage& a, const RadioImage& b,
                                         const LanguageTexts& texts) {
    std::vector<DiffLine> out;
    if (a.working() == b.working()) return out;
    RadioImage copyA = a, copyB = b;
    const View viewA = viewOf(copyA, texts);
    const View viewB = viewOf(copyB, texts);
    Spoken spoken;
    settingLines(viewA, viewB, texts, out, spoken);
    channelLines(viewA, viewB, texts, out, spoken);

    std::vector<bool> covered = describedBytes(a, b, spoken);
    coverSettingFields(a, b, viewA, viewB, texts, covered);
    HiddenBytes hidden(a, b.working(), viewA, texts);
    for (std::size_t i = 0; i < kTotal;) {
        if (covered[i] || byteAt(a.working(), i) == byteAt(b.working(), i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < kTotal && !covered[end] &&
               byteAt(a.working(), end) != byteAt(b.working(), end))
            ++end;
        hidden.search(i, end);
        i = end;
    }
    byteLines(hidden.ranges, a.working(), b.working(), texts, out);
    return out;
}

}  // namespace zid
