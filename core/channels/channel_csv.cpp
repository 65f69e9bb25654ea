/*
 * Reads and writes the channel list as CSV text. parseCsv splits text into records of possibly
 * quoted fields while enforcing size limits. exportChannelsCsv writes a header of language column
 * names, then one row per existing channel, group by group. importChannelsCsv refuses the whole
 * file on NUL bytes, a parse problem or a bad header. Otherwise mapHeader ties each header cell to
 * a table column, and applyRow applies each later row through the column table, restoring a
 * snapshot when a cell is refused and recording errors or changes per row in the report.
 */
#include "core/channels/channel_csv.h"

#include <algorithm>
#include <optional>

#include "core/channels/csv_columns.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

using namespace layout;

namespace {

// 160 * 254 + 1 gives 40641 records, the header row among them. The too-many-rows message is given
// both this count and one less.
constexpr std::size_t kMaxRows = 160 * 254 + 1;

std::string quote(const std::string& value) {
    // Quoting happens only when the value holds a comma, quote or line break, with inner quotes
    // doubled, so a"b becomes "a""b".
    if (value.find_first_of(",\"\n\r") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) out += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return trimEnd(s);
}

std::optional<long> wholeNumber(const std::string& text) {
    // Only up to six plain digits are taken, with no sign or blanks, so stol cannot overflow.
    // "007" gives 7, while "-1" and "1.5" give nothing.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(text);
}

}  // namespace

bool CsvRowChange::changedChannel() const {
    // A rounded cell whose text ends up equal to the old text does not count as a change here.
    return created || std::any_of(changes.begin(), changes.end(),
                                  [](const CsvChange& c) { return c.before != c.after; });
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string out;
    // Fields are joined by commas, each quoted only when needed, and the line ends with a newline.
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + quote(fields[i]);
    return out + "\n";
}

bool parseCsv(const LanguageTexts& texts, std::string_view text, std::vector<CsvRecord>& records,
              std::string& problem, std::size_t maxRecords) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the mark some editors write
    long lineNo = 1;
    std::size_t i = 0;
    auto blankCell = [](const std::string& f) { return trim(f).empty(); };
    std::size_t cellsInAll = 0;
    while (i < text.size()) {
        // A record keeps the line number it starts on. lineNo also counts line breaks inside
        // quoted fields, so later records keep their true file line numbers.
        CsvRecord record{lineNo, {}};
        std::string field;
        bool quoted = false;
        bool endOfRecord = false;
        const std::size_t start = i;
        // Blank cells past the limit are dropped as the width rule would drop them; a cell
        // after them that is not blank makes the row too wide.
        auto endField = [&] {
            if (record.fields.size() < kCsvCellsLimit) {
                record.fields.push_back(std::move(field));
            } else if (!blankCell(field)) {
                problem = formatText(
                    texts, msg::kTooManyCells,
                    {static_cast<long long>(record.line), static_cast<long long>(kCsvCellsLimit)});
                return false;
            }
            field.clear();
            return true;
        };
        auto cellTooLarge = [&] {
            if (field.size() <= kCsvCellLimit) return false;
            problem = formatText(texts, msg::kCellTooLarge,
                                 {static_cast<long long>(record.line), csvExcerpt(field),
                                  static_cast<long long>(kCsvCellLimit)});
            return true;
        };
        while (i < text.size() && !endOfRecord) {
            // Length is counted from the record's first character, so a quoted field spanning
            // several lines counts in full.
            if (i - start > kCsvLineLimit) {
                problem = formatText(
                    texts, msg::kLineTooLong,
                    {static_cast<long long>(record.line), static_cast<long long>(kCsvLineLimit)});
                return false;
            }
            // The check runs before each character and again after the record, so a field stops
            // just past kCsvCellLimit rather than growing with the rest of the text.
            if (cellTooLarge()) return false;
            const char c = text[i++];
            if (quoted) {
                if (c == '"') {
                    // Inside quotes, a doubled quote is one literal quote and a single quote ends
                    // quoting. Characters after the closing quote still join the same field.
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
                if (!endField()) return false;
            } else if (c == '\n' || c == '\r') {
                // \r\n, a lone \r and a lone \n each end one record.
                if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
                endOfRecord = true;
                ++lineNo;
            } else {
                field += c;
            }
        }
        if (quoted) {
            problem =
                formatText(texts, msg::kQuoteNotClosed, {static_cast<long long>(record.line)});
            return false;
        }
        if (cellTooLarge()) return false;
        // The last field is closed even without a final line break, so a line with no commas still
        // yields one field.
        if (!endField()) return false;
        // What spreadsheets save beyond the table: rows of nothing but commas, and empty
        // cells past the last column of the header.
        if (std::all_of(record.fields.begin(), record.fields.end(), blankCell)) continue;
        // The header's width is the measure for data rows. For example, "1,2,, " under a 3-cell
        // header loses the blank fourth cell and keeps 3. The header itself is only trimmed down
        // to 1 cell.
        const std::size_t width = records.empty() ? 1 : records.front().fields.size();
        while (record.fields.size() > width && blankCell(record.fields.back()))
            record.fields.pop_back();
        cellsInAll += record.fields.size();
        // Only kept rows count, after their trailing blanks are dropped.
        if (cellsInAll > kCsvCellsInAll) {
            problem = formatText(texts, msg::kTooManyCellsInAll,
                                 {static_cast<long long>(kCsvCellsInAll)});
            return false;
        }
        // This is checked before the push, so exactly maxRecords records can be accepted.
        if (records.size() >= maxRecords) {
            problem = formatText(
                texts, msg::kTooManyRows,
                {static_cast<long long>(maxRecords), static_cast<long long>(maxRecords - 1)});
            return false;
        }
        records.push_back(std::move(record));
    }
    return true;
}

