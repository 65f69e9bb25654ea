#pragma once
// The languages installed beside the English language file, and which one the program speaks.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/language.h"

namespace zid {

// English is the language file itself; the others are `languages/<code>.lng` beside it.
inline constexpr char kEnglishCode[] = "en";
inline constexpr char kLanguagesFolder[] = "languages";
inline constexpr char kLanguageFileExtension[] = ".lng";
// The settings value (section "Backup") that keeps the chosen language's code.
inline constexpr char kLanguageKey[] = "Language";

struct InstalledLanguage {
    std::string code;  // the file's stem: "de"
    std::string name;  // the language's own name, its text 1000: "Deutsch"
    std::filesystem::path path;
};

std::filesystem::path languagesFolder(const std::filesystem::path& englishFile);
// Where the file of `code` lies; empty for a code that cannot name a file there.
std::filesystem::path languageFilePath(const std::filesystem::path& englishFile,
                                       std::string_view code);

// English first, then every language file of the folder that loads, by code. A damaged file
// is left out, so it is never offered. `onlyCodes`, when given, limits the files read to
// those codes (start-up reads only the ones it could choose; English is then named by the
// built-in texts).
std::vector<InstalledLanguage> installedLanguages(
    const std::filesystem::path& englishFile,
    const std::optional<std::vector<std::string>>& onlyCodes = std::nullopt);
const InstalledLanguage* findLanguage(const std::vector<InstalledLanguage>& languages,
                                      std::string_view code);
// The codes of the list, comma separated: "en, de".
std::string languageCodes(const std::vector<InstalledLanguage>& languages);

// The language of a system locale name: "de_DE.UTF-8", "de-AT" and "de" give "de".
std::string localeLanguage(std::string_view localeName);

enum class LanguageProblem { None, Missing, Damaged };

struct LanguageDecision {
    const InstalledLanguage* language = nullptr;  // never null for a list with English
    std::string requested;                        // the code asked for, when it failed
    std::filesystem::path requestedPath;
    LanguageProblem problem = LanguageProblem::None;
};

// Which language to start in: the one named on the command line, else the stored choice,
// else the system's language when installed, else English. A named or stored language that
// is not installed gives English and says why; the system's language just falls back.
LanguageDecision decideLanguage(const std::vector<InstalledLanguage>& languages,
                                const std::filesystem::path& englishFile,
                                const std::optional<std::string>& commandLine,
                                const std::optional<std::string>& stored,
                                const std::vector<std::string>& systemLocales);

// What the user is told when a chosen language cannot be used, from the texts in use.
std::string languageProblemMessage(const LanguageTexts& texts, const LanguageDecision& decision);

}  // namespace zid
