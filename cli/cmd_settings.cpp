// zid-cli settings / set: every feature setting as text, and assignments to them.
#include <iostream>

#include "cli_support.h"
#include "commands.h"
#include "features/configuration.h"
#include "features/settings_text.h"
#include "files/data_file.h"

namespace zid::cli {

namespace {}  // namespace

void addSettingsCommands(CLI::App& app, int& exitCode) {
    auto listFile = std::make_shared<std::string>();
    CLI::App* settings =
        app.add_subcommand("settings", "Print every feature setting as ADDRESS = VALUE");
    settings->add_option("file", *listFile, "Data file")->required();
    settings->callback([listFile, &exitCode] {
        LanguageTexts texts;
        if (!loadTexts(texts)) {
            exitCode = kExitFile;
            return;
        }
        RadioImage image;
        if (!loadConfiguration(image, *listFile, exitCode)) return;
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
    CLI::App* set = app.add_subcommand("set", "Change feature settings: \"ADDRESS=VALUE\" ...");
    set->add_option("file", o->file, "Data file")->required();
    set->add_option("assignments", o->assignments,
                    "\"ADDRESS=VALUE\" as zid-cli settings prints the address")
        ->required();
    set->add_option("-o,--output", o->output, "Data file to write (default: the data file itself)");
    set->callback([o, &exitCode] {
        LanguageTexts texts;
        if (!loadTexts(texts)) {
            exitCode = kExitFile;
            return;
        }
        RadioImage image;
        if (!loadConfiguration(image, o->file, exitCode)) return;
        FeatureContext context{image, texts};
        bool refused = false;
        for (const std::string& assignment : o->assignments) {
            const auto equals = assignment.find('=');
            if (equals == std::string::npos) {
                error("\"" + assignment + "\" is not ADDRESS=VALUE");
                refused = true;
                continue;
            }
            auto trim = [](std::string s) {
                while (!s.empty() && s.back() == ' ') s.pop_back();
                while (!s.empty() && s.front() == ' ') s.erase(0, 1);
                return s;
            };
            if (const auto problem = applySetting(context, trim(assignment.substr(0, equals)),
                                                  trim(assignment.substr(equals + 1)))) {
                error("refused: " + *problem);
                refused = true;
            }
        }
        if (refused) {
            error("nothing written");
            exitCode = kExitRefused;
            return;
        }
        const std::string output = o->output.empty() ? o->file : o->output;
        if (!saveConfiguration(image, output, exitCode)) return;
        exitCode = kExitOk;
    });
}

}  // namespace zid::cli
