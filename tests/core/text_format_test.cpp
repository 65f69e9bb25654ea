/*
 * Checks formatText, which fills printf-style conversions from a list of TextArg values in order,
 * and textConversions, which lists the conversions a pattern holds.
 */
#include "core/text/text_format.h"

#include <gtest/gtest.h>

namespace zid {
namespace {

TEST(TextFormat, FillsConversionsInOrder) {
    struct Case {
        const char* pattern;
        std::vector<TextArg> args;
        const char* expected;
    };
    // Each case holds integers as long long, doubles and std::string. A value prints by its own
    // type whatever letter the conversion asks for. Flags, width and precision still apply, and %%
    // gives one percent sign.
    const Case cases[] = {
        {"Channel %d of %s", {12LL, std::string("Grp 3")}, "Channel 12 of Grp 3"},
        {"[% 3i]", {7LL}, "[  7]"},
        {"[%-4d]", {42LL}, "[42  ]"},
        {"[%03d]", {5LL}, "[005]"},
        {"%.1f dB", {2.25}, "2.2 dB"},  // 2.25 is 2.2499... in binary
        {"%.1f dB", {-3.0}, "-3.0 dB"},
        {"%X", {255LL}, "FF"},
        {"100%% sure", {}, "100% sure"},
        {"%s", {17LL}, "17"},             // a number for %s
        {"%d", {std::string("x")}, "x"},  // a text for %d
        {"%.3s", {std::string("Kanal")}, "Kan"},
        {"%5s|", {std::string("ab")}, "   ab|"},
        {"Größe %s", {std::string("groß")}, "Größe groß"},  // UTF-8 passes through
    };
    for (const Case& c : cases) EXPECT_EQ(formatText(c.pattern, c.args), c.expected) << c.pattern;
}

// A pattern that does not match its arguments must not read past them. Conversions left without an
// argument stay as written, and so do unknown ones, a dangling percent sign and a width too large
// to hold.
TEST(TextFormat, AWrongTranslationReadsNothingThatIsNotThere) {
    // More conversions than arguments: the rest stay as written; a stray '%' is kept.
    EXPECT_EQ(formatText("%s and %s", {std::string("a")}), "a and %s");
    EXPECT_EQ(formatText("%n %p %", {1LL}), "%n %p %");
    EXPECT_EQ(formatText("%999999999999d", {1LL}), "%999999999999d");
    EXPECT_EQ(formatText("", {1LL}), "");
}

TEST(TextFormat, ConversionsAreListedAsWritten) {
    // Each listed conversion keeps its flags, width and precision as written, and %% is not
    // listed.
    EXPECT_EQ(textConversions("Ch % 3i: %s at %.1f MHz, 50%%"),
              (std::vector<std::string>{"% 3i", "%s", "%.1f"}));
    EXPECT_TRUE(textConversions("no conversions, 100%% sure").empty());
}

}  // namespace
}  // namespace zid
