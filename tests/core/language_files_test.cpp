// Every language file shipped beside the English one gives every English text in a form the
// program can use: its own words, the same conversions, its accelerator, its shortcut.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/text/language.h"
#include "core/text/languages.h"
#include "core/text/text_format.h"

namespace zid {
namespace {

// The "&" marks of a text, "&&" (a plain ampersand) not counted.
int accelerators(std::string_view text) {
    // For example, "&Lesen && &Holen" counts 2 and "Schreiben && mehr" counts 0, because a doubled
    // ampersand skips its second character.
    int marks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (i + 1 < text.size() && text[i + 1] == '&')
            ++i;
        else
            ++marks;
    }
    return marks;
}

// What follows the last tab of a menu text when it is a key ("Ctrl+N", "F1"), else empty:
// a tab also parts the items of a list text ("Squelch\tOpen\tTight"), which are translated.
std::string shortcut(std::string_view text) {
    // "&New\tCtrl+N" gives "Ctrl+N". "Squelch\tOpen\tTight" gives empty because "Tight" is no key.
    // "Strg+N" also fails the pattern, so it gives empty, which is then reported as a changed
    // shortcut.
    const std::size_t tab = text.rfind('\t');
    if (tab == std::string_view::npos) return {};
    const std::string key(text.substr(tab + 1));
    static const std::regex keyPattern(
        "((Ctrl|Shift|Alt)\\+)*([A-Z0-9]|F[0-9]{1,2}|Del|Ins|Home|End|PgUp|PgDn)");
    return std::regex_match(key, keyPattern) ? key : std::string();
}

// List texts must keep their item count, which is compared as the number of tabs.
std::size_t tabs(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t'));
}

std::string quoted(std::string_view text) {
    std::string q = "\"";
    // Newlines and tabs are written as \n and \t, so each text shows on one line of the fault
    // message.
    for (char c : text) q += c == '\n' ? std::string("\\n") : c == '\t' ? "\\t" : std::string(1, c);
    return q + "\"";
}

// One line per fault, naming the number and both texts.
std::vector<std::string> translationFaults(const LanguageTexts& english,
                                           const LanguageTexts& language) {
    std::vector<std::string> faults;
    auto check = [&](int n) {
        const std::string_view en = english.text(n);
        const std::string_view own = language.text(n);
        auto fault = [&](const std::string& what) {
            faults.push_back("text " + std::to_string(n) + ": " + what +
                             "\n  English: " + quoted(en) + "\n  language: " + quoted(own));
        };
        // A text that the language only gets through its fallback counts as missing, even though
        // text(n) then returns the English words.
        if (!language.hasOwnText(n)) {
            fault("missing");
            return;
        }
        if (textConversions(own) != textConversions(en)) fault("conversions differ");
        // Only texts with an English accelerator are checked, and the translation then needs
        // exactly one mark; none or two are both faults.
        if (accelerators(en) > 0 && accelerators(own) != 1) fault("needs exactly one \"&\"");
        if (shortcut(own) != shortcut(en)) fault("shortcut differs");
        if (tabs(own) != tabs(en)) fault("tab-separated parts differ");
    };
    // Two ranges are checked: indexed texts whose English is not empty, and numbered texts that
    // the English file itself defines.
    for (int n = 0; n < kLanguageTextCount; ++n)
        if (!english.text(n).empty()) check(n);
    for (int n = kFirstNumberedText; n <= kLastNumberedText; ++n)
        if (english.hasOwnText(n)) check(n);
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

const std::filesystem::path kEnglishFile =
    std::filesystem::path(ZID_SOURCE_DIR) / "res" / kLanguageFileName;

TEST(LanguageFiles, EveryShippedLanguageGivesEveryTextInAUsableForm) {
    LanguageTexts english;
    ASSERT_EQ(english.loadFile(kEnglishFile), LanguageLoadResult::Ok);
    std::error_code ec;
    // The error_code overload ends the loop quietly if the folder cannot be read, so with no
    // language files the test checks nothing and passes.
    for (std::filesystem::directory_iterator it(languagesFolder(kEnglishFile), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != kLanguageFileExtension) continue;
        SCOPED_TRACE(it->path().string());
        LanguageTexts language;
        ASSERT_EQ(language.loadFile(it->path()), LanguageLoadResult::Ok);
        // Each file must give its own language name, not one borrowed from English.
        EXPECT_TRUE(language.hasOwnText(kLanguageNameText));
        const auto faults = translationFaults(english, language);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

TEST(LanguageFiles, TheCheckNamesEachFaultWithBothTexts) {
    // English as shipped, with a few texts changed the way a translator might get them wrong.
    LanguageTexts english;
    ASSERT_EQ(english.loadFile(kEnglishFile), LanguageLoadResult::Ok);
    // Tabs and newlines are written escaped in the file; parse turns them back, which is why the
    // expected faults see real tabs in texts 31 and 116.
    auto escape = [](const std::string& text) {
        std::string escaped;
        for (char c : text)
            escaped += c == '\t' ? std::string("\\t") : c == '\n' ? "\\n" : std::string(1, c);
        return escaped;
    };
    std::string bytes;
    for (int n = 0; n < kLanguageTextCount; ++n) {
        std::string text(english.text(n));
        if (n == 31) text = "&Neu\tStrg+N";       // shortcut changed
        if (n == 12) text = "Abbrechen";          // accelerator lost
        if (n == 15) text = "&Lesen && &Holen";   // two accelerators
        if (n == 16) text = "Schreiben && mehr";  // "&&" is no accelerator
        if (n == 17) text = "&Drucken";           // fine
        if (n == 111) text = "Empfängerabgleich\tUnten\tMitte unten\tMitte oben\tOben";  // fine
        if (n == 116) text = "Rauschsperre\tOffen";  // an item lost
        // An indexed entry is a NUL, then the text, then a newline; its position in the file gives
        // its index.
        bytes += std::string(1, '\0') + escape(text) + "\n";
    }
    for (int n = kFirstNumberedText; n <= kLastNumberedText; ++n) {
        // Leaving out 1004 produces the missing fault; the other numbered lines start with the
        // number before the NUL.
        if (!english.hasOwnText(n) || n == 1004) continue;  // 1004 left out
        std::string text(english.text(n));
        if (n == 1005) text = "Die Sprachdatei fehlt: %d.";  // %s became %d
        if (n == 1006) text = "Sprachdatei beschädigt.";     // %s lost
        bytes += std::to_string(n) + std::string(1, '\0') + escape(text) + "\n";
    }
    LanguageTexts language;
    ASSERT_EQ(language.parse(bytes), LanguageLoadResult::Ok);
    // With English as the fallback, text(1004) returns English, so the missing fault shows the
    // English words on both sides.
    language.fallBackTo(&english);
    const auto faults = translationFaults(english, language);
    // Texts 17 and 111 are valid and give no fault; faults come in check order, indexed texts
    // first and then numbered ones.
    const std::vector<std::string> expected = {
        "text 12: needs exactly one \"&\"\n  English: \"&Cancel\"\n  language: \"Abbrechen\"",
        "text 15: needs exactly one \"&\"\n  English: \"&Read\"\n  language: \"&Lesen && &Holen\"",
        "text 16: needs exactly one \"&\"\n  English: \"&Write\"\n  language: \"Schreiben && "
        "mehr\"",
        "text 31: shortcut differs\n  English: \"&New\\tCtrl+N\"\n  language: \"&Neu\\tStrg+N\"",
        "text 116: tab-separated parts differ\n  English: \"Squelch\\tOpen\\tTight\"\n  language: "
        "\"Rauschsperre\\tOffen\"",
        "text 1004: missing\n  English: \"The language chosen here is used from the next start "
        "of ZID.\"\n  language: \"The language chosen here is used from the next start of ZID.\"",
        "text 1005: conversions differ\n  English: \"The language file %s cannot be found. ZID "
        "goes on in English.\"\n  language: \"Die Sprachdatei fehlt: %d.\"",
        "text 1006: conversions differ\n  English: \"The language file %s has been damaged. ZID "
        "goes on in English; install it again to use it.\"\n  language: \"Sprachdatei "
        "beschädigt.\"",
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

}  // namespace
}  // namespace zid
