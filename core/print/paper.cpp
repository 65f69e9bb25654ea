/*
 * Decides the paper size from the territory part of a locale name and finds that name in the
 * environment. It also reads a paper name the user typed and gives a paper's name in the current
 * language. localePaper simply feeds paperLocale into paperOfLocale.
 */
#include "core/print/paper.h"

#include <cctype>
#include <cstdlib>

#include "core/text/language.h"
#include "core/text/message_ids.h"

namespace zid::print {

Paper paperOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto underscore = locale.find('_');
    // A name with no territory, such as "C", or the empty string when no variable is set, gets A4.
    if (underscore == std::string_view::npos) return Paper::A4;
    std::string_view territory = locale.substr(underscore + 1);
    // The territory ends at a codeset or modifier: "en_US.UTF-8" gives "US" and "de_DE@euro" gives
    // "DE".
    territory = territory.substr(0, territory.find_first_of(".@"));
    return territory == "US" || territory == "CA" ? Paper::Letter : Paper::A4;
}

std::string paperLocale() {
    // A variable that is set but empty is skipped, so the next one in line decides.
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

Paper localePaper() {
    return paperOfLocale(paperLocale());
}

std::optional<Paper> parsePaper(std::string_view name) {
    std::string lower;
    for (const char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "a4") return Paper::A4;
    if (lower == "letter") return Paper::Letter;
    return std::nullopt;
}

std::string paperName(const LanguageTexts& texts, Paper paper) {
    return std::string(texts.text(paper == Paper::A4 ? msg::kPaperA4 : msg::kPaperLetter));
}

}  // namespace zid::print
