// zid-cli print in a build without Qt: the command is there and says what it needs.
#include "cli/cli_support.h"
#include "cli/commands.h"

namespace zid::cli {

void addPrintCommand(CLI::App& app, int& exitCode) {
    CLI::App* cmd = app.add_subcommand(
        "print", "Write the print-out of a data file as a PDF (not in this build: needs Qt)");
    cmd->allow_extras();
    cmd->callback([&exitCode] {
        error(
            "print needs Qt's GUI module to draw the pages, and this zid-cli was built "
            "without it. Print from the desktop program, or use a zid-cli built with Qt.");
        exitCode = kExitUsage;
    });
}

}  // namespace zid::cli
