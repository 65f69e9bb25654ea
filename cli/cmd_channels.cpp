// zid-cli channels export / import: the channels of a data file as CSV.
#include <fstream>
#include <iostream>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/channels/channel_csv.h"
#include "core/channels/csv_report.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/text/language.h"

namespace zid::cli {

// The option structs are held by shared_ptr so that they outlive this function; the callbacks run
// only when the command line is parsed, and they also hold exitCode by reference, so the caller's
// variable must live that long. require_subcommand(1) makes a bare "channels" a usage error.
void addChannelCommands(CLI::App& app, int& exitCode) {
    CLI::App* channels = app.add_subcommand("channels", "Channels of a data file as CSV");
    channels->require_subcommand(1);

    struct ExportOptions {
        std::string file, output;
        bool largeCapacity = false;
    };
    auto ex = std::make_shared<ExportOptions>();
    CLI::App* exportCmd = channels->add_subcommand("export", "Write one CSV row per channel");
    exportCmd->add_option("file", ex->file, "Data file")->required();
    exportCmd->add_option("-o,--output", ex->output,
                          "CSV file to write (default: standard output)");
    addCapacityOption(exportCmd, ex->largeCapacity);
    exportCmd->callback([ex, &exitCode] {
        // The texts are loaded, not skipped, because the CSV export words its columns with them.
        // When the opening fails, openDataFile has already printed the problem and set exitCode,
        // so the callback just returns.
        const auto opened = openDataFile(ex->file, capacityFlags(ex->largeCapacity), exitCode);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        const std::string csv = exportChannelsCsv(image, texts);
        // With no -o the CSV goes to stdout. Otherwise writeTextFile gives back an empty string on
        // success, or the whole message to print.
        if (ex->output.empty()) {
            std::cout << csv;
        } else if (const std::string problem = writeTextFile(ex->output, csv); !problem.empty()) {
            error(problem);
            exitCode = kExitFile;
            return;
        }
        // This is set only here at the end, so a code that an earlier step put in exitCode is
        // never overwritten by success.
        exitCode = kExitOk;
    });

    struct ImportOptions {
        std::string file, csv, output;
        bool dryRun = false;
        bool largeCapacity = false;
    };
    auto im = std::make_shared<ImportOptions>();
    CLI::App* importCmd = channels->add_subcommand(
        "import", "Update the channels of a data file from a CSV (columns found by header)");
    importCmd->add_option("file", im->file, "Data file")->required();
    importCmd->add_option("csv", im->csv, "CSV file")->required();
    importCmd->add_option("-o,--output", im->output,
                          "Data file to write (default: the data file itself)");
    importCmd->add_flag("--dry-run", im->dryRun, "Report what would change and write nothing");
    addCapacityOption(importCmd, im->largeCapacity);
    importCmd->callback([im, &exitCode] {
        // A dry run opens the file for reading only and takes no lock. A real import opens it with
        // Access::Change, so the lock is held from this read until the save below.
        const auto opened = openDataFile(im->file, capacityFlags(im->largeCapacity), exitCode,
                                         NeedsTexts::Yes,
                                         im->dryRun ? Access::Read : Access::Change);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        std::string csv;
        // The messages for reading the CSV come from the built-in English texts, whatever language
        // the file's texts are in.
        if (const std::string problem =
                readCsvFile(LanguageTexts::builtinEnglish(), pathFromUtf8(im->csv), csv);
            !problem.empty()) {
            error(problem);
            exitCode = kExitFile;
            return;
        }
        const CsvImportReport report = importChannelsCsv(image, texts, csv);
        // A refused import ends with the usage code before anything is saved, dry run or not. The
        // same report text is used, with the dry-run wording when --dry-run was given.
        if (report.refused) {
            error(csvReportText(LanguageTexts::builtinEnglish(), report, im->csv, im->dryRun));
            exitCode = kExitUsage;
            return;
        }
        if (im->dryRun) {
            // Only rows that were created or that carry changes are listed. Unchanged rows print
            // nothing.
            for (const CsvRowChange& row : report.rows)
                if (row.created || !row.changes.empty()) std::cout << csvChangeText(row) << '\n';
        } else if (!saveConfiguration(image, im->output.empty() ? im->file : im->output,
                                      exitCode)) {
            return;
        }
        // The summary goes to stderr after the save, so stdout holds only the dry-run change
        // lines.
        std::cerr << csvReportText(LanguageTexts::builtinEnglish(), report, im->csv, im->dryRun)
                  << '\n';
        // Rows with errors still let the file be saved, but the run exits with kExitRowsRefused.
        // For example, 10 rows with 1 error save the other rows' changes and return that code.
        exitCode = report.errors.empty() ? kExitOk : kExitRowsRefused;
    });
}

}  // namespace zid::cli
