// zid-cli diff: what differs between two data files, as the windows would show it.
#include <iostream>
#include <memory>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/diff/config_diff.h"

namespace zid::cli {

namespace {

struct DiffOptions {
    std::string first, second;
    bool largeCapacity = false;
};

int runDiff(const DiffOptions& o) {
    // Both files are opened with the same capacity flags, so one made with the larger capacity
    // needs --large-capacity option for either side.
    RadioImage a(capacityFlags(o.largeCapacity)), b(capacityFlags(o.largeCapacity));
    int code = kExitOk;
    // The || stops at the first failure, so the second file is not opened when the first fails;
    // code then holds the exit code loadConfiguration set.
    if (!loadConfiguration(a, o.first, code) || !loadConfiguration(b, o.second, code)) return code;
    LanguageTexts texts;
    if (!loadTexts(texts)) return kExitFile;
    const auto lines = diffConfigurations(a, b, texts);
    for (const DiffLine& line : lines) std::cout << line.text << '\n';
    // Any difference line, even one, gives kExitDiffers; two identical files print nothing and
    // exit with kExitOk.
    return lines.empty() ? kExitOk : kExitDiffers;
}

}  // namespace

void addDiffCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<DiffOptions>();
    CLI::App* cmd = app.add_subcommand("diff",
                                       "What differs between two data files: settings, channels, "
                                       "other bytes (exit 6 when they differ)");
    cmd->add_option("first", options->first, "The older data file")->required();
    cmd->add_option("second", options->second, "The newer data file")->required();
    addCapacityOption(cmd, options->largeCapacity);
    cmd->callback([options, &exitCode] { exitCode = runDiff(*options); });
}

}  // namespace zid::cli
