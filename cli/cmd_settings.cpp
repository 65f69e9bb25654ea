// zid-cli settings / set: every feature setting as text, and assignments to them.
#include <iostream>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/features/configuration.h"
#include "core/features/settings_text.h"
#include "core/files/data_file.h"

namespace zid::cli {

void addSettingsCommands(CLI::App& app, int& exitCode) {
    auto listFile = std::make_shared<std::string>();
    CLI::App* settings =
        app.add_subcommand("settings",
                           "Print every feature setting, key and group field (groups in use) "
                           "as ADDRESS = VALUE; a value with blanks at either end is written "
                           "between double quotes, as set reads it back (see set --help)");
    settings->add_option("file", *listFile, "Data file")->required();
    settings->callback([listFile, &exitCode] {
        const auto opened = openDataFile(*listFile, exitCode);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        const FeatureContext context{image, texts};
        for (const SettingLine& line : listSettings(context))
            std::cout << line.address << " = " << settingValueText(line.value)
                      << (line.enabled ? "" : std::string("  ") + kDisabledMark) << '\n';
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
        "lists it: \"Off (2)\". The value is taken exactly as given, blanks included; a value "
        "that starts with a double quote is read as settings writes values with blanks at "
        "either end: between double quotes, a double quote inside written twice "
        "(Name=\" A \"\"B\"\" \" stores ' A \"B\" ').");
    set->add_option("file", o->file, "Data file")->required();
    set->add_option("assignments", o->assignments,
                    "\"ADDRESS=VALUE\" as zid-cli settings prints the address")
        ->required();
    set->add_option("-o,--output", o->output, "Data file to write (default: the data file itself)");
    set->callback([o, &exitCode] {
        const auto opened = openDataFile(o->file, exitCode, NeedsTexts::Yes, Access::Change);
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
            // The address has no blanks at its ends; the value is taken exactly as given.
            std::string address = assignment.substr(0, equals);
            while (!address.empty() && address.back() == ' ') address.pop_back();
            while (!address.empty() && address.front() == ' ') address.erase(0, 1);
            const auto value = readSettingValue(assignment.substr(equals + 1));
            if (!value) {
                error("refused: " + address + ": " + assignment.substr(equals + 1) +
                      " has no closing double quote, or a single one inside (write \"\" for "
                      "one)");
                refusal = kExitUsage;
                continue;
            }
            const SetOutcome outcome = applySetting(context, address, *value);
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
