/*
 * Reads a CSV of per-radio identities into an IdentityTable and applies one row's setting cells
 * onto a FeatureContext. parseIdentities classifies each header column once (a setting address,
 * the port, the result, or one of four report columns), then fills each row's values in the same
 * order as table.settings, so applyIdentityRow can pair values[c] with settings[c]. Cells are
 * trimmed and their quoting checked at parse time, but kept in written form and decoded again when
 * applied. applyKeptIdentity copies the listed addresses' values, as listSettings shows them on
 * one context, onto another.
 */
#include "core/fleet/identity_rows.h"

#include <algorithm>
#include <set>

#include "core/channels/channel_csv.h"
#include "core/features/settings_text.h"

namespace zid {

namespace {

// The most rows an identity file may hold: far beyond any fleet.
constexpr std::size_t kMaxRows = 100000;

// Strips spaces and tabs from both ends but a carriage return only from the end, so the last cell
// of a CRLF line loses its '\r'.
std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// An outcome without a message still gives readable text after the column name.
std::string refusedText(const SetOutcome& outcome) {
    return outcome.message.empty() ? std::string("refused") : outcome.message;
}

}  // namespace

// Names the row by the CSV line it came from, not by its index; at() throws std::out_of_range for
// a row past the table.
std::string rowName(const IdentityTable& table, std::size_t row) {
    return "line " + std::to_string(table.rows.at(row).line);
}

std::string parseIdentities(std::string_view csv, const FeatureContext& templateContext,
                            IdentityTable& table) {
    // Starts from an empty table; when a problem is returned later, the table holds the columns
    // and rows read up to that point.
    table = {};
    std::vector<CsvRecord> records;
    std::string problem;
    // The limit passed to parseCsv is one above kMaxRows, leaving room for the header line besides
    // the rows.
    if (!parseCsv(templateContext.texts, csv, records, problem, kMaxRows + 1)) return problem;
    if (records.empty()) return "no header line";
    const std::vector<std::string>& header = records.front().fields;
    // SentTo, Detail, Model and Seconds are declared one after another so that their distance from
    // SentTo indexes row.earlier.
    enum class Use { Setting, Port, Result, SentTo, Detail, Model, Seconds };
    std::vector<Use> use;
    std::set<std::string> seen;
    for (const std::string& raw : header) {
        const std::string name = trim(raw);
        // Names are compared after trimming, so " port" and "port" count as the same column given
        // twice.
        if (!seen.insert(name).second) return "the column \"" + name + "\" is given twice";
        if (name == kPortColumn) {
            use.push_back(Use::Port);
            table.hasPortColumn = true;
        } else if (name == kResultColumn) {
            use.push_back(Use::Result);
        } else if (name == kSentToColumn) {
            use.push_back(Use::SentTo);
        } else if (name == kDetailColumn) {
            use.push_back(Use::Detail);
        } else if (name == kModelColumn) {
            use.push_back(Use::Model);
        } else if (name == kSecondsColumn) {
            use.push_back(Use::Seconds);
        } else if (isSettingAddress(templateContext, name)) {
            use.push_back(Use::Setting);
            table.settings.push_back(name);
        } else {
            return "line " + std::to_string(records.front().line) + ": no setting \"" + name +
                   "\" in the template (zid-cli settings lists the addresses)";
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // Every data row must have exactly the header's width; a short row is a problem, not
        // padded.
        if (record.fields.size() != header.size())
            return "line " + std::to_string(record.line) + " has " +
                   std::to_string(record.fields.size()) + " cells; the header has " +
                   std::to_string(header.size());
        IdentityRow row;
        row.line = record.line;
        // Four slots for sent to, detail, model and seconds; a slot whose column is absent stays
        // empty.
        row.earlier.assign(4, std::string());
        for (std::size_t c = 0; c < header.size(); ++c) {
            std::string value = trim(record.fields[c]);
            switch (use[c]) {
                case Use::Setting:
                    // Only the quoting is checked here; the stored value stays in its written form
                    // and applyIdentityRow decodes it again.
                    if (!readSettingValue(value))
                        return "line " + std::to_string(record.line) + ", column \"" +
                               trim(header[c]) +
                               "\": the value has no closing double quote, or a single one "
                               "inside (write \"\" for one)";
                    // values grows only for Setting columns, in file order, the same order in
                    // which table.settings was filled.
                    row.values.push_back(std::move(value));
                    break;
                case Use::Port:
                    row.port = std::move(value);
                    break;
                case Use::Result:
                    // Only the exact word "written" after trimming marks a row done; any other
                    // result, or no result column, leaves it false.
                    row.done = value == kWrittenResult;
                    break;
                case Use::SentTo:
                case Use::Detail:
                case Use::Model:
                case Use::Seconds:
                    // With Setting 0 through Seconds 6, Model (5) minus SentTo (3) gives slot 2,
                    // the third of earlier.
                    row.earlier[static_cast<std::size_t>(use[c]) -
                                static_cast<std::size_t>(Use::SentTo)] = std::move(value);
                    break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return {};
}

std::optional<std::string> applyIdentityRow(FeatureContext& context, const IdentityTable& table,
                                            std::size_t row, bool cutNames,
                                            std::vector<MovedSetting>* moved) {
    const IdentityRow& r = table.rows.at(row);
    // Snapshot taken before any cell is applied, so namesCutByChange can compare the image before
    // and after the row.
    const RadioImage before = context.image;
    // Settings are listed up front only when the caller asks for moved settings, skipping that
    // work otherwise.
    const std::vector<SettingLine> listed =
        moved ? listSettings(context) : std::vector<SettingLine>{};
    for (std::size_t c = 0; c < table.settings.size(); ++c) {
        // An empty cell keeps the template's value for that setting.
        if (r.values[c].empty()) continue;
        const auto value = readSettingValue(r.values[c]);
        if (!value)
            return rowName(table, row) + ", column \"" + table.settings[c] +
                   "\": the value has no closing double quote, or a single one inside";
        const SetOutcome outcome = applySetting(context, table.settings[c], *value);
        // Only Refused and NotANumber stop the row, and the cells applied before it stay in the
        // context; any other status counts as applied.
        if (outcome.status == SetStatus::Refused || outcome.status == SetStatus::NotANumber)
            return rowName(table, row) + ", column \"" + table.settings[c] +
                   "\": " + refusedText(outcome);
    }
    // Unless cutNames is set, any stored name cut by the change refuses the whole row.
    if (!cutNames)
        if (const auto cut = namesCutByChange(before, context.image))
            return rowName(table, row) + ": the identity " + *cut;
    // *moved is filled only when every cell was taken, by comparing the listings before and after
    // with the row's own setting columns passed along.
    if (moved) *moved = movedSettings(listed, listSettings(context), table.settings);
    return std::nullopt;
}

std::optional<std::string> applyKeptIdentity(FeatureContext& target, const FeatureContext& radio,
                                             const std::vector<std::string>& addresses) {
    // The radio's settings are listed once and each address is searched in that list; the first
    // missing or refused address stops, leaving earlier ones applied to target.
    const std::vector<SettingLine> lines = listSettings(radio);
    for (const std::string& address : addresses) {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const SettingLine& l) { return l.address == address; });
        if (it == lines.end()) return "the radio has no setting \"" + address + "\"";
        const SetOutcome outcome = applySetting(target, address, it->value);
        if (outcome.status == SetStatus::Refused || outcome.status == SetStatus::NotANumber)
            return "the radio's \"" + address + "\" (" + it->value + "): " + refusedText(outcome);
    }
    return std::nullopt;
}

}  // namespace zid
