// zid-sim: a simulated radio on a pseudo-terminal. Prints the path to open, then serves
// until interrupted.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#include "sim_server.h"
#include "sim_setup.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

bool parseRecord(const std::string& text, zid::ModelRecordBytes& record) {
    if (text.size() != 20) return false;
    for (std::size_t i = 0; i < 10; ++i) {
        try {
            std::size_t used = 0;
            const int value = std::stoi(text.substr(2 * i, 2), &used, 16);
            if (used != 2) return false;
            record[i] = static_cast<std::uint8_t>(value);
        } catch (...) {
            return false;
        }
    }
    return true;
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
    CLI11_PARSE(app, argc, argv);

    std::unique_ptr<zid::sim::SimRadio> radio;
    if (!file.empty()) {
        std::string error;
        radio = zid::sim::radioFromFile(file, options, &error);
        if (!radio) {
            std::cerr << "zid-sim: " << error << '\n';
            return 2;
        }
    } else {
        zid::ModelRecordBytes id = zid::defaultModelRecord();
        if (!record.empty() && !parseRecord(record, id)) {
            std::cerr << "zid-sim: --record needs 20 hexadecimal digits\n";
            return 1;
        }
        // Given no record, the simulated radio holds the sample configuration.
        radio = record.empty() ? zid::sim::sampleRadio(id, options)
                               : zid::sim::radioFromRecord(id, options);
    }
    zid::sim::SimServer server(std::move(radio));
    std::string error;
    if (!server.start(&error)) {
        std::cerr << "zid-sim: cannot open a pseudo-terminal: " << error << '\n';
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << server.path() << std::endl;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
