#include "channels/channel_csv.h"

#include <algorithm>
#include <optional>

#include "channels/channel_fields.h"
#include "files/language.h"
#include "model/numeric_text.h"
#include "model/tone.h"

namespace zid {

using namespace layout;

namespace {

// The exported columns: grid columns, then the channel edit fields that belong to one channel.
constexpr int kGridColumns[] = {column::kReceive,   column::kTransmit, column::kDecode,
                                column::kEncode,    column::kName,     column::kScanAdd,
                                column::kSignalling};
constexpr int kGridHeaders[] = {348, 349, 551, 550, 350, 351, 352};
constexpr int kExtraFields[] = {field::kPower,       field::kWidth,     field::kScrambler,
                                field::kBusyLockout, field::kPttId,     field::kBeatShift,
                                field::kCompander,   field::kPriority1, field::kPriority2,
                                field::kHome,        field::kEmergency};
constexpr std::size_t kColumnCount = 2 + std::size(kGridColumns) + std::size(kExtraFields);
constexpr std::size_t kMaxRows = 160 * 254 + 1;

std::string quote(const std::string& value) {
    if (value.find_first_of(",\"\n\r") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) out += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string line(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + quote(fields[i]);
    return out + "\n";
}

std::string trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

std::optional<long> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(text);
}

// A tone as a person would type it: off, "Dnnn" with octal digits and N/I, or 67.0..254.1 Hz.
bool soundTone(const std::string& text, std::string_view off) {
    if (text.empty() || text == off) return true;
    if (text[0] == 'D') {
        return text.size() == 5 &&
               std::all_of(text.begin() + 1, text.begin() + 4,
                           [](char c) { return c >= '0' && c <= '7'; }) &&
               (text[4] == 'N' || text[4] == 'I');
    }
    const char point = localeDecimalPoint();
    bool seenPoint = false;
    for (char c : text) {
        if (c == point && !seenPoint)
            seenPoint = true;
        else if (c < '0' || c > '9')
            return false;
    }
    const double hz = parseNumber(text, point);
    return hz >= 67.0 && hz <= 254.1;
}

}  // namespace

bool parseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& problem,
              std::size_t maxRecords) {
    long lineNo = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord record{lineNo, {}};
        std::string field;
        bool quoted = false;
        bool endOfRecord = false;
        while (i < text.size() && !endOfRecord) {
            const char c = text[i++];
            if (quoted) {
                if (c == '"') {
                    if (i < text.size() && text[i] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == '\n') ++lineNo;
                    field += c;
                }
            } else if (c == '"' && field.empty()) {
                quoted = true;
            } else if (c == ',') {
                record.fields.push_back(field);
                field.clear();
            } else if (c == '\n' || c == '\r') {
                if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
                endOfRecord = true;
                ++lineNo;
            } else {
                field += c;
            }
        }
        if (quoted) {
            problem = "line " + std::to_string(record.line) + ": a quoted field is not closed";
            return false;
        }
        record.fields.push_back(field);
        const bool blank = record.fields.size() == 1 && trim(record.fields[0]).empty();
        if (!blank) {
            if (records.size() >= maxRecords) {
                problem = "more than " + std::to_string(maxRecords) +
                          " rows; a configuration holds at most " + std::to_string(maxRecords - 1) +
                          " channel positions";
                return false;
            }
            records.push_back(std::move(record));
        }
    }
    return true;
}

std::string exportChannelsCsv(RadioImage& image, const LanguageTexts& texts) {
    const ChannelFields fields(image, texts);
    std::vector<std::string> header{std::string(texts.text(345)), std::string(texts.text(344))};
    for (int t : kGridHeaders) header.emplace_back(texts.text(t));
    for (int f : kExtraFields)
        header.emplace_back(texts.text(channelFields()[static_cast<std::size_t>(f)].labelText));
    std::string out = line(header);
    const ChannelStore store = ChannelStore::reader(image);
    for (int g = 0; g < kGroupCount; ++g) {
        for (int c : store.channelIndexes(g)) {
            if (!store.channelExists(g, c)) continue;
            std::vector<std::string> row{std::to_string(g + 1), std::to_string(c + 1)};
            for (int col : kGridColumns) {
                std::string text = fields.cells().cellText(g, c, col);
                if (col == column::kName)
                    text = trimEnd(text);  // the blank padding is not part of the name
                row.push_back(text);
            }
            for (int f : kExtraFields) row.push_back(fields.fieldText(g, c, f));
            out += line(row);
        }
    }
    return out;
}

