#include "grid/char_filter.h"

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
