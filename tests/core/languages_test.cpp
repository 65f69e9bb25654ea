/*
 * Checks how the installed languages are listed and one of them is chosen. installedLanguages puts
 * the English file first and then the .lng files in a languages folder beside it that load and are
 * accepted, in order of code. decideLanguage picks from that list by command line, then stored
 * choice, then system locales, then English, and reports a Missing or Damaged problem only for a
 * command-line or stored choice. languageProblemMessage turns that problem into an English
 * sentence. The Installation fixture builds a folder holding good, nameless, broken, misnamed and
 * non-language entries.
 */
#include "core/text/languages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/core/test_support.h"

namespace zid {
namespace {

// A language file whose 553 ordered texts are "T0", "T1", ..., naming itself `name`.
std::string languageFile(const std::string& name) {
    std::string bytes;
    for (int n = 0; n < kLanguageTextCount; ++n)
        bytes += std::string(1, '\0') + "T" + std::to_string(n) + "\n";
    // An empty name leaves out text 1000, so the file names no language of its own.
    if (!name.empty()) bytes += "1000" + std::string(1, '\0') + name + "\n";
    return bytes;
}

void put(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the zero bytes and line breaks exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// An installed program's folder: the English file, and beside it the languages.
struct Installation {
    test::TempDir dir;
    // dir is declared first, so it already exists when these members are built from it.
    std::filesystem::path english = dir.file(kLanguageFileName);
    std::filesystem::path folder = dir.path() / "languages";

    Installation() {
        std::filesystem::copy_file(
            std::filesystem::path(ZID_SOURCE_DIR) / "res" / kLanguageFileName, english);
        put(folder / "xx.lng", languageFile("Xxisch"));
        put(folder / "aa.lng", languageFile("Aaisch"));
        put(folder / "nn.lng", languageFile(""));                          // names no language
        // The first 40 bytes hold only a few texts, so this file fails to load.
        put(folder / "broken.lng", languageFile("Broken").substr(0, 40));  // too few texts
        put(folder / "en.lng", languageFile("Other English"));             // English is the file
        put(folder / "notes.txt", languageFile("Notes"));
        put(folder / "a b.lng", languageFile("Blank"));
        std::filesystem::create_directories(folder / "dir.lng");
    }
};

TEST(Languages, EnglishFirstThenEveryFileThatLoadsByCode) {
    Installation install;
    const auto languages = installedLanguages(install.english);
    // Of the folder's entries only aa, nn and xx count: the broken file fails, en.lng would repeat
    // English, notes.txt has the wrong extension, "a b.lng" is left out, and dir.lng is a folder.
    ASSERT_EQ(languages.size(), 4u);
    EXPECT_EQ(languages[0].code, "en");
    EXPECT_EQ(languages[0].name, "English");
    EXPECT_EQ(languages[0].path, install.english);
    EXPECT_EQ(languages[1].code, "aa");
    EXPECT_EQ(languages[1].name, "Aaisch");
    EXPECT_EQ(languages[1].path, install.folder / "aa.lng");
    EXPECT_EQ(languages[2].code, "nn");
    EXPECT_EQ(languages[2].name, "nn");  // not offered as a second "English"
    EXPECT_EQ(languages[3].code, "xx");
    EXPECT_EQ(languages[3].name, "Xxisch");
    // languageCodes joins the codes in list order, separated by a comma and a space.
    EXPECT_EQ(languageCodes(languages), "en, aa, nn, xx");

    // Without an English file (not yet found), nothing of the current folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(install.dir.path());
    // With an empty English path, the languages folder under the working directory is not
    // searched, so only the English entry comes back.
    EXPECT_EQ(installedLanguages({}).size(), 1u);
    // The working directory is restored so that later tests start where they expect.
    std::filesystem::current_path(before);

    // Without the folder, English alone.
    std::filesystem::remove_all(install.folder);
    const auto englishOnly = installedLanguages(install.english);
    ASSERT_EQ(englishOnly.size(), 1u);
    EXPECT_EQ(englishOnly[0].code, "en");
}

TEST(Languages, AChosenLanguageLoadsWithEnglishStandingIn) {
    Installation install;
    const auto languages = installedLanguages(install.english);
    LanguageTexts texts;
    ASSERT_EQ(texts.loadFile(findLanguage(languages, "xx")->path), LanguageLoadResult::Ok);
    EXPECT_EQ(texts.text(12), "T12");
    // Text 1000 is the file's own language name.
    EXPECT_EQ(texts.text(1000), "Xxisch");
    EXPECT_EQ(texts.text(1001), "&Language...");  // not in the file: the English one
}

TEST(Languages, TheLocaleNamesItsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"de", "de"}, {"DE_de", "de"},
        {"sr@latin", "sr"},    {"C", "c"},      {"", ""},     {"pt_BR", "pt"},
    };
    // The code is the part before the first '_', '-' or '@', in lower case: "DE_de" gives "de",
    // "C" gives "c", and an empty locale gives an empty code.
    for (const auto& [locale, code] : cases) EXPECT_EQ(localeLanguage(locale), code) << locale;
}

TEST(Languages, TheCommandLineThenTheStoredChoiceThenTheSystemThenEnglish) {
    Installation install;
    const auto languages = installedLanguages(install.english);
    using Opt = std::optional<std::string>;
    struct Case {
        const char* what;
        Opt commandLine, stored;
        std::vector<std::string> system;
        const char* expected;
        LanguageProblem problem;
        std::filesystem::path requestedPath;
    };
    const auto broken = install.folder / "broken.lng";
    // Only a command-line or stored choice raises a problem and sets requestedPath; a system
    // locale that names a broken file falls back to English without a word. A missing stored code
    // still gets the path it would have had in the languages folder, while a command-line value
    // that cannot be a code gets no path.
    const Case cases[] = {
        {"command line over the store", "xx", "aa", {"aa_AA"}, "xx", LanguageProblem::None, {}},
        {"stored over the system", {}, "aa", {"xx_XX"}, "aa", LanguageProblem::None, {}},
        {"stored English over the system", {}, "en", {"xx_XX"}, "en", LanguageProblem::None, {}},
        {"nothing stored: the system", {}, {}, {"xx_XX.UTF-8"}, "xx", LanguageProblem::None, {}},
        {"empty stored: the system", {}, "", {"xx-XX"}, "xx", LanguageProblem::None, {}},
        {"first system language installed",
         {},
         {},
         {"fr_FR", "aa-AA"},
         "aa",
         LanguageProblem::None,
         {}},
        {"system not installed", {}, {}, {"fr_FR", "C"}, "en", LanguageProblem::None, {}},
        {"system damaged: English, nothing said",
         {},
         {},
         {"broken"},
         "en",
         LanguageProblem::None,
         {}},
        {"stored missing",
         {},
         "zz",
         {"xx"},
         "en",
         LanguageProblem::Missing,
         install.folder / "zz.lng"},
        {"stored damaged", {}, "broken", {"xx"}, "en", LanguageProblem::Damaged, broken},
        {"command line damaged", "broken", "xx", {}, "en", LanguageProblem::Damaged, broken},
        {"command line names no file", "../vrt58m", {}, {}, "en", LanguageProblem::Missing, {}},
    };
    for (const Case& c : cases) {
        const LanguageDecision d =
            decideLanguage(languages, install.english, c.commandLine, c.stored, c.system);
        // In every case some language is chosen, English at worst.
        ASSERT_NE(d.language, nullptr) << c.what;
        EXPECT_EQ(d.language->code, c.expected) << c.what;
        EXPECT_EQ(d.problem, c.problem) << c.what;
        EXPECT_EQ(d.requestedPath, c.requestedPath) << c.what;
    }
}

TEST(Languages, AFailedChoiceIsToldInEnglish) {
    Installation install;
    const auto languages = installedLanguages(install.english);
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    // The code comes from the command line here and from the stored choice in the next call, and
    // the message is worded the same way for both.
    const auto missing = decideLanguage(languages, install.english, "zz", {}, {});
    EXPECT_EQ(languageProblemMessage(english, missing),
              "The language file " + (install.folder / "zz.lng").string() +
                  " cannot be found. ZID goes on in English.");
    const auto damaged = decideLanguage(languages, install.english, {}, "broken", {});
    EXPECT_EQ(languageProblemMessage(english, damaged),
              "The language file " + (install.folder / "broken.lng").string() +
                  " has been damaged. ZID goes on in English; install it again to use it.");
    // A choice that loads gives no problem, so the message is empty.
    EXPECT_EQ(
        languageProblemMessage(english, decideLanguage(languages, install.english, "xx", {}, {})),
        "");
}

}  // namespace
}  // namespace zid
