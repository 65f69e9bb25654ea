// zid-cli channels export / import: the channels of a data file as CSV.
#include <fstream>
#include <iostream>
#include <iterator>

#include "channels/channel_csv.h"
#include "cli_support.h"
#include "commands.h"
#include "features/configuration.h"
#include "files/data_file.h"

namespace zid::cli {

namespace {

inline constexpr int kExitRowsRefused = 5;

// Writes text to path through a temporary file, so a failure leaves no half-written file.
bool writeTextFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

void addChannelCommands(CLI::App& app, int& exitCode) {
    CLI::App* channels = app.add_subcommand("channels", "Channels of a data file as CSV");
    channels->require_subcommand(1);

    struct ExportOptions {
        std::string file, output;
    };
    auto ex = std::make_shared<ExportOptions>();
    CLI::App* exportCmd = channels->add_subcommand("export", "Write one CSV row per channel");
    exportCmd->add_option("file", ex->file, "Data file")->required();
    exportCmd->add_option("-o,--output", ex->output,
                          "CSV file to write (default: standard output)");
    exportCmd->callback([ex, &exitCode] {
        LanguageTexts texts;
        if (!loadTexts(texts)) {
            exitCode = kExitFile;
            return;
        }
        RadioImage image;
        if (!loadConfiguration(image, ex->file, exitCode)) return;
        const std::string csv = exportChannelsCsv(image, texts);
        if (ex->output.empty()) {
            std::cout << csv;
        } else if (!writeTextFile(ex->output, csv)) {
            error("cannot write " + ex->output);
            exitCode = kExitFile;
            return;
        }
        exitCode = kExitOk;
    });

    struct ImportOptions {
        std::string file, csv, output;
    };
    auto im = std::make_shared<ImportOptions>();
    CLI::App* importCmd =
        channels->add_subcommand("import", "Apply a CSV of channels to a data file");
    importCmd->add_option("file", im->file, "Data file")->required();
    importCmd->add_option("csv", im->csv, "CSV file")->required();
    importCmd->add_option("-o,--output", im->output,
                          "Data file to write (default: the data file itself)");
    importCmd->callback([im, &exitCode] {
        LanguageTexts texts;
        if (!loadTexts(texts)) {
            exitCode = kExitFile;
            return;
        }
        RadioImage image;
        if (!loadConfiguration(image, im->file, exitCode)) return;
        std::ifstream in(im->csv, std::ios::binary);
        if (!in) {
            error("cannot open " + im->csv);
            exitCode = kExitFile;
            return;
        }
        constexpr std::size_t kLimit = 64 * 1024 * 1024;
        std::string csv;
        char chunk[65536];
        while (in && csv.size() <= kLimit) {
            in.read(chunk, sizeof chunk);
            csv.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        if (csv.size() > kLimit) {
            error(im->csv + " is larger than 64 MB; not a channel list");
            exitCode = kExitUsage;
            return;
        }
        const CsvImportReport report = importChannelsCsv(image, texts, csv);
        if (report.refused) {
            error(im->csv + ": " + report.problem);
            exitCode = kExitUsage;
            return;
        }
        for (const auto& e : report.errors)
            std::cerr << im->csv << ":" << e.line << ": " << e.reason << '\n';
        const std::string output = im->output.empty() ? im->file : im->output;
        if (!saveConfiguration(image, output, exitCode)) return;
        std::cerr << report.applied << " channels applied, " << report.errors.size()
                  << " rows refused\n";
        exitCode = report.errors.empty() ? kExitOk : kExitRowsRefused;
    });
}

}  // namespace zid::cli
