// zid-cli fleet write: one configuration to many radios at once, each with its identity.
#include <iostream>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/fleet_terminal.h"
#include "cli/link_setup.h"
#include "core/channels/csv_report.h"
#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/fleet/fleet_report.h"
#include "core/fleet/fleet_run.h"
#include "core/link/serial_system.h"
#include "core/link/stop_signals.h"
#include "sim/sim_port.h"
#include "sim/sim_setup.h"

namespace zid::cli {

namespace {

struct FleetCliOptions {
    std::string file, identities, report;
    std::vector<std::string> ports, keep;
    bool verify = false, noVerify = false, continuous = false, yes = false;
    bool largeCapacity = false;
    int retries = 3;
    int pollMs = 1000;
};

// Ctrl+C (and every other stop the program can catch) stops every port as Cancel does; the
// flag is lock-free, so the handler may set it.
std::atomic<bool>* stopFlag = nullptr;
void onInterrupt() {
    if (stopFlag) stopFlag->store(true);
}

// ports is the count of results a complete run must have. A continuous run passes 0, so only the
// outcomes decide. For example, 3 ports with 2 results give kExitFleetIncomplete, and 3 Written
// results give kExitOk.
int exitCodeOf(const std::vector<RadioResult>& results, std::size_t ports) {
    if (results.size() < ports) return kExitFleetIncomplete;
    for (const RadioResult& r : results)
        if (r.outcome != RadioOutcome::Written) return kExitFleetIncomplete;
    return kExitOk;
}

int runFleetWrite(const FleetCliOptions& o) {
    // --ports splits on commas, so "sim,,sim2" or a trailing comma yields an empty name, which is
    // caught here.
    for (const std::string& port : o.ports)
        if (port.empty()) {
            error("--ports: an empty port name; give the ports comma-separated, e.g. sim,sim2");
            return kExitUsage;
        }
    // Found out now, while no radio has been touched: a run whose report cannot be written
    // leaves nothing to resume from.
    if (!o.report.empty())
        if (const int problem = checkDataFileWritable(o.report)) {
            error("cannot write the report " + o.report + ": " + systemErrorText(problem));
            return kExitFile;
        }
    LanguageTexts texts;
    if (!loadTexts(texts)) return kExitFile;
    RadioImage image(capacityFlags(o.largeCapacity));
    int loaded = kExitOk;
    // loaded carries the code loadConfiguration set, such as kExitFile or kExitRefused, out of the
    // command.
    if (!loadConfiguration(image, o.file, loaded)) return loaded;
    IdentityTable identities;
    if (!o.identities.empty()) {
        std::string csv;
        if (std::string problem =
                readCsvFile(LanguageTexts::builtinEnglish(), pathFromUtf8(o.identities), csv);
            !problem.empty()) {
            error(problem);
            return kExitFile;
        }
        // The identities are parsed against a copy, so parsing cannot alter the template that is
        // written.
        RadioImage copy = image;
        if (std::string problem = parseIdentities(csv, FeatureContext{copy, texts}, identities);
            !problem.empty()) {
            error(o.identities + ": " + problem);
            return kExitFile;
        }
        // Every row tried on the template before any radio is touched: what each moves beside
        // its own columns is said, and one that would cut stored names needs --yes. A row
        // refused for another reason is left to the run, which reports it for its radio.
        for (std::size_t r = 0; r < identities.rows.size(); ++r) {
            if (identities.rows[r].done) continue;
            // Each row is tried on its own fresh copy of the template, so one row's changes never
            // carry into the next row's trial.
            RadioImage trial = image;
            FeatureContext context{trial, texts};
            std::vector<MovedSetting> moved;
            if (applyIdentityRow(context, identities, r, true, &moved)) continue;
            // The cut is found by comparing the untouched template with the trial. One such row
            // without --yes stops the whole run before any port is opened; with --yes the run goes
            // on and lists the moved settings.
            if (const auto cut = namesCutByChange(image, trial); cut && !o.yes) {
                error(o.identities + ": " + rowName(identities, r) + ": the identity " + *cut +
                      " (give --yes to write it anyway)");
                error("nothing written");
                return kExitRefused;
            }
            for (const MovedSetting& m : moved)
                std::cerr << "zid-cli: " << o.identities << ", " << rowName(identities, r)
                          << ": also changed: " << movedSettingText(m) << '\n';
        }
    }
    FleetOptions options;
    // Verification is on unless --no-verify is given; the --verify flag only excludes --no-verify.
    options.verify = !o.noVerify;
    options.keepIdentity = o.keep;
    options.continuous = o.continuous;
    options.retries = o.retries;
    options.yes = o.yes;
    options.pollInterval = std::chrono::milliseconds(o.pollMs);
    // Backups taken for --keep-identity reads go to the same default folder that zid-cli backups
    // lists.
    options.backupFolder = defaultBackupFolder();
    if (const auto refusal = checkFleet(image, texts, o.ports, identities, options)) {
        error(*refusal);
        return kExitRefused;
    }
    // Channels outside the band are checked once, on the template, for the whole fleet.
    if (!outOfBandAllowed(image, o.yes)) return kExitRefused;
    // "sim", "sim2", ...: simulated radios of the template's model, running current software.
    const ModelRecordBytes record = currentModelRecord(image);
    // Every simulated port gets a new radio from this factory, all built from the template's model
    // record, which is captured by value when the factory is made.
    sim::SimAwareProvider provider(systemSerialProvider(), [record] {
        auto radio = sim::radioFromRecord(record, {});
        ModelRecordBytes id = radio->identification();
        id[layout::model::kOption1] |= 0xF0;
        radio->setIdentification(id);
        return radio;
    });
    FleetRun run(image, texts, provider, o.ports, std::move(identities), options);
    // The terminal is given the report path so that it can write the report once the run has given
    // its results.
    FleetTerminal terminal(run, o.report);
    stopFlag = &run.stopFlag();
    std::vector<RadioResult> results;
    {
        StopSignals stopSignals(onInterrupt);
        results = run.run(terminal);
    }
    stopFlag = nullptr;
    // The terminal is closed before the summary, so the summary is printed after the run's own
    // output.
    terminal.close();
    std::cout << fleetSummary(run.identities(), run.ports(), results);
    // A report that cannot be written turns the run into kExitFile, even when every radio was
    // written.
    if (const std::string problem = terminal.writeReport(results); !problem.empty()) {
        error("the report: " + problem);
        return kExitFile;
    }
    // For example, with --continuous a run that wrote 5 radios on 2 ports gives kExitOk, as long
    // as every result is Written.
    return exitCodeOf(results, o.continuous ? 0 : o.ports.size());
}

}  // namespace

void addFleetCommand(CLI::App& app, int& exitCode) {
    CLI::App* fleet = app.add_subcommand("fleet", "Program many radios at once");
    fleet->require_subcommand(1);
    auto o = std::make_shared<FleetCliOptions>();
    CLI::App* write = fleet->add_subcommand(
        "write",
        "Write a data file to the radios on several ports at once, each with its own identity. "
        "A radio of another model is skipped. Exits 0 only when every radio was written.");
    write->add_option("file", o->file, "The template data file")->required();
    // The comma delimiter lets "--ports sim,sim2" and repeated --ports both fill the list.
    write
        ->add_option("--ports", o->ports,
                     "Serial devices, comma-separated (\"sim\", \"sim2\", ...: simulated radios)")
        ->delimiter(',')
        ->required();
    write->add_option("--identities", o->identities,
                      "CSV whose header names settings as zid-cli settings prints them, one "
                      "row per radio; an optional \"port\" column ties a row to a port; an "
                      "empty cell keeps the template's value. A cell is read as set reads a "
                      "value, after blanks at its edges are dropped: the quoted form settings "
                      "prints gives blanks and escapes. A report of an earlier run "
                      "resumes it.");
    write->add_option("--report", o->report,
                      "Write each row's fate (port, result, detail) to this CSV");
    write
        ->add_option("--keep-identity", o->keep,
                     "Settings taken from each radio before writing (read and backed up "
                     "first); comma-separated or repeated")
        ->delimiter(',');
    auto* verify = write->add_flag("--verify", o->verify,
                                   "Read each radio back and compare, byte for byte (the default)");
    write
        ->add_flag("--no-verify", o->noVerify,
                   "Skip the read-back after each write, and the second look at what no "
                   "checksum covers in the reads of --keep-identity")
        ->excludes(verify);
    addCapacityOption(write, o->largeCapacity);
    write->add_flag("--continuous", o->continuous,
                    "Keep every port open for the next radio, until the rows run out or Ctrl+C");
    write->add_flag("--yes", o->yes,
                    "Write older radios after their notice, channels outside the band, and "
                    "identities that cut stored names");
    // The range check rejects values outside 0 to 100 at parse time, before runFleetWrite starts.
    write->add_option("--retries", o->retries, "Retries after a failure before a radio fails")
        ->check(CLI::Range(0, 100));
    write
        ->add_option("--poll-ms", o->pollMs,
                     "With --continuous: milliseconds between looks for the next radio")
        ->check(CLI::Range(10, 60000));
    write->callback([o, &exitCode] { exitCode = runFleetWrite(*o); });
}

}  // namespace zid::cli