std::string exportChannelsCsv(RadioImage& image, const LanguageTexts& texts) {
    const auto& columns = csvColumns();
    std::vector<std::string> header;
    // Header cells follow the table order in the current language.
    for (std::size_t i = 0; i < columns.size(); ++i) header.push_back(csvHeader(texts, i));
    std::string out = csvLine(header);
    ChannelFields fields(image, texts);
    const ChannelStore& store = fields.cells().store();
    for (int g = 0; g < kGroupCount; ++g) {
        // Groups run in ascending order, and channels in the order the store lists them within
        // each group.
        for (int c : store.channelIndexes(g)) {
            if (!store.channelExists(g, c)) continue;
            const CsvChannel ch{image, fields, texts, g, c};
            std::vector<std::string> row;
            for (const CsvColumn& column : columns) row.push_back(column.text(ch));
            out += csvLine(row);
        }
    }
    return out;
}

namespace {

std::string headerList(const LanguageTexts& texts) {
    std::string out;
    for (std::size_t i = 0; i < csvColumns().size(); ++i)
        out += (i ? "," : "") + quote(csvHeader(texts, i));
    return out;
}

// Returns the first column with the role, or columns.size() when none has it.
std::size_t columnWithRole(CsvRole role) {
    const auto& columns = csvColumns();
    return static_cast<std::size_t>(
        std::find_if(columns.begin(), columns.end(),
                     [role](const CsvColumn& c) { return c.role == role; }) -
        columns.begin());
}

// Finds the table column of every header cell; columns may stand in any order.
bool mapHeader(const CsvRecord& header, const LanguageTexts& texts,
               std::vector<std::size_t>& columnOf, std::string& problem) {
    const auto& columns = csvColumns();
    const auto& cells = header.fields;
    // A semicolon in any header cell refuses the file, and the message shows the comma-separated
    // header expected.
    const bool semicolons = std::any_of(cells.begin(), cells.end(), [](const std::string& s) {
        return s.find(';') != std::string::npos;
    });
    if (semicolons) {
        problem = formatText(texts, msg::kSemicolons, {headerList(texts)});
        return false;
    }
    const auto known = [&](const std::string& cell) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (sameWord(trim(cell), csvHeader(texts, i))) return true;
        return false;
    };
    // A first cell that is a plain number, or no known header cell at all, means the first row is
    // not a header.
    if (wholeNumber(trim(cells.front())) || std::none_of(cells.begin(), cells.end(), known)) {
        problem = formatText(texts, msg::kNoHeader, {headerList(texts)});
        return false;
    }
    std::vector<bool> taken(columns.size(), false);
    for (const std::string& cell : cells) {
        const std::string name = trim(cell);
        std::size_t found = columns.size();
        bool twice = false;
        // A language may give two columns the same header: they are taken in table order.
        for (std::size_t i = 0; i < columns.size() && found == columns.size(); ++i) {
            if (!sameWord(name, csvHeader(texts, i))) continue;
            if (taken[i])
                twice = true;
            else
                found = i;
        }
        if (found == columns.size()) {
            problem = twice ? formatText(texts, msg::kColumnTwice, {csvExcerpt(name)})
                            : formatText(texts, msg::kUnknownColumn,
                                         {csvExcerpt(name), headerList(texts)});
            return false;
        }
        taken[found] = true;
        columnOf.push_back(found);
    }
    // Group, channel and receive are required. The message names the missing one and lists all
    // three.
    for (CsvRole role : {CsvRole::Group, CsvRole::Channel, CsvRole::Receive}) {
        if (taken[columnWithRole(role)]) continue;
        problem = formatText(texts, msg::kColumnMissing,
                             {csvHeader(texts, columnWithRole(role)),
                              csvHeader(texts, columnWithRole(CsvRole::Group)),
                              csvHeader(texts, columnWithRole(CsvRole::Channel)),
                              csvHeader(texts, columnWithRole(CsvRole::Receive))});
        return false;
    }
    return true;
}