CsvImportReport importChannelsCsv(RadioImage& image, const LanguageTexts& texts,
                                  std::string_view csv) {
    CsvImportReport report;
    std::vector<CsvRecord> records;
    if (csv.find('\0') != std::string_view::npos) {
        report.refused = true;
        report.problem = "the file holds zero bytes; it is not a CSV text file";
        return report;
    }
    if (!parseCsv(csv, records, report.problem, kMaxRows)) {
        report.refused = true;
        return report;
    }
    if (records.empty()) return report;
    if (records.front().fields.size() != kColumnCount) {
        report.refused = true;
        report.problem = "the header has " + std::to_string(records.front().fields.size()) +
                         " columns, " + std::to_string(kColumnCount) +
                         " expected (export a file to see the layout)";
        return report;
    }
    const std::string off(texts.text(kToneOffText));
    auto itemValue = [&](const std::string& text,
                         std::initializer_list<int> items) -> std::optional<int> {
        int value = 0;
        for (int t : items) {
            if (text == texts.text(t)) return value;
            ++value;
        }
        return std::nullopt;
    };
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        auto fail = [&](const std::string& reason) { report.errors.push_back({rec.line, reason}); };
        if (rec.fields.size() != kColumnCount) {
            fail("has " + std::to_string(rec.fields.size()) + " columns, " +
                 std::to_string(kColumnCount) + " expected");
            continue;
        }
        std::vector<std::string> v;
        for (const auto& f : rec.fields) v.push_back(trim(f));
        v[6] = trimEnd(rec.fields[6]);  // a name may start with blanks ("  12")
        const auto groupNumber = wholeNumber(v[0]);
        const auto channelNumber = wholeNumber(v[1]);
        if (!groupNumber || *groupNumber < 1 || *groupNumber > kGroupCount) {
            fail("group \"" + v[0] + "\" is not a number from 1 to 160");
            continue;
        }
        if (!channelNumber || *channelNumber < 1 ||
            *channelNumber > image.limits().maxChannelNumber) {
            fail("channel \"" + v[1] + "\" is not a number from 1 to " +
                 std::to_string(image.limits().maxChannelNumber));
            continue;
        }
        const int g = static_cast<int>(*groupNumber) - 1;
        const int c = static_cast<int>(*channelNumber) - 1;

        // A row that does not go through completely is taken back.
        RadioImage& target = image;
        const ImageCopy before = target.working();
        ChannelFields fields(target, texts);
        ChannelCells& cells = fields.cells();
        const std::string& rx = v[2];
        std::string reason;
        if (rx.empty()) reason = "no receive frequency";
        const int nameLength = cells.nameLength();
        if (reason.empty() && v[6].size() > static_cast<std::size_t>(nameLength))
            reason = "name \"" + v[6] + "\" is longer than " + std::to_string(nameLength) +
                     " characters";
        if (reason.empty() &&
            !std::all_of(v[6].begin(), v[6].end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; }))
            reason = "name holds characters the radio cannot show";
        if (reason.empty() && (!soundTone(v[4], off) || !soundTone(v[5], off)))
            reason = "bad tone \"" + (soundTone(v[4], off) ? v[5] : v[4]) + "\"";
        const auto scan = itemValue(v[7], {354, 355});
        const auto signalling = itemValue(v[8], {278, 247, 356, 357, 358});
        const auto power = itemValue(v[9], {203, 199});
        const auto width = itemValue(v[10], {387, 386});
        if (reason.empty() && !scan)
            reason = "scan add \"" + v[7] + "\" is not a choice of the list";
        if (reason.empty() && !signalling)
            reason = "signalling \"" + v[8] + "\" is not a choice of the list";
        if (reason.empty() && !power)
            reason = "TX power \"" + v[9] + "\" is not a choice of the list";
        if (reason.empty() && !v[10].empty() && !width)
            reason = "wide/narrow \"" + v[10] + "\" is not a choice of the list";
        std::optional<long> scrambler;
        if (v[11] == texts.text(278) || v[11].empty())
            scrambler = 0;
        else if (const auto n = wholeNumber(v[11]); n && *n >= 1 && *n <= 16)
            scrambler = *n;
        if (reason.empty() && !scrambler)
            reason = "voice scrambler \"" + v[11] + "\" is not off or 1 to 16";
        std::vector<bool> checks;
        for (std::size_t k = 12; k < kColumnCount && reason.empty(); ++k) {
            const bool reference = k >= 16;
            const auto yes = itemValue(v[k], reference ? std::initializer_list<int>{278, 277}
                                                       : std::initializer_list<int>{280, 279});
            if (!yes)
                reason = "\"" + v[k] + "\" is not yes or no";
            else
                checks.push_back(*yes == 1);
        }
        if (!reason.empty()) {
            fail(reason);
            continue;
        }
        ChannelStore& store = cells.store();
        if (store.findSlot(g, c) >= 0) store.deleteChannel(g, c);
        if (store.channelsInUse() >= image.limits().maxChannels)
            reason = "no free channel record";
        else if (!cells.setCellText(rx, g, c, column::kReceive, false).accepted)
            reason = "receive frequency " + rx + " is outside the band";
        if (reason.empty() && !v[3].empty() &&
            !cells.setCellText(v[3], g, c, column::kTransmit, false).accepted)
            reason = "transmit frequency " + v[3] + " is outside the band";
        if (!reason.empty()) {
            target.working() = before;
            fail(reason);
            continue;
        }
        cells.setCellText(v[4].empty() ? off : v[4], g, c, column::kDecode, false);
        cells.setCellText(v[5].empty() ? off : v[5], g, c, column::kEncode, false);
        cells.setCellText(v[6], g, c, column::kName, false);
        cells.setCellChoice(g, c, column::kScanAdd, *scan);
        cells.setCellChoice(g, c, column::kSignalling, *signalling);
        fields.setList(g, c, field::kPower, *power);
        if (width) fields.setList(g, c, field::kWidth, *width);
        fields.setScrambler(g, c, std::to_string(*scrambler));
        const int checkFields[] = {field::kBusyLockout, field::kPttId,     field::kBeatShift,
                                   field::kCompander,   field::kPriority1, field::kPriority2,
                                   field::kHome,        field::kEmergency};
        for (std::size_t k = 0; k < std::size(checkFields); ++k)
            fields.setChecked(g, c, checkFields[k], checks[k]);
        ++report.applied;
    }
    return report;
}

}  // namespace zid
