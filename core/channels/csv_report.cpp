#include "core/channels/csv_report.h"

#include <fstream>
#include <system_error>

#include "core/files/file_system.h"

namespace zid {

std::string readCsvStream(std::istream& in, const std::string& name, std::string& text) {
    text.clear();
    char chunk[65536];
    while (in && text.size() <= kCsvFileLimit) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // A read error must not pass for the end of the file: the rows after it would be lost.
    if (in.bad()) return "reading " + name + " failed part-way; nothing was imported";
    if (text.size() > kCsvFileLimit) return name + " is larger than 64 MB; not a channel list";
    if (text.empty()) return name + " is empty";
    return {};
}

std::string readCsvFile(const std::filesystem::path& path, std::string& text) {
    const std::string name = pathToUtf8(path);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return name + " is a folder, not a CSV file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + name;
    return readCsvStream(in, name, text);
}

std::string csvChangeText(const CsvRowChange& row) {
    std::string out = "line " + std::to_string(row.line) + ": group " + std::to_string(row.group) +
                      ", channel " + std::to_string(row.channel) + ": ";
    if (row.created) out += "new channel";
    if (row.changes.empty()) return out + (row.created ? "" : "unchanged");
    out += row.created ? ": " : "";
    for (std::size_t i = 0; i < row.changes.size(); ++i) {
        const CsvChange& change = row.changes[i];
        out += (i ? ", " : "") + change.column + " ";
        out += row.created ? change.after : change.before + " -> " + change.after;
    }
    return out;
}

namespace {
std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string csvReportText(const CsvImportReport& report, std::string_view source, bool dryRun,
                          std::size_t maxErrors) {
    if (report.refused) return std::string(source) + ": " + report.problem;
    std::size_t created = 0, changed = 0;
    for (const CsvRowChange& row : report.rows) {
        if (row.created)
            ++created;
        else if (!row.changes.empty())
            ++changed;
    }
    std::string text = dryRun ? "Dry run, nothing written: " : "";
    text += count(report.rows.size(), "row", "rows") + (dryRun ? " would apply (" : " applied (") +
            count(created, "new channel", "new channels") + ", " + std::to_string(changed) +
            " changed, " + std::to_string(report.rows.size() - created - changed) +
            " unchanged), " + count(report.errors.size(), "row", "rows") + " refused";
    std::size_t shown = 0;
    for (const CsvRowError& e : report.errors) {
        if (shown++ == maxErrors) {
            text += "\n... and " + std::to_string(report.errors.size() - maxErrors) + " more";
            break;
        }
        text += "\n" + std::string(source) + ":" + std::to_string(e.line) + ": " + e.reason;
    }
    return text;
}

}  // namespace zid
