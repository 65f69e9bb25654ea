#pragma once
// Channels as CSV: one row per channel with the grid's columns and the channel edit fields
// as the windows show them; an import applies rows through the same cell rules.
#include <string>
#include <string_view>
#include <vector>

#include "model/radio_image.h"

namespace zid {

class LanguageTexts;

std::string exportChannelsCsv(RadioImage& image, const LanguageTexts& texts);

struct CsvRowError {
    long line;  // 1-based line of the CSV
    std::string reason;
};

struct CsvImportReport {
    bool refused = false;  // the whole file was refused (reason in `problem`)
    std::string problem;
    int applied = 0;
    std::vector<CsvRowError> errors;
};

// Applies every row that is sound; a refused row changes nothing.
CsvImportReport importChannelsCsv(RadioImage& image, const LanguageTexts& texts,
                                  std::string_view csv);

// CSV lines split into fields (quotes, doubled quotes, commas and line breaks in quotes).
struct CsvRecord {
    long line;
    std::vector<std::string> fields;
};
bool parseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& problem,
              std::size_t maxRecords);

}  // namespace zid
