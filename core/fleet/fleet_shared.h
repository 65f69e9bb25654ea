#pragma once
// What the ports of one fleet run share: the template, the identity rows handed out one at
// a time, the stop flag, and the results. Internal to the fleet.
#include <mutex>

#include "core/fleet/fleet_run.h"
#include "core/model/model_tables.h"
#include "core/text/language.h"

namespace zid {

struct FleetRun::Shared {
    Shared(const RadioImage& t, const LanguageTexts& x, SerialDeviceProvider& p,
           std::vector<std::string> n, IdentityTable i, FleetOptions o)
        : templ(t),
          texts(x),
          provider(p),
          ports(std::move(n)),
          identities(std::move(i)),
          options(std::move(o)),
          taken(identities.rows.size(), false) {}

    // The next row for a port: one meant for it, else the first meant for any port.
    std::optional<std::size_t> takeRow(const std::string& port) {
        std::lock_guard<std::mutex> guard(mutex);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t r = 0; r < identities.rows.size(); ++r) {
                const IdentityRow& row = identities.rows[r];
                if (taken[r] || row.done || row.port != (pass == 0 ? port : std::string()))
                    continue;
                taken[r] = true;
                return r;
            }
        return std::nullopt;
    }
    bool rowsLeft(const std::string& port) {
        std::lock_guard<std::mutex> guard(mutex);
        for (std::size_t r = 0; r < identities.rows.size(); ++r) {
            const IdentityRow& row = identities.rows[r];
            if (!taken[r] && !row.done && (row.port.empty() || row.port == port)) return true;
        }
        return false;
    }
    bool usesRows() const { return !identities.rows.empty(); }
    void record(const RadioResult& result) {
        std::lock_guard<std::mutex> guard(mutex);
        results.push_back(result);
    }

    const RadioImage& templ;
    const LanguageTexts& texts;
    SerialDeviceProvider& provider;
    const std::vector<std::string> ports;
    const IdentityTable identities;
    const FleetOptions options;
    std::atomic<bool> stop{false};
    FleetObserver* observer = nullptr;
    std::mutex mutex;        // rows and results
    std::mutex backupMutex;  // two reads in one second must not take one backup name
    std::vector<bool> taken;
    std::vector<RadioResult> results;
};

// Runs one port to its end: one radio, or in continuous mode radio after radio.
void runPort(FleetRun::Shared& shared, std::size_t port, std::optional<std::size_t> firstRow);

}  // namespace zid
