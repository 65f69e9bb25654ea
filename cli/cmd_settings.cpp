// zid-cli settings / set: every feature setting as text, and assignments to them.
#include <iostream>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/features/configuration.h"
#include "core/features/settings_text.h"
#include "core/files/data_file.h"

namespace zid::cli {

// Registers two subcommands: settings prints every listed setting, and set applies assignments.
// The settings options live in shared_ptrs held by its callback, so they outlive this function.
void addSettingsCommands(CLI::App& app, int& exitCode) {
    auto listFile = std::make_shared<std::string>();
    auto listLarge = std::make_shared<bool>(false);
    CLI::App* settings =
        app.add_subcommand("settings",
                           "Print every feature setting, key and group field (groups in use) "
                           "as ADDRESS = VALUE, each value as the image holds it; a value with "
                           "blanks at either end or a byte no terminal shows (a control "
                           "character, 0x7F and above) is written between double quotes with "
                           "escapes, as set reads it back (see set --help)");
    settings->add_option("file", *listFile, "Data file")->required();
    addCapacityOption(settings, *listLarge);
    settings->callback([listFile, listLarge, &exitCode] {
        const auto opened = openDataFile(*listFile, capacityFlags(*listLarge), exitCode);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        const FeatureContext context{image, texts};
        // A disabled line gets the disabled mark after two spaces.
        for (const SettingLine& line : listSettings(context))
            std::cout << line.address << " = " << settingValueText(line.value)
                      << (line.enabled ? "" : std::string("  ") + kDisabledMark) << '\n';
        exitCode = kExitOk;
    });

    // Holds the set options: the files, one string per assignment, --yes and the capacity flag.
    struct SetOptions {
        std::string file, output;
        std::vector<std::string> assignments;
        bool yes = false;
        bool largeCapacity = false;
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
        "(Name=\" A \"\"B\"\" \" stores ' A \"B\" '); inside the quotes \\\\, \\n, \\r, \\t and "
        "\\xHH stand for a backslash, line feed, carriage return, tab and any byte. A value "
        "equal to the one settings lists changes nothing, also on a line marked disabled. "
        "Every other setting that the change moved (a rule of its page) is said on stderr; a "
        "change that would cut stored channel or group names at the save (a text size made "
        "smaller or None) is refused (exit 4) unless --yes is given.");
    set->add_option("file", o->file, "Data file")->required();
    set->add_option("assignments", o->assignments,
                    "\"ADDRESS=VALUE\" as zid-cli settings prints the address")
        ->required();
    set->add_option("-o,--output", o->output, "Data file to write (default: the data file itself)");
    set->add_flag("--yes", o->yes, "Save even when the change cuts stored names");
    addCapacityOption(set, o->largeCapacity);
    set->callback([o, &exitCode] {
        const auto opened = openDataFile(o->file, capacityFlags(o->largeCapacity), exitCode,
                                         NeedsTexts::Yes, Access::Change);
        if (!opened) return;
        auto& texts = opened->texts;
        auto& image = opened->image;
        FeatureContext context{image, texts};
        // The copy of the image and the listing are taken before any change, for the moved-setting
        // report and the name-cut test below.
        const RadioImage before = image;
        const std::vector<SettingLine> listedBefore = listSettings(context);
        std::vector<std::string> asked;
        // A value that is no number where one is asked is a bad argument (1); any other
        // refusal is the configuration's rules saying no (4). Either way nothing is written.
        int refusal = kExitOk;
        // Every assignment is tried even after a failure, so each bad one is reported. A usage
        // error (1) always overrides a refusal (4), and a refusal is recorded only while nothing
        // worse is.
        for (const std::string& assignment : o->assignments) {
            // The split is at the first '=', so a value may itself contain '='.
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
            // Decodes the quoted form that settings prints. It gives nothing when a quote is
            // unbalanced.
            const auto value = readSettingValue(assignment.substr(equals + 1));
            if (!value) {
                error("refused: " + address + ": " + assignment.substr(equals + 1) +
                      " has no closing double quote, or a single one inside (write \"\" for "
                      "one)");
                refusal = kExitUsage;
                continue;
            }
            // Only addresses that reach applySetting are recorded, so the moved-setting report
            // below leaves them out.
            asked.push_back(address);
            // Changes the image in memory at once, even when a later assignment is refused; in
            // that case nothing is saved.
            const SetOutcome outcome = applySetting(context, address, *value);
            switch (outcome.status) {
                case SetStatus::Applied:
                    break;
                // An adjusted value is stored, for example clamped, and only its message is shown;
                // it does not count as a refusal.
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
        // These checks run only when every assignment was accepted.
        if (refusal == kExitOk) {
            // What the page's rules moved beside what was asked is said, never done silently.
            for (const MovedSetting& moved :
                 movedSettings(listedBefore, listSettings(context), asked))
                std::cerr << "zid-cli: also changed: " << movedSettingText(moved) << '\n';
            // Compares the image from before the changes with the edited one. It returns a
            // description when a smaller text size would cut stored names at the save.
            if (const auto cut = namesCutByChange(before, image); cut && !o->yes) {
                error("refused: the change " + *cut + " (give --yes to save it anyway)");
                refusal = kExitRefused;
            }
        }
        // Whatever caused the refusal, the file is left untouched and the worst exit code is
        // returned.
        if (refusal != kExitOk) {
            error("nothing written");
            exitCode = refusal;
            return;
        }
        // With no -o, the input file is overwritten.
        const std::string output = o->output.empty() ? o->file : o->output;
        // When the save fails, saveConfiguration has already set the exit code.
        if (!saveConfiguration(image, output, exitCode)) return;
        exitCode = kExitOk;
    });
}

}  // namespace zid::cli
