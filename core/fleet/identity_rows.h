#pragma once
// The identities of a fleet: a CSV whose header names setting addresses as `zid-cli
// settings` prints them, one row per radio. Each row is applied to a copy of the template
// through the same rules as `zid-cli set`. A report of an earlier run is an identity file
// too: its rows already written are done, its own columns are left aside.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/features/form.h"
#include "core/features/settings_text.h"

namespace zid {

// Columns that are no setting: the port a row is meant for, and the report's own.
inline constexpr char kPortColumn[] = "port";
inline constexpr char kSentToColumn[] = "sent to";
inline constexpr char kResultColumn[] = "result";
inline constexpr char kDetailColumn[] = "detail";
inline constexpr char kModelColumn[] = "radio model";
inline constexpr char kSecondsColumn[] = "seconds";
// The result word of a row whose radio was written.
inline constexpr char kWrittenResult[] = "written";

struct IdentityRow {
    long line = 0;  // 1-based line of the CSV
    // One per setting column, trimmed, as the file gives it (the form `zid-cli settings`
    // prints; read by readSettingValue when applied); empty keeps the template's.
    std::vector<std::string> values;
    std::string port;   // the port it is meant for; empty: any
    bool done = false;  // written by an earlier run
    // A done row's fate as the earlier report gave it: sent to, detail, model, seconds.
    std::vector<std::string> earlier;
};

struct IdentityTable {
    std::vector<std::string> settings;  // the setting columns, in file order
    bool hasPortColumn = false;
    std::vector<IdentityRow> rows;
};

// Reads the identity CSV. Returns an empty string, or the problem: an unknown column (named,
// with where to find the addresses), a column given twice, a row of the wrong width, a cell
// whose quoted form is broken.
std::string parseIdentities(std::string_view csv, const FeatureContext& templateContext,
                            IdentityTable& table);

// Applies one row to the image (a copy of the template), each cell as `zid-cli set` takes a
// value. Nothing, or the refusal naming the row's line and the column; the image may then
// hold part of the row and is to be dropped. A row that would cut stored names at the save
// is refused unless `cutNames`. `moved`, if given, receives the other settings the row moved.
std::optional<std::string> applyIdentityRow(FeatureContext& context, const IdentityTable& table,
                                            std::size_t row, bool cutNames = false,
                                            std::vector<MovedSetting>* moved = nullptr);

// The values of `addresses` as the radio's configuration shows them, applied onto the
// target. Nothing, or the refusal naming the address.
std::optional<std::string> applyKeptIdentity(FeatureContext& target, const FeatureContext& radio,
                                             const std::vector<std::string>& addresses);

// "line 4" for a row of the file.
std::string rowName(const IdentityTable& table, std::size_t row);

}  // namespace zid
