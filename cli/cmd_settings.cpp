// zid-cli settings / set: every feature setting as text, and assignments to them.
#include <iostream>

#include "cli_support.h"
#include "commands.h"
#include "features/configuration.h"
#include "features/settings_text.h"
#include "files/data_file.h"

namespace zid::cli {

void addSettingsCommands(CLI::App& app, int& exitCode) {
    auto listFile = std::make_shared<std::string>();
    CLI::App* settings =
        app.add_subcommand("settings",
                           "Print every feature setting, key and group field (groups in use) "
                           "as ADDRESS = VALUE");
    settings->add_option("file", *listFile, "Data file")->required();
    settings->callback([listFile, &exitCode] {
        const auto opened = openDataFile(*listFile, exitCode);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        const FeatureContext context{image, texts};
        for (const SettingLine& line : listSettings(context))
            std::cout << line.address << " = " << line.value << (line.enabled ? "" : "  (disabled)")
                      << '\n';
        exitCode = kExitOk;
    });

    struct SetOptions {
        std::string file, output;
        std::vector<std::string> assignments;
    };
    auto o = std::make_shared<SetOptions>();
    CLI::App* set = app.add_subcommand(
        "set",
        "Change settings: \"ADDRESS=VALUE\" ..., each typed as into its window. A value that "
        "is not a number where one is asked exits 1, any other refusal 4; nothing is written "
        "then. A number the window clamps is stored clamped, and the stored value is said. "
        "A list item whose text the list shows twice is named with its count, as settings "
        "lists it: \"Off (2)\".");
    set->add_option("file", o->file, "Data file")->required();
    set->add_option("assignments", o->assignments,
                    "\"ADDRESS=VALUE\" as zid-cli settings prints the address")
        ->required();
    set->add_option("-o,--output", o->output, "Data file to write (default: the data file itself)");
    set->callback([o, &exitCode] {
        const auto opened = openDataFile(o->file, exitCode);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        FeatureContext context{image, texts};
        // A value that is no number where one is asked is a bad argument (1); any other
        // refusal is the configuration's rules saying no (4). Either way nothing is written.
        int refusal = kExitOk;
        for (const std::string& assignment : o->assignments) {
            const auto equals = assignment.find('=');
            if (equals == std::string::npos) {
                error("\"" + assignment + "\" is not ADDRESS=VALUE");
                refusal = kExitUsage;
                continue;
            }
            auto trim = [](std::string s) {
                while (!s.empty() && s.back() == ' ') s.pop_back();
                while (!s.empty() && s.front() == ' ') s.erase(0, 1);
                return s;
            };
            const SetOutcome outcome = applySetting(context, trim(assignment.substr(0, equals)),
                                                    trim(assignment.substr(equals + 1)));
            switch (outcome.status) {
                case SetStatus::Applied:
                    break;
                case SetStatus::Adjusted:
                    std::cerr << "zid-cli: " << outcome.message << '\n';
                    break;
                case SetStatus::NotANumber:
                    error("refused: " + outcome.message);
                    refusal = kExitUsage;
                    break;
                case SetStatus::Refused:
                    error("refused: " + outcome.message);
                    if (refusal == kExitOk) refusal = kExitRefused;
                    break;
            }
        }
        if (refusal != kExitOk) {
            error("nothing written");
            exitCode = refusal;
            return;
        }
        const std::string output = o->output.empty() ? o->file : o->output;
        if (!saveConfiguration(image, output, exitCode)) return;
        exitCode = kExitOk;
    });
}

}  // namespace zid::cli
