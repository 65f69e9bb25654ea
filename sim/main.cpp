// zid-sim: simulated radios on pseudo-terminals. Prints the path to open for each, one a
// line, then serves until interrupted.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>
#include <tuple>

#include "common/exit_codes.h"
#include "common/zid_version.h"
#include "core/model/model_record_text.h"
#include "sim/per_radio.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"

namespace {
// Set only by the signal handler and polled by main's wait loop every 50 ms; a volatile
// sig_atomic_t is the type a handler may store into.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

using zid::sim::RadioSpec;
using Setter = std::function<std::string(RadioSpec&, const std::string&)>;

// A numeric option: "V" or "N:V", stored through `field`.
struct NumberOption {
    const char* name;
    const char* help;
    // Inclusive bounds handed to parseNumber for every value of the option.
    long low, high;
    std::function<void(zid::sim::SimOptions&, long)> field;
    // The raw texts CLI11 collects, kept as strings so an "N:" prefix survives until applyPerRadio
    // splits it and field stores the number.
    std::vector<std::string> values;
};

// A file wins over a record when both are given; a file that cannot be read prints its error, sets
// exitCode to kExitFile and returns null.
std::unique_ptr<zid::sim::SimRadio> makeRadio(const RadioSpec& spec, int& exitCode) {
    if (!spec.file.empty()) {
        std::string error;
        auto radio = zid::sim::radioFromFile(spec.file, spec.options, &error);
        if (!radio) {
            std::cerr << "zid-sim: " << error << '\n';
            exitCode = zid::kExitFile;
        }
        return radio;
    }
    // Given no record, the simulated radio holds the sample configuration.
    if (spec.record.empty()) return zid::sim::sampleRadio(zid::defaultModelRecord(), spec.options);
    // Every record was checked with parseHexRecord when --record was applied, so here it always
    // parses.
    return zid::sim::radioFromRecord(*zid::parseHexRecord(spec.record), spec.options);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Simulated LX-series radios on pseudo-terminals", "zid-sim"};
    int count = 1;
    std::vector<std::string> records, files;
    bool pace = false, fill = false;
    std::string dump;
    app.add_option("--count", count, "Start this many independent radios, one port each")
        ->check(CLI::Range(1, 64));
    app.add_option("--record", records,
                   "Identification and configuration from a model record (20 hex digits)");
    app.add_option("--file", files, "Memories and identification from a data file");
    std::vector<NumberOption> numbers = {
        {"--speed",
         "The radio's line speed",
         1200,
         19200,
         [](auto& o, long v) { o.radioSpeed = static_cast<int>(v); },
         {}},
        {"--latency",
         "Turnaround before every reply, in ms",
         0,
         10000,
         [](auto& o, long v) { o.latencyMs = static_cast<int>(v); },
         {}},
        {"--bad-checksums",
         "Wrong checksum on the first N block reads",
         0,
         1000000,
         [](auto& o, long v) { o.faults.badChecksumReads = static_cast<int>(v); },
         {}},
        {"--reject-writes",
         "NAK the first N block writes",
         0,
         1000000,
         [](auto& o, long v) { o.faults.rejectedWrites = static_cast<int>(v); },
         {}},
        {"--silence-after",
         "Stop answering after N bytes sent",
         0,
         100000000,
         [](auto& o, long v) { o.faults.silenceAfterBytes = v; },
         {}},
        {"--stray",
         "A stray byte before each of the first N replies",
         0,
         1000000,
         [](auto& o, long v) { o.faults.strayBytes = static_cast<int>(v); },
         {}},
        {"--wrong-byte",
         "Store this main image offset with a bit changed on every write",
         0,
         0x3FFF,
         [](auto& o, long v) { o.faults.wrongStoredByte = v; },
         {}},
    };
    // One byte damaged on the line, counted from 0 in its direction since the radio started.
    using zid::sim::LineDamage;
    using zid::sim::LineDirection;
    // Each line-damage option writes the same three fields of faults.line, so a radio keeps one
    // damage: whichever of these options is applied last, in the order listed, decides direction,
    // kind and position.
    for (const auto& [name, help, direction, damage] :
         std::vector<std::tuple<const char*, const char*, LineDirection, LineDamage>>{
             {"--flip-to-radio", "Flip a bit (--flip-bit) of the Nth byte the PC sends",
              LineDirection::ToRadio, LineDamage::Flip},
             {"--flip-from-radio", "Flip a bit (--flip-bit) of the Nth byte the radio sends",
              LineDirection::FromRadio, LineDamage::Flip},
             {"--drop-to-radio", "Lose the Nth byte the PC sends", LineDirection::ToRadio,
              LineDamage::Drop},
             {"--drop-from-radio", "Lose the Nth byte the radio sends", LineDirection::FromRadio,
              LineDamage::Drop},
             {"--repeat-to-radio", "Deliver the Nth byte the PC sends twice",
              LineDirection::ToRadio, LineDamage::Duplicate},
             {"--repeat-from-radio", "Deliver the Nth byte the radio sends twice",
              LineDirection::FromRadio, LineDamage::Duplicate},
         })
        numbers.push_back({name,
                           help,
                           0,
                           100000000,
                           [direction, damage](auto& o, long v) {
                               o.faults.line.direction = direction;
                               o.faults.line.damage = damage;
                               o.faults.line.position = v;
                           },
                           {}});
    // Added after the damage options and setting only the bit, so it combines with whichever flip
    // was chosen.
    numbers.push_back({"--flip-bit",
                       "The bit a flip changes (0 to 7, default 0)",
                       0,
                       7,
                       [](auto& o, long v) { o.faults.line.bit = static_cast<int>(v); },
                       {}});
    // Every number option is registered as a list of strings, so repeated options accumulate and
    // later values win when applied.
    for (NumberOption& n : numbers) app.add_option(n.name, n.values, n.help);
    app.add_flag("--pace", pace, "Take 11 bits a character at the line speed, both ways");
    app.add_flag("--fill", fill, "Answer blocks and name chunks of one repeated byte in fill form");
    app.add_option("--dump", dump,
                   "On E, write the memories to PREFIXdeck1.bin and so on (PREFIXN-deck1.bin "
                   "for radio N of several)");
    app.set_version_flag("--version", std::string("zid-sim ") + zid::kProgramVersion);
    app.footer(
        "Every value may be given as N:VALUE for radio N alone (--count), e.g. "
        "--silence-after 2:400.\n" +
        zid::exitCodesHelp());
    // Help and version arrive from parse as exceptions and end with success; any other parse error
    // ends with kExitUsage.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return zid::kExitOk;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << '\n';
        return zid::kExitOk;
    } catch (const CLI::ParseError& e) {
        std::cerr << "zid-sim: " << e.what() << '\n';
        return zid::kExitUsage;
    }

