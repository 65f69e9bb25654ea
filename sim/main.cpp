// zid-sim: a simulated radio on a pseudo-terminal. Prints the path to open, then serves
// until interrupted.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#include "exit_codes.h"
#include "model/model_record_text.h"
#include "sim_server.h"
#include "sim_setup.h"
#include "zid_version.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Simulated LX-series radio on a pseudo-terminal", "zid-sim"};
    std::string record;
    std::string file;
    zid::sim::SimOptions options;
    app.add_option("--record", record,
                   "Identification and configuration from a model record (20 hex digits)");
    app.add_option("--file", file, "Memories and identification from a data file");
    app.add_option("--speed", options.radioSpeed, "The radio's line speed")
        ->check(CLI::IsMember({1200, 2400, 4800, 9600, 19200}));
    app.add_flag("--pace", options.pace, "Take 11 bits a character at the line speed, both ways");
    app.add_option("--latency", options.latencyMs, "Turnaround before every reply, in ms")
        ->check(CLI::Range(0, 10000));
    app.add_option("--bad-checksums", options.faults.badChecksumReads,
                   "Wrong checksum on the first N block reads");
    app.add_option("--reject-writes", options.faults.rejectedWrites,
                   "NAK the first N block writes");
    app.add_option("--silence-after", options.faults.silenceAfterBytes,
                   "Stop answering after N bytes sent");
    app.add_option("--stray", options.faults.strayBytes,
                   "A stray byte before each of the first N replies");
    app.add_flag("--fill", options.faults.fillReplies,
                 "Answer blocks of one repeated byte in fill form");
    app.add_option("--wrong-byte", options.faults.wrongStoredByte,
                   "Store this main image offset with a bit changed on every write, silently")
        ->check(CLI::Range(0, 0x3FFF));
    app.add_option("--dump", options.dumpPrefix,
                   "On E, write the memories to PREFIXdeck1.bin and so on");
    app.set_version_flag("--version", std::string("zid-sim ") + zid::kProgramVersion);
    app.footer(zid::exitCodesHelp());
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

    std::unique_ptr<zid::sim::SimRadio> radio;
    if (!file.empty()) {
        std::string error;
        radio = zid::sim::radioFromFile(file, options, &error);
        if (!radio) {
            std::cerr << "zid-sim: " << error << '\n';
            return zid::kExitFile;
        }
    } else {
        zid::ModelRecordBytes id = zid::defaultModelRecord();
        if (!record.empty()) {
            const auto parsed = zid::parseHexRecord(record);
            if (!parsed) {
                std::cerr << "zid-sim: --record needs 20 hexadecimal digits\n";
                return zid::kExitUsage;
            }
            id = *parsed;
        }
        // Given no record, the simulated radio holds the sample configuration.
        radio = record.empty() ? zid::sim::sampleRadio(id, options)
                               : zid::sim::radioFromRecord(id, options);
    }
    zid::sim::SimServer server(std::move(radio));
    std::string error;
    if (!server.start(&error)) {
        std::cerr << "zid-sim: cannot open a pseudo-terminal: " << error << '\n';
        return zid::kExitLink;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << server.path() << std::endl;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return zid::kExitOk;
}
