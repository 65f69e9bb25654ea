#pragma once
// What a fleet run leaves behind: the report CSV (every identity row's fate, so that a run
// can be resumed with the report as its identity file) and the summary table.
#include <string>
#include <vector>

#include "core/fleet/fleet_run.h"

namespace zid {

// The identity columns (and "port" when the file had one), then "sent to", "result",
// "detail", "radio model" and "seconds". With identities: one line per row in file order,
// the row's last attempt, rows not taken "not done", rows done by an earlier run kept as
// written. Without: one line per radio.
std::string fleetReportCsv(const IdentityTable& identities, const std::vector<std::string>& ports,
                           const std::vector<RadioResult>& results);

// One line per radio: port, radio model, identity, result, seconds; then the details.
std::string fleetSummary(const IdentityTable& identities, const std::vector<std::string>& ports,
                         const std::vector<RadioResult>& results);

// "line 3", "template" for a radio without a row.
std::string identityText(const IdentityTable& identities, const RadioResult& result);

}  // namespace zid
