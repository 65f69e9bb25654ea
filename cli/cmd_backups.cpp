// zid-cli backups: the copies kept of every read, newest first, and how many are kept.
#include <iostream>
#include <memory>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/files/backups.h"
#include "core/files/file_system.h"
#include "core/text/language.h"

namespace zid::cli {

namespace {

struct BackupsOptions {
    std::string folder;
    int limit = -1;  // -1: leave the limit as it is
};

int runBackups(const BackupsOptions& o) {
    const std::filesystem::path folder =
        o.folder.empty() ? defaultBackupFolder() : pathFromUtf8(o.folder);
    if (folder.empty()) {
        error("no folder for backups: the system names no folder for user data");
        return kExitFile;
    }
    // A folder named on the command line must be there: a mistyped one would otherwise
    // read as "no backups", or take a limit nothing ever applies.
    std::error_code ec;
    if (!o.folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        error(
            "no backups folder " + folder.string() +
            (std::filesystem::exists(folder, ec) ? ": it is not a folder" : ": it does not exist"));
        return kExitFile;
    }
    if (o.limit >= 0) {
        if (const auto problem = setBackupLimit(LanguageTexts::builtinEnglish(), folder, o.limit);
            !problem.empty()) {
            error(problem);
            return kExitFile;
        }
    }
    const auto entries = listBackups(folder);
    for (const auto& entry : entries)
        std::cout << entry.time << '\t' << entry.model << '\t' << entry.path.string() << '\n';
    const int limit = backupLimit(folder);
    std::cerr << entries.size() << " backups in " << pathToUtf8(folder) << "; "
              << (limit > 0 ? "the newest " + std::to_string(limit) + " are kept"
                            : std::string("all are kept"))
              << '\n';
    if (limit > 0 && static_cast<int>(entries.size()) > limit)
        warning("the next read removes the oldest " +
                std::to_string(static_cast<int>(entries.size()) + 1 - limit));
    return kExitOk;
}

}  // namespace

void addBackupsCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<BackupsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "backups", "List the copies kept of every read (newest first: time, model, file)");
    cmd->add_option("--limit", options->limit,
                    "Keep at most this many backups from the next read on (0 keeps all)")
        ->check(CLI::Range(0, 999999));
    cmd->add_option("--folder", options->folder,
                    "The backups folder (default: backups in the user's data folder)");
    cmd->callback([options, &exitCode] { exitCode = runBackups(*options); });
}

}  // namespace zid::cli
