#include "fleet/identity_rows.h"

#include <algorithm>
#include <set>

#include "channels/channel_csv.h"
#include "features/settings_text.h"

namespace zid {

namespace {

// The most rows an identity file may hold: far beyond any fleet.
constexpr std::size_t kMaxRows = 100000;

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

bool isReportColumn(const std::string& name) {
    return name == kSentToColumn || name == kResultColumn || name == kDetailColumn ||
           name == kModelColumn || name == kSecondsColumn;
}

std::string refusedText(const SetOutcome& outcome) {
    return outcome.message.empty() ? std::string("refused") : outcome.message;
}

}  // namespace

std::string rowName(const IdentityTable& table, std::size_t row) {
    return "line " + std::to_string(table.rows.at(row).line);
}

std::string parseIdentities(std::string_view csv, const FeatureContext& templateContext,
                            IdentityTable& table) {
    table = {};
    std::vector<CsvRecord> records;
    std::string problem;
    if (!parseCsv(csv, records, problem, kMaxRows + 1)) return problem;
    if (records.empty()) return "no header line";
    const std::vector<std::string>& header = records.front().fields;
    enum class Use { Setting, Port, Result, Ignored };
    std::vector<Use> use;
    std::set<std::string> seen;
    for (const std::string& raw : header) {
        const std::string name = trim(raw);
        if (!seen.insert(name).second) return "the column \"" + name + "\" is given twice";
        if (name == kPortColumn) {
            use.push_back(Use::Port);
            table.hasPortColumn = true;
        } else if (name == kResultColumn) {
            use.push_back(Use::Result);
        } else if (isReportColumn(name)) {
            use.push_back(Use::Ignored);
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
        if (record.fields.size() != header.size())
            return "line " + std::to_string(record.line) + " has " +
                   std::to_string(record.fields.size()) + " cells; the header has " +
                   std::to_string(header.size());
        IdentityRow row;
        row.line = record.line;
        for (std::size_t c = 0; c < header.size(); ++c) {
            std::string value = trim(record.fields[c]);
            switch (use[c]) {
                case Use::Setting:
                    row.values.push_back(std::move(value));
                    break;
                case Use::Port:
                    row.port = std::move(value);
                    break;
                case Use::Result:
                    row.done = value == kWrittenResult;
                    break;
                case Use::Ignored:
                    break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return {};
}

std::optional<std::string> applyIdentityRow(FeatureContext& context, const IdentityTable& table,
                                            std::size_t row) {
    const IdentityRow& r = table.rows.at(row);
    for (std::size_t c = 0; c < table.settings.size(); ++c) {
        if (r.values[c].empty()) continue;
        const SetOutcome outcome = applySetting(context, table.settings[c], r.values[c]);
        if (outcome.status == SetStatus::Refused || outcome.status == SetStatus::NotANumber)
            return rowName(table, row) + ", column \"" + table.settings[c] +
                   "\": " + refusedText(outcome);
    }
    return std::nullopt;
}

std::optional<std::string> applyKeptIdentity(FeatureContext& target, const FeatureContext& radio,
                                             const std::vector<std::string>& addresses) {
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
