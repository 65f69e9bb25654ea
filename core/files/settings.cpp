/*
 * Converts the values kept between runs to and from the text a SettingsStore holds, and gives
 * tests a map-backed store. Reading goes through readString or readInt into the parse functions,
 * which turn anything absent or malformed into nullopt or a default. Writing formats the values
 * back into text that the same parsers accept. Start-up values and the window placement are read
 * and written by separate calls, so writeExitSettings leaves LastWinPos untouched.
 */
#include "core/files/settings.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace zid {

namespace {

// Section "Backup" and key "ComPort" become "Backup/ComPort", the map key in MemorySettingsStore.
std::string keyOf(std::string_view section, std::string_view key) {
    return std::string(section) + "/" + std::string(key);
}

// Splits text at ':' and reads each part with `base`; nothing when any part is not a number.
std::optional<std::vector<long>> parseNumbers(std::string_view text, int base) {
    std::vector<long> numbers;
    // An empty text is rejected rather than read as an empty list of numbers.
    if (text.empty()) return std::nullopt;
    while (true) {
        const auto colon = text.find(':');
        std::string_view part = text.substr(0, colon);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        // After spaces are trimmed, one leading '+' is dropped because from_chars does not take a
        // sign of '+'. In base 16, " +1A : ff" gives {26, 255}.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        long value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value, base);
        // An empty part (as in "1::2" or a trailing colon), trailing characters, or a value
        // outside long all reject the whole text.
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size())
            return std::nullopt;
        numbers.push_back(value);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return numbers;
}

// Writes bytes [from, to) as two uppercase hex digits each, joined by ':'. 0x0A, 0xFF gives
// "0A:FF", which parseNumbers in base 16 reads back. An empty range gives "".
std::string hexBytes(const ModelRecordBytes& record, std::size_t from, std::size_t to) {
    std::string text;
    char byte[4];
    for (std::size_t i = from; i < to; ++i) {
        std::snprintf(byte, sizeof byte, "%02X", record[i]);
        if (!text.empty()) text += ':';
        text += byte;
    }
    return text;
}

}  // namespace

std::optional<std::string> MemorySettingsStore::readString(std::string_view section,
                                                           std::string_view key) const {
    const auto it = values.find(keyOf(section, key));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<long> MemorySettingsStore::readInt(std::string_view section,
                                                 std::string_view key) const {
    const auto text = readString(section, key);
    if (!text) return std::nullopt;
    // "12" gives 12, but "1:2" gives nullopt because exactly one number is required.
    const auto numbers = parseNumbers(*text, 10);
    if (!numbers || numbers->size() != 1) return std::nullopt;
    return numbers->front();
}

void MemorySettingsStore::writeString(std::string_view section, std::string_view key,
                                      std::string_view value) {
    values[keyOf(section, key)] = std::string(value);
}

void MemorySettingsStore::writeInt(std::string_view section, std::string_view key, long value) {
    values[keyOf(section, key)] = std::to_string(value);
}

std::optional<ModelRecordBytes> parseModelRecord(std::string_view lastModel,
                                                 std::string_view lastModel2) {
    const auto first = parseNumbers(lastModel, 16);
    const auto second = parseNumbers(lastModel2, 16);
    // LastModel must hold 8 numbers and LastModel2 must hold 2. Both are checked before any byte
    // is stored.
    if (!first || !second || first->size() != 8 || second->size() != 2) return std::nullopt;
    ModelRecordBytes record{};
    std::size_t i = 0;
    // Fills record[0..7] from LastModel, then record[8..9] from LastModel2. A value such as "-1"
    // or "100" (256) rejects the record, as does one that fails isValidModelRecord.
    for (const auto* part : {&*first, &*second})
        for (long value : *part) {
            if (value < 0 || value > 0xFF) return std::nullopt;
            record[i++] = static_cast<std::uint8_t>(value);
        }
    if (!isValidModelRecord(record)) return std::nullopt;
    return record;
}

int parseComPort(std::optional<long> stored) {
    // Ports 1 to 20 are kept. Absent, 0 or 21 all give port 1.
    if (!stored || *stored < 1 || *stored > 20) return 1;
    return static_cast<int>(*stored);
}

bool parseCloseDelay(std::optional<long> stored) {
    // Only a stored 1 turns the delay on; 2 gives false.
    return stored && *stored == 1;
}

std::optional<WindowPlacement> parseWindowPlacement(std::string_view text) {
    const auto numbers = parseNumbers(text, 10);
    // The ±1,000,000 bound keeps each cast to int from overflowing.
    if (!numbers || numbers->size() != 10) return std::nullopt;
    for (long n : *numbers)
        if (n < -1000000 || n > 1000000) return std::nullopt;
    const auto& n = *numbers;
    auto i = [&](std::size_t k) { return static_cast<int>(n[k]); };
    return WindowPlacement{i(0), i(1), i(2), i(3), i(4), i(5), i(6), i(7), i(8), i(9)};
}

std::string formatLastModel(const ModelRecordBytes& record) {
    return hexBytes(record, 0, 8);
}
std::string formatLastModel2(const ModelRecordBytes& record) {
    return hexBytes(record, 8, 10);
}

std::string formatWindowPlacement(const WindowPlacement& p) {
    char text[160];
    // The field order matches parseWindowPlacement, so a placement written here reads back equal.
    std::snprintf(text, sizeof text, "%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", p.flags, p.showState, p.minX,
                  p.minY, p.maxX, p.maxY, p.left, p.top, p.right, p.bottom);
    return text;
}

// The model record counts as stored only when both keys are present and parse. Otherwise the
// default record stays. An empty LastFilePath falls back to defaultFolder.
AppSettings readStartupSettings(const SettingsStore& store, std::string_view defaultFolder) {
    AppSettings settings;
    const auto lastModel = store.readString(kSettingsSection, "LastModel");
    const auto lastModel2 = store.readString(kSettingsSection, "LastModel2");
    if (lastModel && lastModel2) {
        if (const auto record = parseModelRecord(*lastModel, *lastModel2)) {
            settings.modelRecord = *record;
            settings.modelRecordFromStore = true;
        }
    }
    settings.comPort = parseComPort(store.readInt(kSettingsSection, "ComPort"));
    settings.comCloseDelay = parseCloseDelay(store.readInt(kSettingsSection, "ComCloseDelay"));
    const auto folder = store.readString(kSettingsSection, "LastFilePath");
    settings.lastFilePath = (folder && !folder->empty()) ? *folder : std::string(defaultFolder);
    return settings;
}

std::optional<WindowPlacement> readWindowPlacement(const SettingsStore& store) {
    const auto text = store.readString(kSettingsSection, "LastWinPos");
    if (!text) return std::nullopt;
    return parseWindowPlacement(*text);
}

void writeExitSettings(SettingsStore& store, const AppSettings& settings) {
    store.writeString(kSettingsSection, "LastModel", formatLastModel(settings.modelRecord));
    store.writeString(kSettingsSection, "LastModel2", formatLastModel2(settings.modelRecord));
    // Only the low byte is stored. 300 is written as 44, which parseComPort then turns into 1.
    store.writeInt(kSettingsSection, "ComPort", settings.comPort & 0xFF);
    store.writeInt(kSettingsSection, "ComCloseDelay", settings.comCloseDelay ? 1 : 0);
    store.writeString(kSettingsSection, "LastFilePath", settings.lastFilePath);
}

void writeWindowPlacement(SettingsStore& store, const WindowPlacement& placement) {
    store.writeString(kSettingsSection, "LastWinPos", formatWindowPlacement(placement));
}

}  // namespace zid
