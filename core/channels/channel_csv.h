#pragma once
// Channels as CSV: one row per channel with the columns of the CSV column table. An import
// is an update: a row changes only the cells it gives of its channel, or makes the channel.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

std::string exportChannelsCsv(RadioImage& image, const LanguageTexts& texts);

struct CsvRowError {
    long line;  // 1-based line of the CSV
    std::string reason;
};

struct CsvChange {
    std::string column;  // header text
    std::string before, after;
    // The cell as given when it was stored as another value (a frequency cut to the channel
    // step), else empty. Such a cell is listed even when the channel kept its value.
    std::string given;
};

// A row that was applied: its channel (1-based numbers), whether it was made new, and what
// of it changed (nothing for a row that matched the channel).
struct CsvRowChange {
    long line;
    int group, channel;
    bool created;
    std::vector<CsvChange> changes;

    // Whether the channel is new or any value of it moved.
    bool changedChannel() const;
};

struct CsvImportReport {
    bool refused = false;  // the whole file was refused (reason in `problem`), nothing changed
    std::string problem;
    std::vector<CsvRowChange> rows;
    std::vector<CsvRowError> errors;
};

// Applies every row that is sound; a refused row changes nothing.
CsvImportReport importChannelsCsv(RadioImage& image, const LanguageTexts& texts,
                                  std::string_view csv);

// What a CSV line (a record, with the line breaks inside its quotes) and one cell may hold,
// how many cells a row may have up to its last non-blank one, and how many all rows may
// have together: a full channel list needs far less, and a file beyond them is refused
// before it takes many times its size in memory.
inline constexpr std::size_t kCsvLineLimit = 64 * 1024;
inline constexpr std::size_t kCsvCellLimit = 1024;
inline constexpr std::size_t kCsvCellsLimit = 256;
inline constexpr std::size_t kCsvCellsInAll = 2 * 1024 * 1024;

// One CSV line of fields, quoted where needed, ending in a line break.
std::string csvLine(const std::vector<std::string>& fields);

// CSV lines split into fields (quotes, doubled quotes, commas and line breaks in quotes),
// read as spreadsheets save them: a UTF-8 byte order mark is skipped, so is a row whose
// cells are all blank, and blank cells at the end of a row are dropped beyond the width of
// the first row (the header), whose own blank cells at the end are dropped too. A line, a
// cell or a row beyond the limits above refuses the whole text.
struct CsvRecord {
    long line;
    std::vector<std::string> fields;
};
// A problem is worded in `texts`.
bool parseCsv(const LanguageTexts& texts, std::string_view text, std::vector<CsvRecord>& records,
              std::string& problem, std::size_t maxRecords);

}  // namespace zid
