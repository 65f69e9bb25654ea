// The paper a print-out goes on without a printer: the locale's, or the one named.
#include "core/print/paper.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zid::print {
namespace {

// Each case runs through paperOfLocale alone, without the environment. Only a territory of exactly
// US or CA gives Letter, whatever the language, codeset or modifier. So "en_USA" and "us_EN" fall
// to A4, as do C, POSIX and the empty name.
TEST(PaperTest, TheLocaleDecides) {
    struct Case {
        const char* locale;
        Paper paper;
    };
    const Case cases[] = {
        {"en_US.UTF-8", Paper::Letter}, {"en_CA", Paper::Letter},
        {"fr_CA.UTF-8", Paper::Letter}, {"es_US@euro", Paper::Letter},
        {"en_GB.UTF-8", Paper::A4},     {"de_DE@euro", Paper::A4},
        {"es_MX.UTF-8", Paper::A4},     {"C", Paper::A4},
        {"POSIX", Paper::A4},           {"", Paper::A4},
        {"en_USA", Paper::A4},          {"us_EN", Paper::A4},
    };
    // The locale is streamed on failure so the failing case is named.
    for (const Case& c : cases) EXPECT_EQ(paperOfLocale(c.locale), c.paper) << c.locale;
}

// LC_ALL over LC_PAPER over LANG; an empty one counts as not set.
TEST(PaperTest, TheEnvironmentNamesTheLocale) {
    struct Case {
        const char *all, *paper, *lang;
        Paper expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", Paper::Letter},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", Paper::A4},
        {"en_CA.UTF-8", "de_DE.UTF-8", "de_DE", Paper::Letter},
        {"", "en_US", "de_DE", Paper::Letter},
        {nullptr, nullptr, nullptr, Paper::A4},
    };
    // A null value unsets the variable, so a case can test one that is absent as well as one that
    // is empty.
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // Each case sets all three variables, so nothing carries over from the case before. In the
    // fourth case LC_ALL is empty and counts as unset, so LC_PAPER's en_US wins over LANG's de_DE.
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_PAPER", c.paper);
        set("LANG", c.lang);
        EXPECT_EQ(localePaper(), c.expected) << (c.lang ? c.lang : "-");
    }
    // Whatever case ran last, later tests start with none of the three set.
    unsetenv("LC_ALL");
    unsetenv("LC_PAPER");
    unsetenv("LANG");
}

TEST(PaperTest, NamesInAnyCase) {
    EXPECT_EQ(parsePaper("a4"), Paper::A4);
    EXPECT_EQ(parsePaper("Letter"), Paper::Letter);
    // Only the exact names pass, in any case. Trailing space is not trimmed, and other sizes or
    // spellings give nullopt.
    for (const char* bad : {"", "a5", "us letter", "a4 "})
        EXPECT_EQ(parsePaper(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace zid::print
