#pragma once
// The options and the set-up that every subcommand talking to a radio shares.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "core/link/radio_link.h"
#include "core/link/trace_device.h"
#include "core/model/model_tables.h"
#include "core/model/radio_image.h"
#include "core/text/language.h"
#include "sim/sim_port.h"

namespace zid::cli {

struct LinkOptions {
    std::string port;
    std::string file;
    int retries = 3;
    bool yes = false;
    std::string trace;
    std::string simRecord;
    std::string simFile;
    bool closeDelay = false;
    bool verify = true;         // read: read again what no checksum covers; write: read back
    bool noVerify = false;      // --no-verify
    long simWrongByte = -1;     // with --port sim: a main image offset stored wrong
    long simSilenceAfter = -1;  // with --port sim: the radio falls silent after this many bytes
    bool largeCapacity = false;  // --large-capacity
};

void addLinkOptions(CLI::App* cmd, LinkOptions& o);

// Everything a transfer from the terminal needs, set up from the options.
struct LinkSetup {
    LanguageTexts texts;
    std::shared_ptr<TraceLog> trace;
    std::unique_ptr<TracingProvider> tracing;
    std::unique_ptr<sim::SimAwareProvider> provider;
    std::unique_ptr<CRadioLink> link;
};

// Lists the channels outside the band on stderr; true when there are none or --yes lets
// them be written (said so), false with the refusal said.
bool outOfBandAllowed(const RadioImage& image, bool yes);

// fallbackRecord: the simulated radio's identity when no --sim-* option says otherwise.
int setUp(const LinkOptions& o, const ModelRecordBytes& fallbackRecord, LinkSetup& s);

}  // namespace zid::cli
