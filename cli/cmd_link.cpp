// zid-cli read, write and ports: the radio over a serial port, or the simulated one.
#include <cerrno>
#include <ctime>
#include <iostream>
#include <memory>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/link_setup.h"
#include "cli/terminal_ui.h"
#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/link/band_warning.h"
#include "core/link/prewrite_check.h"
#include "core/link/serial_system.h"
#include "core/link/trace_device.h"
#include "core/link/transfer.h"
#include "core/link/verify.h"
#include "core/text/numbered_text.h"
#include "core/text/text_ids.h"
#include "sim/sim_port.h"
#include "sim/sim_setup.h"

namespace zid::cli {

// Read and write share these options, so each one applies to both commands. The range checks
// reject bad values during parsing.
void addLinkOptions(CLI::App* cmd, LinkOptions& o) {
    cmd->add_option("--port", o.port, "Serial device path, or \"sim\" for the simulated radio")
        ->required();
    cmd->add_option("--retries", o.retries, "Retries after a failure before cancelling")
        ->check(CLI::Range(0, 100));
    cmd->add_flag("--yes", o.yes, "Answer OK to the radio's questions (older radio, other model)");
    cmd->add_option("--trace", o.trace, "Log every byte sent and received to this file");
    cmd->add_option("--sim-record", o.simRecord,
                    "With --port sim: the simulated radio's model record (20 hex digits)");
    cmd->add_option("--sim-file", o.simFile,
                    "With --port sim: the simulated radio holds this data file");
    cmd->add_flag("--close-delay", o.closeDelay, "Wait 3 seconds before closing the port");
    cmd->add_option("--sim-wrong-byte", o.simWrongByte,
                    "With --port sim: the simulated radio stores this main image offset wrong")
        ->check(CLI::Range(0, 0x3FFF));
    cmd->add_option("--sim-silence-after", o.simSilenceAfter,
                    "With --port sim: the simulated radio falls silent after sending this many "
                    "bytes (a cable pulled)")
        ->check(CLI::Range(0L, 100000000L));
    addCapacityOption(cmd, o.largeCapacity);
}

// fallbackRecord: the simulated radio's identity when no --sim-* option says otherwise.
int setUp(const LinkOptions& o, const ModelRecordBytes& fallbackRecord, LinkSetup& s) {
    // loadTexts falls back to the built-in English texts, so this branch returns kExitFile only
    // when it reports failure.
    if (!loadTexts(s.texts)) return kExitFile;
    if (!o.trace.empty()) {
        // errno is cleared first so that the message names the error from opening the trace file,
        // not an earlier one. EIO stands in when nothing set errno.
        errno = 0;
        s.trace = std::make_shared<TraceLog>(o.trace);
        if (!s.trace->ok()) {
            error("cannot write the trace file " + o.trace + ": " +
                  systemErrorText(errno ? errno : EIO));
            return kExitFile;
        }
    }
    std::unique_ptr<sim::SimRadio> radio;
    sim::SimOptions simOptions;
    simOptions.faults.wrongStoredByte = o.simWrongByte;
    simOptions.faults.silenceAfterBytes = o.simSilenceAfter;
    // The --sim-* options take effect only when the port is the simulated one; for a real device
    // the radio stays null.
    if (o.port == sim::kSimPortName) {
        // --sim-file wins over --sim-record. The file's radio is used, and any record given is
        // then only read by the check below.
        if (!o.simFile.empty()) {
            std::string problem;
            radio = sim::radioFromFile(o.simFile, simOptions, &problem);
            if (!radio) {
                error(problem);
                return kExitFile;
            }
        } else {
            // fallbackRecord comes from the caller. A read passes the default model record, and a
            // write passes the file's own record, so the simulated radio matches the file being
            // written.
            ModelRecordBytes record = fallbackRecord;
            if (!o.simRecord.empty()) {
                const auto parsed = parseHexRecord(o.simRecord);
                if (!parsed) {
                    error("--sim-record needs 20 hexadecimal digits");
                    return kExitUsage;
                }
                record = *parsed;
            }
            // With nothing asked for, a read finds the sample configuration.
            radio = o.simRecord.empty() ? sim::sampleRadio(record, simOptions)
                                        : sim::radioFromRecord(record, simOptions);
        }
        // This depends only on --sim-record, so a radio made from --sim-file is changed here too,
        // while one given an explicit record keeps that record unchanged.
        if (o.simRecord.empty()) {
            // Made from a configuration, the simulated radio runs current software.
            ModelRecordBytes id = radio->identification();
            id[layout::model::kOption1] |= 0xF0;
            radio->setIdentification(id);
        }
    }
    // The radio is made here so that a bad --sim-file is reported before anything starts.
    auto made = std::make_shared<std::unique_ptr<sim::SimRadio>>(std::move(radio));
    s.provider = std::make_unique<sim::SimAwareProvider>(systemSerialProvider(),
                                                         [made] { return std::move(*made); });
    // The trace sees every port, the simulated ones included (which need no device path).
    SerialDeviceProvider* used = s.provider.get();
    if (s.trace) {
        // The tracing provider sits in front of the real one, and the link is given whichever is
        // outermost, so all port traffic passes through the trace.
        s.tracing = std::make_unique<TracingProvider>(*s.provider, s.trace);
        used = s.tracing.get();
    }
    s.link = std::make_unique<CRadioLink>(used);
    s.link->setDevicePath(o.port);
    // The boolean --close-delay is passed on as 1 or 0.
    s.link->setCloseDelay(o.closeDelay ? 1 : 0);
    return kExitOk;
}

// The warning is printed even with --yes, so a forced write still names the channels outside the
// band; only without --yes is the write refused.
bool outOfBandAllowed(const RadioImage& image, bool yes) {
    const auto outside = outOfBandChannels(image);
    if (outside.empty()) return true;
    std::cerr << outOfBandWarning(LanguageTexts::builtinEnglish(), outside) << '\n';
    if (!yes) {
        error("not written: channels outside the band (use --yes to write them)");
        return false;
    }
    std::cerr << "-- written all the same (--yes)\n";
    return true;
}

namespace {

int runRead(const LinkOptions& o) {
    // Found out now, not after the whole transfer.
    if (const int problem = checkDataFileWritable(pathFromUtf8(o.file))) {
        error("cannot write " + o.file + ": " + systemErrorText(problem));
        return kExitFile;
    }
    LinkSetup s;
    if (const int code = setUp(o, defaultModelRecord(), s); code != kExitOk) return code;
    RadioImage image(capacityFlags(o.largeCapacity));
    TerminalUi ui(o.retries, o.yes);
    // The title and the messages below are numbered entries from the loaded language texts.
    ui.setTitle(s.texts.text(163));
    // Reading again what no checksum covers is on unless --no-verify is given. Any result other
    // than Done gives kExitLink.
    if (readRadio(*s.link, image, s.texts, ui, ReadOptions{.verify = !o.noVerify}) !=
        TransferResult::Done)
        return kExitLink;
    ui.message(s.texts.text(164), kProgramCaption, MessageIcon::Information);
    // Kept exactly as the radio gave it, before anything is made of it.
    const BackupOutcome backup =
        saveBackup(image.transfer(), defaultBackupFolder(), std::time(nullptr));
    if (backup.saved) std::cerr << "backup: " << backup.path.string() << '\n';
    for (const auto& note : backupNotes(s.texts, backup)) warning(note);
    // readCapacityAllows is told whether the backup was saved, and a refusal returns kExitRefused
    // without writing the data file.
    if (!readCapacityAllows(image, o.file, backup.saved)) return kExitRefused;
    adoptTransferCopy(image, ImageSource::Radio);
    int exitCode = kExitOk;
    // Any failure to save is reported through exitCode, which becomes the command's result.
    saveConfiguration(image, o.file, exitCode);
    return exitCode;
}

int runWrite(const LinkOptions& o) {
    RadioImage image(capacityFlags(o.largeCapacity));
    int loaded = kExitOk;
    // The file is loaded before setUp because its model record is what the simulated radio is
    // given.
    if (!loadConfiguration(image, o.file, loaded)) return loaded;
    LinkSetup s;
    if (const int code = setUp(o, currentModelRecord(image), s); code != kExitOk) return code;
    // preWriteCheck returns a refusal only when the image must not be sent. It is shown as a stop
    // message, with no retries and no auto-answer.
    if (const auto refusal = preWriteCheck(image, s.texts)) {
        TerminalUi(0, false).message(refusal->text, s.texts.text(txt::kErrorCaption),
                                     MessageIcon::Stop);
        return kExitRefused;
    }
    if (!outOfBandAllowed(image, o.yes)) return kExitRefused;
    TerminalUi ui(o.retries, o.yes);
    // Any result other than Done, including a cancel, gives kExitLink before the read-back.
    if (writeRadio(*s.link, image, s.texts, ui) != TransferResult::Done) return kExitLink;
    if (!o.noVerify) {
        // A write is reported done only once the radio is seen to hold it.
        TerminalUi checkUi(o.retries, o.yes);
        const VerifyReport report = verifyWrite(*s.link, image, s.texts, checkUi);
        if (!report.passed()) {
            error(verifyFailureText(s.texts, report));
            return kExitLink;
        }
        checkUi.message("The radio holds what was written.", kProgramCaption,
                        MessageIcon::Information);
    }
    // This completion message is shown after verification when verification runs, and it is the
    // only confirmation with --no-verify.
    ui.message(s.texts.text(171), kProgramCaption, MessageIcon::Information);
    return kExitOk;
}

}  // namespace

void addLinkCommands(CLI::App& app, int& exitCode) {
    auto readOptions = std::make_shared<LinkOptions>();
    CLI::App* read = app.add_subcommand("read", "Read the radio's configuration into a data file");
    addLinkOptions(read, *readOptions);
    // The output is a required option rather than a positional, so "read" always names its target
    // file explicitly.
    read->add_option("-o,--output", readOptions->file, "Data file to write")->required();
    read->add_flag("--no-verify", readOptions->noVerify,
                   "Skip reading again what no checksum covers (name memory, records, blocks in "
                   "the fill form or repeated)");
    read->callback([readOptions, &exitCode] { exitCode = runRead(*readOptions); });

    auto writeOptions = std::make_shared<LinkOptions>();
    CLI::App* write = app.add_subcommand("write", "Write a data file's configuration to the radio");
    addLinkOptions(write, *writeOptions);
    write->add_option("file", writeOptions->file, "Data file to send")->required();
    // The --verify flag exists only so that --no-verify can exclude it; verification runs whenever
    // --no-verify is absent.
    auto* verify = write->add_flag("--verify", writeOptions->verify,
                                   "Read the radio back and compare what was written, byte for "
                                   "byte (the default)");
    write
        ->add_flag("--no-verify", writeOptions->noVerify,
                   "Skip the read-back: the write is then not proven")
        ->excludes(verify);
    write->callback([writeOptions, &exitCode] { exitCode = runWrite(*writeOptions); });

    CLI::App* ports = app.add_subcommand("ports", "List the serial devices of this machine");
    ports->callback([&exitCode] {
        const LanguageTexts& english = LanguageTexts::builtinEnglish();
        // Each listed port is checked in turn; a problem is a warning and does not change the exit
        // code.
        const auto list = listSerialPorts();
        for (const auto& port : list) {
            std::cout << port.path << '\t' << formatText(english, port.description) << '\n';
            // Said now rather than when a transfer fails to open the port.
            if (const auto problem = portProblem(port.path); !problem.empty())
                warning(formatText(english, problem));
        }
        // The simulated port is always listed last, even when the machine has no serial devices.
        std::cout << sim::kSimPortName << "\tSimulated radio (built in)\n";
        exitCode = kExitOk;
    });
}

}  // namespace zid::cli
