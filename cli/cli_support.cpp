/*
 * Helpers shared by the command-line commands: messages on standard error prefixed "zid-cli:",
 * model lookup, and the locking, loading and saving of data files and language texts. Every
 * failure is reported through error and signalled by a false or null result, with exitCode set:
 * kExitFile for file trouble, kExitUsage for an uninstalled language and kExitRefused from the
 * capacity check. openDataFile chains the steps in a fixed order: the lock (only for Change), the
 * texts (only when needed), then the load. The load itself runs the capacity check before adopting
 * the transfer copy. All messages use the built-in English texts, whatever language a command
 * chose.
 */
#include "cli/cli_support.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>

#include "cli/capacity_option.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/text/language.h"
#include "core/text/languages.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid::cli {

void error(std::string_view message) {
    std::cerr << "zid-cli: " << message << '\n';
}

void warning(std::string_view message) {
    std::cerr << "zid-cli: warning: " << message << '\n';
}

// The match ignores case because the input is upper-cased before it is compared with each model's
// code and name. "abc" becomes "ABC", and the first table index that matches is returned.
std::optional<int> parseModel(std::string_view text) {
    std::string upper;
    // The cast to unsigned char keeps a negative char value out of toupper, where it would be
    // undefined behaviour.
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; i < kModelCount; ++i) {
        const ModelInfo& m = modelTable()[i];
        if (upper == m.code || upper == m.name) return i;
    }
    return std::nullopt;
}

bool loadConfiguration(RadioImage& image, const std::string& path, int& exitCode,
                       LoadReport* report) {
    LoadReport local;
    // With a null report, a local one still collects the problem and warning texts printed below.
    LoadReport& r = report ? *report : local;
    if (loadDataFile(image, pathFromUtf8(path), LanguageTexts::builtinEnglish(), &r) !=
        LoadResult::Loaded) {
        error(r.problem);
        exitCode = kExitFile;
        return false;
    }
    // A warning does not stop the load.
    if (!r.warning.empty()) warning(r.warning);
    // The capacity check comes before adoption, so a refused file never becomes the transfer copy.
    if (!capacityAllows(image, path, exitCode)) return false;
    adoptTransferCopy(image, ImageSource::DataFile);
    return true;
}

bool saveConfiguration(RadioImage& image, const std::string& path, int& exitCode,
                       NamePadding padding) {
    const std::filesystem::path target = pathFromUtf8(path);
    // Pad goes through saveConfigurationFile; any other padding goes through saveDataFile.
    const SaveOutcome saved = padding == NamePadding::Pad ? saveConfigurationFile(image, target)
                                                          : saveDataFile(image, target);
    if (saved.result == SaveResult::Written) return true;
    error("cannot write " + path + ": " +
          saveProblemText(LanguageTexts::builtinEnglish(), target, saved));
    exitCode = kExitFile;
    return false;
}

bool lockForChange(const std::string& path, FileLock& lock, int& exitCode) {
    // Long enough for another command's whole change, short enough to be no hang.
    constexpr std::chrono::seconds kWait{5};
    // Every lock result other than Busy counts as success.
    if (lockFile(pathFromUtf8(path), kWait, lock) != LockResult::Busy) return true;
    error(formatText(LanguageTexts::builtinEnglish(), msg::kBeingChanged, {path}));
    exitCode = kExitFile;
    return false;
}

// Every path returns true: a missing or damaged file falls back to the built-in English texts with
// a warning.
bool loadTexts(LanguageTexts& texts) {
    const auto searchPath = languageSearchPath(executableFolder(), ZID_DATA_DIR);
    const auto path = findLanguageFile(searchPath);
    if (path && texts.loadFile(*path) == LanguageLoadResult::Ok) return true;
    // The English texts are built in, so a lost or damaged file costs no command its work.
    texts = LanguageTexts::builtinEnglish();
    constexpr char kGoingOn[] = "; going on in the built-in English texts";
    if (path) {
        warning("the language file " + pathToUtf8(*path) + " has been damaged" + kGoingOn);
        return true;
    }
    // The folders of PATH come last; naming them all would hide the ones that matter.
    const std::size_t own =
        searchPath.size() - std::min(searchPath.size(), searchPathFolders().size());
    std::string folders;
    // Each folder is followed by ", ", which leads into the closing "and the folders of PATH".
    for (std::size_t i = 0; i < own; ++i) folders += pathToUtf8(searchPath[i]) + ", ";
    warning(std::string("the language file ") + kLanguageFileName + " was not found (looked in " +
            folders + "and the folders of PATH)" + kGoingOn);
    return true;
}

bool loadLanguage(LanguageTexts& texts, const std::string& code, int& exitCode) {
    const auto english = findLanguageFile(languageSearchPath(executableFolder(), ZID_DATA_DIR));
    // Without any installed file, only English can be served, and it comes from the built-in
    // texts.
    if (!english && code == kEnglishCode) {
        texts = LanguageTexts::builtinEnglish();
        return true;
    }
    if (!english) {
        error("--language: \"" + code + "\" is not installed: " + kLanguageFileName +
              " was not found");
        exitCode = kExitFile;
        return false;
    }
    const auto languages = installedLanguages(*english);
    // The two empty arguments pass no further preference, so only the requested code decides.
    const LanguageDecision decision = decideLanguage(languages, *english, code, {}, {});
    if (decision.problem == LanguageProblem::Damaged) {
        error("--language: " + pathToUtf8(decision.requestedPath) +
              " has been damaged; installed: " + languageCodes(languages));
        exitCode = kExitFile;
        return false;
    }
    if (decision.problem == LanguageProblem::Missing) {
        error("--language: \"" + code +
              "\" is not installed; installed: " + languageCodes(languages));
        exitCode = kExitUsage;
        return false;
    }
    LanguageTexts chosen;
    // A failed load of the English file falls back to the built-in texts. A failed load of any
    // other language ends the command.
    if (chosen.loadFile(decision.language->path) != LanguageLoadResult::Ok &&
        decision.language->code == kEnglishCode) {
        chosen = LanguageTexts::builtinEnglish();  // loadTexts has said why
    } else if (!chosen.loaded()) {
        error("--language: " + pathToUtf8(decision.language->path) + " has been damaged");
        exitCode = kExitFile;
        return false;
    }
    texts = std::move(chosen);
    return true;
}

std::unique_ptr<OpenedFile> openDataFile(const std::string& path, const StartupFlags& flags,
                                         int& exitCode, NeedsTexts texts, Access access) {
    auto opened = std::make_unique<OpenedFile>(flags);
    // The lock lives inside the returned object, so it is held for as long as the caller keeps it.
    // Every null return releases it.
    if (access == Access::Change && !lockForChange(path, opened->lock, exitCode)) return nullptr;
    if (texts == NeedsTexts::Yes && !loadTexts(opened->texts)) {
        exitCode = kExitFile;
        return nullptr;
    }
    if (!loadConfiguration(opened->image, path, exitCode, &opened->report)) return nullptr;
    return opened;
}

std::string writeTextFile(const std::string& path, const std::string& text) {
    const std::filesystem::path target = pathFromUtf8(path);
    const SaveOutcome saved = replaceFileContents(
        target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // An empty string means the file was written; anything else is the message to print.
    if (saved.result == SaveResult::Written) return {};
    return "cannot write " + path + ": " +
           saveProblemText(LanguageTexts::builtinEnglish(), target, saved);
}

}  // namespace zid::cli
