/*
 * Names outcomes, checks a fleet before it starts, and runs it. checkFleet returns the first
 * reason found in its fixed order: no ports, a repeated port, a kept address that is no setting or
 * is also a column, then the template's own pre-write check. FleetRun owns the state its ports
 * share; run() clears the results, hands out first rows when not continuous, runs one thread per
 * port through runPort, joins them all, and returns the results stably sorted by port.
 */
#include "core/fleet/fleet_run.h"

#include <algorithm>
#include <set>
#include <thread>

#include "core/features/settings_text.h"
#include "core/fleet/fleet_shared.h"
#include "core/link/prewrite_check.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

// Written uses the same constant the report writes for rows done earlier; a value outside the enum
// gives an empty string.
const char* outcomeWord(RadioOutcome outcome) {
    switch (outcome) {
        case RadioOutcome::Written:
            return kWrittenResult;
        case RadioOutcome::Skipped:
            return "skipped";
        case RadioOutcome::Refused:
            return "refused";
        case RadioOutcome::Failed:
            return "failed";
        case RadioOutcome::Stopped:
            return "stopped";
        case RadioOutcome::NoRow:
            return "no row";
    }
    return "";
}

std::optional<std::string> checkFleet(const RadioImage& templ, const LanguageTexts& texts,
                                      const std::vector<std::string>& ports,
                                      const IdentityTable& identities,
                                      const FleetOptions& options) {
    if (ports.empty()) return formatText(texts, msg::kNoPorts);
    // The set catches repeats: {"COM3", "COM3"} returns kPortTwice naming "COM3".
    std::set<std::string> seen;
    for (const std::string& port : ports)
        if (!seen.insert(port).second) return formatText(texts, msg::kPortTwice, {port});
    // The address check runs on a local copy, leaving templ unchanged.
    RadioImage copy = templ;
    const FeatureContext context{copy, texts};
    for (const std::string& address : options.keepIdentity) {
        if (!isSettingAddress(context, address))
            return formatText(texts, msg::kNoSettingToKeep, {address});
        // An address both kept and given as a column is rejected, as both would set the same
        // setting.
        if (std::find(identities.settings.begin(), identities.settings.end(), address) !=
            identities.settings.end())
            return formatText(texts, msg::kKeptAndColumn, {address});
    }
    if (const auto refusal = preWriteCheck(templ, texts)) return refusal->text;
    return std::nullopt;
}

FleetRun::FleetRun(const RadioImage& templ, const LanguageTexts& texts,
                   SerialDeviceProvider& provider, std::vector<std::string> ports,
                   IdentityTable identities, FleetOptions options)
    : shared_(std::make_unique<Shared>(templ, texts, provider, std::move(ports),
                                       std::move(identities), std::move(options))) {}

FleetRun::~FleetRun() = default;

// The reference points into Shared, so it stays valid only as long as the FleetRun.
std::atomic<bool>& FleetRun::stopFlag() {
    return shared_->stop;
}

const std::vector<std::string>& FleetRun::ports() const {
    return shared_->ports;
}

const IdentityTable& FleetRun::identities() const {
    return shared_->identities;
}

std::vector<RadioResult> FleetRun::run(FleetObserver& observer) {
    Shared& s = *shared_;
    s.observer = &observer;
    s.results.clear();
    // One radio per port: the rows go to the ports in their order, before any starts.
    std::vector<std::optional<std::size_t>> first(s.ports.size());
    // Rows go out in port order before any thread starts, so which port gets which row does not
    // depend on thread timing; in continuous mode each port takes its own rows.
    if (!s.options.continuous && s.usesRows())
        for (std::size_t p = 0; p < s.ports.size(); ++p) first[p] = s.takeRow(s.ports[p]);
    std::vector<std::thread> threads;
    for (std::size_t p = 0; p < s.ports.size(); ++p)
        threads.emplace_back([&s, p, row = first[p]] { runPort(s, p, row); });
    // All threads are joined before results are read, so the copy needs no lock.
    for (std::thread& t : threads) t.join();
    std::vector<RadioResult> results = s.results;
    // A stable sort keeps each port's results in the order they were recorded.
    std::stable_sort(results.begin(), results.end(),
                     [](const RadioResult& a, const RadioResult& b) { return a.port < b.port; });
    return results;
}

}  // namespace zid
