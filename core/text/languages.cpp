/*
 * Lists the languages installed beside the English language file and decides which one the program
 * starts in. installedLanguages parses each candidate file fully and keeps only those that load;
 * findLanguage, languageCodes and decideLanguage work on that list. A decision points into the
 * list, so the list must outlive it, and languageProblemMessage words the decision's problem.
 */
#include "core/text/languages.h"

#include <algorithm>
#include <system_error>

#include "core/files/file_system.h"
#include "core/text/text_format.h"

namespace zid {

namespace {

// A code names a file in the folder and nothing else: letters, digits, '_' and '-'.
bool validCode(std::string_view code) {
    // The length cap and the character set keep out separators and dots, so a code can only name a
    // file directly inside the languages folder.
    if (code.empty() || code.size() > 32) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

std::filesystem::path languagesFolder(const std::filesystem::path& englishFile) {
    return englishFile.parent_path() / kLanguagesFolder;
}

std::filesystem::path languageFilePath(const std::filesystem::path& englishFile,
                                       std::string_view code) {
    // The empty path tells decideLanguage the code is Missing and makes languageProblemMessage
    // show the code as it was given.
    if (!validCode(code)) return {};
    return languagesFolder(englishFile) / (std::string(code) + kLanguageFileExtension);
}

std::vector<InstalledLanguage> installedLanguages(
    const std::filesystem::path& englishFile,
    const std::optional<std::vector<std::string>>& onlyCodes) {
    std::vector<InstalledLanguage> languages;
    // English comes first and is named from the built-in texts, so it has a name even when its
    // file is absent or damaged.
    languages.push_back({kEnglishCode,
                         std::string(LanguageTexts::builtinEnglish().text(kLanguageNameText)),
                         englishFile});
    if (!onlyCodes) {
        LanguageTexts english;
        if (english.loadFile(englishFile) == LanguageLoadResult::Ok &&
            english.hasOwnText(kLanguageNameText))
            languages.front().name = std::string(english.text(kLanguageNameText));
    }
    if (englishFile.empty()) return languages;  // none found: no folder beside it either
    std::vector<InstalledLanguage> others;
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop quietly; an error midway keeps the
    // languages gathered so far.
    for (std::filesystem::directory_iterator it(languagesFolder(englishFile), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string code = pathToUtf8(path.stem());
        std::error_code typeError;
        // A stray en.lng is skipped so that English is never listed twice.
        if (path.extension() != kLanguageFileExtension || !validCode(code) ||
            code == kEnglishCode ||
            (onlyCodes && std::find(onlyCodes->begin(), onlyCodes->end(), code) == onlyCodes->end()) ||
            !std::filesystem::is_regular_file(path, typeError))
            continue;
        LanguageTexts texts;
        // A file that fails to load is dropped here; decideLanguage later tells it from a missing
        // one because the file still exists.
        if (texts.loadFile(path) != LanguageLoadResult::Ok) continue;
        // A file that does not name its language would be offered as "English".
        const std::string name =
            texts.hasOwnText(kLanguageNameText) ? std::string(texts.text(kLanguageNameText)) : code;
        others.push_back({code, name, path});
    }
    // Byte-wise order, so upper-case codes sort before lower-case ones, whatever order the
    // directory gave.
    std::sort(
        others.begin(), others.end(),
        [](const InstalledLanguage& a, const InstalledLanguage& b) { return a.code < b.code; });
    languages.insert(languages.end(), others.begin(), others.end());
    return languages;
}

const InstalledLanguage* findLanguage(const std::vector<InstalledLanguage>& languages,
                                      std::string_view code) {
    for (const InstalledLanguage& language : languages)
        if (language.code == code) return &language;
    return nullptr;
}

std::string languageCodes(const std::vector<InstalledLanguage>& languages) {
    std::string codes;
    for (const InstalledLanguage& language : languages)
        codes += (codes.empty() ? "" : ", ") + language.code;
    return codes;
}

// With no separator the whole name is kept, so "C" gives "c", which matches no installed code.
std::string localeLanguage(std::string_view localeName) {
    const std::size_t end = localeName.find_first_of("_-.@");
    return lowerCase(localeName.substr(0, end));
}

LanguageDecision decideLanguage(const std::vector<InstalledLanguage>& languages,
                                const std::filesystem::path& englishFile,
                                const std::optional<std::string>& commandLine,
                                const std::optional<std::string>& stored,
                                const std::vector<std::string>& systemLocales) {
    LanguageDecision decision;
    decision.language = findLanguage(languages, kEnglishCode);
    // A command-line value wins even when it is empty; a stored one counts only when non-empty, so
    // a cleared setting falls through to the system locales.
    const std::optional<std::string>& chosen =
        commandLine ? commandLine : (stored && !stored->empty() ? stored : std::nullopt);
    if (chosen) {
        if (const InstalledLanguage* language = findLanguage(languages, *chosen)) {
            decision.language = language;
            return decision;
        }
        // Example: "xx" with no xx.lng gives requested "xx", the path languages/xx.lng beside the
        // English file, and problem Missing; "../x" gets an empty path and is Missing too.
        decision.requested = *chosen;
        decision.requestedPath = languageFilePath(englishFile, *chosen);
        std::error_code ec;
        // Anything at the path, even a folder, counts as Damaged; an existence check that fails
        // counts as Missing.
        decision.problem =
            !decision.requestedPath.empty() && std::filesystem::exists(decision.requestedPath, ec)
                ? LanguageProblem::Damaged
                : LanguageProblem::Missing;
        return decision;
    }
    // Locales are tried in the given order and the first installed one wins; when none matches,
    // English stays with no problem set.
    for (const std::string& locale : systemLocales) {
        if (const InstalledLanguage* language = findLanguage(languages, localeLanguage(locale))) {
            decision.language = language;
            break;
        }
    }
    return decision;
}

std::string languageProblemMessage(const LanguageTexts& texts, const LanguageDecision& decision) {
    if (decision.problem == LanguageProblem::None) return {};
    // A code that cannot name a file is shown as it was given.
    const std::string file =
        decision.requestedPath.empty() ? decision.requested : pathToUtf8(decision.requestedPath);
    // Text 1006 words a damaged file and 1005 a missing one, each with the file as its only value.
    return formatText(texts.text(decision.problem == LanguageProblem::Damaged ? 1006 : 1005),
                      {file});
}

}  // namespace zid
