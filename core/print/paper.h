#pragma once
// The paper a print-out goes on when no printer says: the user's locale decides, and the
// terminal and the window's export can name it.
#include <optional>
#include <string>
#include <string_view>

namespace zid {
class LanguageTexts;
}

namespace zid::print {

enum class Paper { A4, Letter };

// The paper of a locale name as the environment gives it ("en_US.UTF-8", "fr_CA", "de_DE@euro",
// "C"): US Letter in the United States and Canada, A4 everywhere else.
Paper paperOfLocale(std::string_view locale);
// The locale that decides the paper: LC_ALL, else LC_PAPER, else LANG (the first set and
// not empty), as the C library takes them.
std::string paperLocale();
// This user's paper.
Paper localePaper();

// "a4" or "letter", in any case.
std::optional<Paper> parsePaper(std::string_view name);
// The paper's name as the print dialog offers it ("A4", "US Letter").
std::string paperName(const LanguageTexts& texts, Paper paper);

}  // namespace zid::print
