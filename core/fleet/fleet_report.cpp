/*
 * Turns a run's results into its report CSV and its summary text. fleetReportCsv writes the
 * header, then either one line per identity row, taking the row's last result, the fields of an
 * earlier run for rows marked done, or "not done", or, without rows, one line per result.
 * fleetSummary builds an aligned table of the results, then adds detail and note lines. Both look
 * up port names by index with at(), which throws for an index outside ports.
 */
#include "core/fleet/fleet_report.h"

#include <algorithm>
#include <cstdio>

#include "core/channels/channel_csv.h"

namespace zid {

namespace {

constexpr char kNotDone[] = "not done";

// One decimal: 12.34 becomes "12.3"; snprintf keeps the text inside the 32-byte buffer.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// Appends five fields in header order: port name, result word, detail, model, seconds.
void appendFate(std::vector<std::string>& fields, const std::vector<std::string>& ports,
                const RadioResult& r) {
    fields.push_back(ports.at(r.port));
    fields.push_back(outcomeWord(r.outcome));
    fields.push_back(r.detail);
    fields.push_back(r.model);
    fields.push_back(secondsText(r.seconds));
}

// Pads on the right only; a longer text is returned unchanged.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string identityText(const IdentityTable& identities, const RadioResult& result) {
    return result.row ? rowName(identities, *result.row) : std::string("template");
}

std::string fleetReportCsv(const IdentityTable& identities, const std::vector<std::string>& ports,
                           const std::vector<RadioResult>& results) {
    std::vector<std::string> header = identities.settings;
    if (identities.hasPortColumn) header.push_back(kPortColumn);
    for (const char* column :
         {kSentToColumn, kResultColumn, kDetailColumn, kModelColumn, kSecondsColumn})
        header.push_back(column);
    std::string out = csvLine(header);
    // Without rows there are no identity columns, and lines follow the order of results.
    if (identities.rows.empty()) {
        for (const RadioResult& r : results) {
            std::vector<std::string> fields;
            appendFate(fields, ports, r);
            out += csvLine(fields);
        }
        return out;
    }
    for (std::size_t i = 0; i < identities.rows.size(); ++i) {
        const IdentityRow& row = identities.rows[i];
        std::vector<std::string> fields = row.values;
        if (identities.hasPortColumn) fields.push_back(row.port);
        // Searching from the end picks the row's last attempt; r.row == i is false for results
        // with no row.
        const auto last = std::find_if(results.rbegin(), results.rend(),
                                       [&](const RadioResult& r) { return r.row == i; });
        if (last != results.rend()) {
            appendFate(fields, ports, *last);
        } else if (row.done) {
            fields.push_back(row.earlier.at(0));
            fields.push_back(kWrittenResult);
            for (std::size_t e = 1; e < 4; ++e) fields.push_back(row.earlier.at(e));
        } else {
            // Blanks in the five result columns, with "not done" as the result.
            fields.insert(fields.end(), {"", kNotDone, "", "", ""});
        }
        out += csvLine(fields);
    }
    return out;
}

std::string fleetSummary(const IdentityTable& identities, const std::vector<std::string>& ports,
                         const std::vector<RadioResult>& results) {
    std::vector<std::vector<std::string>> table{
        {"port", "radio model", "identity", "result", "seconds"}};
    for (const RadioResult& r : results)
        table.push_back({ports.at(r.port), r.model.empty() ? "-" : r.model,
                         identityText(identities, r), outcomeWord(r.outcome),
                         secondsText(r.seconds)});
    // Each column's width is its longest cell; every column but the last is padded to that width
    // plus two, so a width of 4 gives "COM3  ".
    std::vector<std::size_t> widths(5, 0);
    for (const auto& line : table)
        for (std::size_t c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].size());
    std::string out;
    for (const auto& line : table) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c)
            text += c + 1 < line.size() ? padded(line[c], widths[c] + 2) : line[c];
        out += text + "\n";
    }
    // After the table, each result that was not written and has a detail gets a line, and so does
    // every note, each prefixed with its port name.
    for (const RadioResult& r : results) {
        if (!r.detail.empty() && r.outcome != RadioOutcome::Written)
            out += ports.at(r.port) + ": " + r.detail + "\n";
        for (const std::string& note : r.notes) out += ports.at(r.port) + ": " + note + "\n";
    }
    return out;
}

}  // namespace zid
