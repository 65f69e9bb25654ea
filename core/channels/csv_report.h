#pragma once
// What a channel import reports, in the words the terminal and the window both show, and
// the reading of a CSV file that names the file in every problem.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "core/channels/channel_csv.h"

namespace zid {

// A channel list larger than this is not one (a full configuration is well under 1 MB).
inline constexpr std::uintmax_t kCsvFileLimit = 64 * 1024 * 1024;

// Reads a whole CSV file into text. Returns an empty string, or the problem naming the file:
// a folder, an empty file (also one of nothing but a byte order mark, blanks, commas and
// line breaks), a file too large, a line too long (found while reading), or a read that
// failed part-way.
std::string readCsvFile(const LanguageTexts& texts, const std::filesystem::path& path,
                        std::string& text);
std::string readCsvStream(const LanguageTexts& texts, std::istream& in, const std::string& name,
                          std::string& text);

// "line 3: group 1, channel 2: TX Freq. 151.00000 -> 152.00000, ..." (or "new channel: ...",
// or "unchanged"): the terminal's listing of an import, in English.
std::string csvChangeText(const CsvRowChange& row);

// The report of an import of `source`: for a refused file its problem; otherwise the
// summary line, then "source:line: column: cell rounded to value" for each value stored as
// another (a frequency off the channel step) and "source:line: reason" for each refused row
// (at most maxErrors of these lines, then how many more).
std::string csvReportText(const LanguageTexts& texts, const CsvImportReport& report,
                          std::string_view source, bool dryRun, std::size_t maxErrors = SIZE_MAX);

}  // namespace zid