// One row: its key cells, then every given cell in table order; a refused cell takes the
// whole row back.
void applyRow(RadioImage& image, const LanguageTexts& texts, const CsvRecord& row,
              const std::vector<std::size_t>& columnOf, CsvImportReport& report) {
    const auto& columns = csvColumns();
    auto fail = [&](const std::string& reason) { report.errors.push_back({row.line, reason}); };
    // Every data row must have exactly as many cells as the header. parseCsv has already dropped
    // trailing blank cells beyond the header's width.
    if (row.fields.size() != columnOf.size()) {
        fail(formatText(
            texts, msg::kCellCount,
            {static_cast<long long>(row.fields.size()), static_cast<long long>(columnOf.size())}));
        return;
    }
    std::vector<std::string> cell(columns.size());
    std::vector<bool> given(columns.size(), false);
    for (std::size_t k = 0; k < columnOf.size(); ++k) {
        const std::size_t i = columnOf[k];
        // Cells are trimmed at both ends, except in columns marked keepsLeadingBlanks, which lose
        // only trailing blanks.
        cell[i] = columns[i].keepsLeadingBlanks ? trimEnd(row.fields[k]) : trim(row.fields[k]);
        given[i] = true;
    }
    const std::size_t gi = columnWithRole(CsvRole::Group), ci = columnWithRole(CsvRole::Channel),
                      ri = columnWithRole(CsvRole::Receive);
    const long maxChannel = image.limits().maxChannelNumber;
    const auto group = wholeNumber(cell[gi]), channel = wholeNumber(cell[ci]);
    // The group must be 1 to kGroupCount and the channel 1 to the model's maxChannelNumber. Text
    // such as "0" or "x" refuses the row, naming the column and the limit.
    if (!group || *group < 1 || *group > kGroupCount)
        return fail(formatText(
            texts, msg::kNumberRefused,
            {csvHeader(texts, gi), csvExcerpt(cell[gi]), static_cast<long long>(kGroupCount)}));
    if (!channel || *channel < 1 || *channel > maxChannel)
        return fail(formatText(
            texts, msg::kNumberRefused,
            {csvHeader(texts, ci), csvExcerpt(cell[ci]), static_cast<long long>(maxChannel)}));
    if (cell[ri].empty()) return fail(formatText(texts, msg::kNoReceive, {csvHeader(texts, ri)}));

    ChannelFields fields(image, texts);
    CsvChannel ch{image, fields, texts, static_cast<int>(*group) - 1,
                  static_cast<int>(*channel) - 1};
    const bool existed = fields.cells().store().channelExists(ch.g, ch.c);
    std::vector<std::string> before(columns.size());
    // Before-texts are taken only for an existing channel. For a new one they stay empty, so every
    // filled column is reported as a change.
    if (existed)
        for (std::size_t i = 0; i < columns.size(); ++i) before[i] = columns[i].text(ch);
    std::optional<ImageCopy> snapshot;  // taken at the first cell that may change something
    std::vector<bool> applied(columns.size(), false);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Absent or empty cells leave the field alone. Group and channel only locate the channel
        // and are never applied.
        if (!given[i] || cell[i].empty() || i == gi || i == ci) continue;
        // Existence is asked again on every cell because an earlier applied cell may have created
        // the channel. A cell already matching what the channel shows is skipped, so an unchanged
        // row takes no snapshot.
        if (fields.cells().store().channelExists(ch.g, ch.c) && cell[i] == columns[i].text(ch))
            continue;
        if (!snapshot) snapshot = image.working();
        const std::string reason = columns[i].apply(ch, cell[i]);
        if (!reason.empty()) {
            // The whole working image is restored, which also removes a channel this row created.
            image.working() = *snapshot;
            return fail(formatText(texts, msg::kNamedProblem, {csvHeader(texts, i), reason}));
        }
        applied[i] = true;
    }
    CsvRowChange result{row.line, ch.g + 1, ch.c + 1, !existed, {}};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i == gi || i == ci) continue;
        const std::string after = columns[i].text(ch);
        // A value cut on storing is said, also where the channel had it already.
        const bool rounded = applied[i] && roundedOnStoring(columns[i], cell[i], after);
        if (after != before[i] || rounded)
            result.changes.push_back(
                {csvHeader(texts, i), before[i], after, rounded ? cell[i] : std::string()});
    }
    report.rows.push_back(std::move(result));
}

}  // namespace

CsvImportReport importChannelsCsv(RadioImage& image, const LanguageTexts& texts,
                                  std::string_view csv) {
    CsvImportReport report;
    auto refuse = [&](std::string problem) {
        report.refused = true;
        report.problem = std::move(problem);
        return report;
    };
    // A NUL byte anywhere refuses the file before any parsing.
    if (csv.find('\0') != std::string_view::npos) return refuse(formatText(texts, msg::kNulBytes));
    std::vector<CsvRecord> records;
    std::string problem;
    if (!parseCsv(texts, csv, records, problem, kMaxRows)) return refuse(problem);
    // A file of only blank rows counts as empty too.
    if (records.empty()) return refuse(formatText(texts, msg::kFileEmpty));
    std::vector<std::size_t> columnOf;
    if (!mapHeader(records.front(), texts, columnOf, problem)) return refuse(problem);
    // Rows are applied one by one in file order. A refused row does not stop the next, and each
    // row sees the changes made by earlier ones.
    for (std::size_t r = 1; r < records.size(); ++r)
        applyRow(image, texts, records[r], columnOf, report);
    return report;
}

}  // namespace zid