    std::vector<RadioSpec> specs(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        specs[i].options.pace = pace;
        specs[i].options.faults.fillReplies = fill;
        if (!dump.empty())
            specs[i].options.dumpPrefix = count > 1 ? dump + std::to_string(i + 1) + "-" : dump;
    }
    // Options are applied in a fixed order, records, files, then the numbers in list order,
    // stopping at the first problem, which already names the option and ends the run with
    // kExitUsage.
    std::string problem =
        zid::sim::applyPerRadio("--record", records, specs, [](RadioSpec& s, const std::string& v) {
            if (!zid::parseHexRecord(v)) return std::string("needs 20 hexadecimal digits");
            s.record = v;
            return std::string();
        });
    if (problem.empty())
        problem =
            zid::sim::applyPerRadio("--file", files, specs, [](RadioSpec& s, const std::string& v) {
                s.file = v;
                return std::string();
            });
    for (NumberOption& n : numbers) {
        if (!problem.empty()) break;
        problem = zid::sim::applyPerRadio(
            n.name, n.values, specs, [&n](RadioSpec& s, const std::string& v) {
                long value = 0;
                std::string wrong = zid::sim::parseNumber(v, n.low, n.high, value);
                // A speed first passes the range 1200 to 19200, then must be one of five rates:
                // 3600 is in range but rejected.
                const bool speed = std::string(n.name) == "--speed";
                if (wrong.empty() && speed && value != 1200 && value != 2400 && value != 4800 &&
                    value != 9600 && value != 19200)
                    wrong = "the speed is one of 1200, 2400, 4800, 9600, 19200";
                // field runs only on an accepted value, so a rejected one leaves the spec as it
                // was.
                if (wrong.empty()) n.field(s.options, value);
                return wrong;
            });
    }
    if (!problem.empty()) {
        std::cerr << "zid-sim: " << problem << '\n';
        return zid::kExitUsage;
    }

    std::vector<std::unique_ptr<zid::sim::SimServer>> servers;
    // Radios are built and started one at a time; the first failure returns its code, kExitFile
    // for an unreadable file or kExitLink when no pseudo-terminal opens.
    for (const RadioSpec& spec : specs) {
        int exitCode = zid::kExitOk;
        auto radio = makeRadio(spec, exitCode);
        if (!radio) return exitCode;
        servers.push_back(std::make_unique<zid::sim::SimServer>(std::move(radio)));
        std::string error;
        if (!servers.back()->start(&error)) {
            std::cerr << "zid-sim: cannot open a pseudo-terminal: " << error << '\n';
            return zid::kExitLink;
        }
    }
    // Handlers go in only after every server has started; the paths are then printed and flushed
    // so a script reading standard output has every port before serving begins.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    for (const auto& server : servers) std::cout << server->path() << '\n';
    std::cout << std::flush;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Once a signal sets the flag, the servers are stopped in start order before the successful
    // exit.
    for (auto& server : servers) server->stop();
    return zid::kExitOk;
}
