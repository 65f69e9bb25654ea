// zid-cli: the radio configuration from a terminal.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <clocale>
#include <iostream>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "common/zid_version.h"

// The arguments come from prepareConsole rather than argv so that Windows file names arrive as
// UTF-8; help and version go to stdout with exit code 0, any other parse error to stderr with the
// usage code.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> arguments = zid::cli::prepareConsole(argc, argv);
    int exitCode = zid::kExitOk;
    CLI::App app{"ZID command-line tool for LX-110/LX-120/LX-130 radio configurations", "zid-cli"};
    app.set_version_flag("--version", std::string("zid-cli ") + zid::kProgramVersion);
    app.footer(zid::exitCodesHelp());
    // Exactly one subcommand: none or two is a parse error and exits with kExitUsage.
    app.require_subcommand(1);
    zid::cli::addNewCommand(app, exitCode);
    zid::cli::addInfoCommand(app, exitCode);
    zid::cli::addLinkCommands(app, exitCode);
    zid::cli::addChannelCommands(app, exitCode);
    zid::cli::addSettingsCommands(app, exitCode);
    zid::cli::addModelCommand(app, exitCode);
    zid::cli::addTestModeCommand(app, exitCode);
    zid::cli::addMemoryCommand(app, exitCode);
    zid::cli::addBackupsCommand(app, exitCode);
    zid::cli::addDiffCommand(app, exitCode);
    zid::cli::addFleetCommand(app, exitCode);
    zid::cli::addPrintCommand(app, exitCode);
    try {
        // CLI11 takes the arguments last to first.
        std::reverse(arguments.begin(), arguments.end());
        if (!arguments.empty()) arguments.pop_back();  // the program's own name
        // CLI11 runs the chosen subcommand's callback while parsing, which is where exitCode is
        // set.
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return zid::kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return zid::kExitOk;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << '\n';
        return zid::kExitOk;
    } catch (const CLI::ParseError& e) {
        // The message is the last thing said; --help shows the usage.
        zid::cli::error(e.what());
        return zid::kExitUsage;
    }
    // Stays kExitOk when no callback set it.
    return exitCode;
}
