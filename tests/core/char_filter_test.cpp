#include "core/grid/char_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace zid {
namespace {

// Every byte through a filter: what it inserts, against the lists written out by hand.
void expectFilter(int type, std::string_view acceptedAsIs, std::string_view lower,
                  std::string_view upper) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const auto put = filterCharacter(type, c, {}, '.');
        if (acceptedAsIs.find(c) != std::string_view::npos) {
            EXPECT_EQ(put, c) << "byte " << b;
        } else if (const auto at = lower.find(c); at != std::string_view::npos) {
            EXPECT_EQ(put, upper[at]) << "byte " << b;
        } else {
            EXPECT_EQ(put, std::nullopt) << "byte " << b;
        }
    }
}

TEST(CharFilter, HexTakesDigitsAndAToFUpperCased) {
    // The neighbours that a wrong range would let in: '/' ':' '@' 'G' '`' 'g'.
    expectFilter(filter::kHex, "0123456789ABCDEF", "abcdef", "ABCDEF");
}

TEST(CharFilter, DtmfAndNameCharacters) {
    expectFilter(filter::kDtmf, "0123456789ABCD*#", "abcd", "ABCD");
    expectFilter(filter::kName, " #$%()*+,-./0123456789=@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_|",
                 "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// "Any character" is any the radio holds in one byte: printable ASCII, nothing above it
// (a byte of UTF-8) and no control character.
TEST(CharFilter, AnyCharacterIsPrintableAscii) {
    std::string printable;
    for (int b = 0x20; b < 0x7F; ++b) printable += static_cast<char>(b);
    expectFilter(filter::kAll, printable, "", "");
}

}  // namespace
}  // namespace zid

namespace zid {
namespace {

// A refused character is named whole: the bytes of one UTF-8 character together, worked out
// by hand (É is C3 89, € is E2 82 AC, 😀 is F0 9F 98 80), never one broken byte of it.
TEST(CharFilter, ARefusedCharacterIsNamedWhole) {
    const struct {
        std::string text;
        std::size_t at;
        std::string named;
    } cases[] = {
        {"A~B", 1, "\"~\""},
        {"A\xC3\x89-", 1, "\"\xC3\x89\""},
        {"\xE2\x82\xAC", 0, "\"\xE2\x82\xAC\""},
        {"x\xF0\x9F\x98\x80", 1, "\"\xF0\x9F\x98\x80\""},
        {"\x07", 0, "byte 0x07"},
        {"\xC3", 0, "byte 0xC3"},   // cut short
        {"\xC3-", 0, "byte 0xC3"},  // not followed by a continuation byte
        {"\x89", 0, "byte 0x89"},   // a continuation byte alone
        {"\x7F", 0, "byte 0x7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusedCharacterText(c.text, c.at), c.named) << c.named;
}

}  // namespace
}  // namespace zid
