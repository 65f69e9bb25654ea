/*
 * Loads the text of a CSV file for an import and words the results. readCsvFile turns away
 * folders, special files and paths that will not open, then hands the stream to readCsvStream.
 * readCsvStream reads 64 KiB chunks while tracking line numbers and lengths, so an overlong line
 * fails at once, and afterwards checks for read errors, size and emptiness. csvChangeText renders
 * one row's changes in fixed English for the terminal. csvReportText builds the localised summary
 * and per-line messages of a whole report, with rounded values listed before refused rows.
 */
#include "core/channels/csv_report.h"

#include <fstream>
#include <system_error>

#include "core/files/file_system.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

std::string readCsvStream(const LanguageTexts& texts, std::istream& in, const std::string& name,
                          std::string& text) {
    text.clear();
    char chunk[65536];
    // A line beyond what any line may hold refuses the file as soon as it is seen, not once
    // all of it has been read.
    long line = 1;
    std::size_t lineLength = 0;
    bool afterCr = false;
    // Reading stops once the text exceeds kCsvFileLimit, so at most one chunk beyond the limit is
    // held before the size check below refuses the file.
    while (in && text.size() <= kCsvFileLimit) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        for (std::size_t k = 0; k < got; ++k) {
            const char c = chunk[k];
            if (c == '\r' || c == '\n') {
                if (c == '\r' || !afterCr) ++line;
                afterCr = c == '\r';
                lineLength = 0;
                continue;
            }
            afterCr = false;
            // Length is counted in bytes, not characters, and the reported line is the one being
            // read.
            if (++lineLength > kCsvLineLimit)
                return formatText(texts, msg::kNamedProblem,
                                  {name, formatText(texts, msg::kLineTooLong,
                                                    {static_cast<long long>(line),
                                                     static_cast<long long>(kCsvLineLimit)})});
        }
        text.append(chunk, got);
    }
    // A read error must not pass for the end of the file: the rows after it would be lost.
    if (in.bad()) return formatText(texts, msg::kReadFailed, {name});
    if (text.size() > kCsvFileLimit) return formatText(texts, msg::kFileTooLarge, {name});
    // A file with no cell in it (nothing, or only the mark some editors write, blanks, commas
    // and line breaks) is empty, however it came to be.
    std::string_view cells(text);
    // A UTF-8 byte order mark alone does not make a file non-empty.
    if (cells.starts_with("\xEF\xBB\xBF")) cells.remove_prefix(3);
    if (cells.find_first_not_of(" \t,\r\n") == std::string_view::npos)
        return formatText(texts, msg::kNamedFileEmpty, {name});
    return {};
}

std::string readCsvFile(const LanguageTexts& texts, const std::filesystem::path& path,
                        std::string& text) {
    const std::string name = pathToUtf8(path);
    std::error_code ec;
    // Asked with an error_code, so a path that cannot be examined does not throw and goes on to
    // the checks below.
    if (std::filesystem::is_directory(path, ec))
        return formatText(texts, msg::kFolderNotCsv, {name});
    // A pipe or device could block the reading for good.
    if (isSpecialFile(path)) return formatText(texts, msg::kNotRegularFile, {name});
    // Binary mode keeps CR bytes as they are, so the line counting above sees them.
    std::ifstream in(path, std::ios::binary);
    if (!in) return formatText(texts, msg::kCannotOpenFile, {name});
    return readCsvStream(texts, in, name, text);
}

std::string csvChangeText(const CsvRowChange& row) {
    std::string out = "line " + std::to_string(row.line) + ": group " + std::to_string(row.group) +
                      ", channel " + std::to_string(row.channel) + ": ";
    if (row.created) out += "new channel";
    // A created row with no changes ends at "new channel"; an existing one ends at "unchanged".
    if (row.changes.empty()) return out + (row.created ? "" : "unchanged");
    out += row.created ? ": " : "";
    for (std::size_t i = 0; i < row.changes.size(); ++i) {
        const CsvChange& change = row.changes[i];
        const std::string after =
            change.given.empty() ? change.after : change.given + " rounded to " + change.after;
        out += (i ? ", " : "") + change.column + " ";
        if (row.created)
            out += after;
        else if (change.before == change.after)
            out += after + " (unchanged)";
        else
            out += change.before + " -> " + after;
    }
    return out;
}

namespace {
std::string count(const LanguageTexts& texts, std::size_t n, int one, int many) {
    // Uses the singular message for exactly one and the plural otherwise, zero included.
    return formatText(texts, n == 1 ? one : many, {static_cast<long long>(n)});
}
}  // namespace

std::string csvReportText(const LanguageTexts& texts, const CsvImportReport& report,
                          std::string_view source, bool dryRun, std::size_t maxErrors) {
    if (report.refused)
        return formatText(texts, msg::kNamedProblem, {std::string(source), report.problem});
    // Rows neither created nor changed count as unchanged: the row count minus created minus
    // changed.
    std::size_t created = 0, changed = 0;
    for (const CsvRowChange& row : report.rows) {
        if (row.created)
            ++created;
        else if (row.changedChannel())
            ++changed;
    }
    std::string text =
        formatText(texts, dryRun ? msg::kDryRunSummary : msg::kImportSummary,
                   {count(texts, report.rows.size(), msg::kRowCount, msg::kRowsCount),
                    count(texts, created, msg::kNewChannelCount, msg::kNewChannelsCount),
                    static_cast<long long>(changed),
                    static_cast<long long>(report.rows.size() - created - changed),
                    count(texts, report.errors.size(), msg::kRowCount, msg::kRowsCount)});
    // Values stored as other values than the file gives, then the refused rows.
    std::vector<CsvRowError> lines;
    // Rounded values come first, each with its row's line, followed by the refused rows in report
    // order.
    for (const CsvRowChange& row : report.rows)
        for (const CsvChange& change : row.changes)
            if (!change.given.empty())
                lines.push_back(
                    {row.line, formatText(texts, msg::kRoundedTo,
                                          {change.column, change.given, change.after})});
    lines.insert(lines.end(), report.errors.begin(), report.errors.end());
    std::size_t shown = 0;
    for (const CsvRowError& e : lines) {
        // maxErrors caps rounded lines and errors together: with 5 lines and a cap of 3, three are
        // shown, then a note that 2 more exist; the default SIZE_MAX never stops the list.
        if (shown++ == maxErrors) {
            text += "\n" + formatText(texts, msg::kMoreErrors,
                                      {static_cast<long long>(lines.size() - maxErrors)});
            break;
        }
        text += "\n" + formatText(texts, msg::kFileLineProblem,
                                  {std::string(source), static_cast<long long>(e.line), e.reason});
    }
    return text;
}

}  // namespace zid
