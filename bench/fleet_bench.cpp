// A fleet write against the wire: the same configuration to 1 and to 8 simulated radios
// paced at 9600 bit/s, each on its own pseudo-terminal. The ratio of the two times shows
// whether the work waits on the wires (near 1) or on the processors.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/features/configuration.h"
#include "core/fleet/fleet_run.h"
#include "core/link/serial_system.h"
#include "core/text/language.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"

namespace {

using namespace zid;

struct Run {
    double seconds = 0;
    std::size_t written = 0;
};

Run writeFleet(const RadioImage& templ, std::size_t count) {
    sim::SimOptions paced;
    paced.pace = true;
    std::vector<std::unique_ptr<sim::SimServer>> servers;
    std::vector<std::string> ports;
    for (std::size_t i = 0; i < count; ++i) {
        servers.push_back(
            std::make_unique<sim::SimServer>(sim::radioFromRecord(defaultModelRecord(), paced)));
        std::string error;
        if (!servers.back()->start(&error)) {
            std::fprintf(stderr, "cannot start a simulated radio: %s\n", error.c_str());
            return {};
        }
        ports.push_back(servers.back()->path());
    }
    FleetRun run(templ, LanguageTexts::builtinEnglish(), systemSerialProvider(), ports, {}, {});
    FleetObserver quiet;
    const auto start = std::chrono::steady_clock::now();
    const auto results = run.run(quiet);
    Run out;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const RadioResult& r : results) out.written += r.outcome == RadioOutcome::Written;
    return out;
}

}  // namespace

int main() {
    RadioImage templ;
    setModelRecord(templ, defaultModelRecord());
    buildNewConfiguration(templ);
    sim::addSampleConfiguration(templ);
    const Run one = writeFleet(templ, 1);
    const Run eight = writeFleet(templ, 8);
    std::printf("%-26s %10s %8s\n", "fleet write paced 9600", "time s", "written");
    std::printf("%-26s %10.3f %8zu\n", "1 radio", one.seconds, one.written);
    std::printf("%-26s %10.3f %8zu\n", "8 radios at once", eight.seconds, eight.written);
    std::printf("ratio 8 / 1: %.3f (at most 1.15 wanted)\n",
                one.seconds > 0 ? eight.seconds / one.seconds : 0.0);
    return 0;
}
