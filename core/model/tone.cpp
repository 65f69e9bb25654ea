/*
 * Converts tone entries between typed text, the stored 16-bit word and the fixed tone list.
 * normaliseTone puts text into canonical form first, toneTextToCode packs that form into a word,
 * and toneCodeToText unpacks a word, so a typed tone round-trips through its code. toneListText
 * builds the list entries from the two tables below.
 */
#include "core/model/tone.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zid {

namespace {

constexpr std::array<std::string_view, 39> kQtTones{
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

// toneListText uses this table twice: positions 40..122 get N and positions 123..205 get I, so 1 +
// 39 + 83 + 83 gives the 206 list entries.
constexpr std::array<std::string_view, 83> kDqtCodes{
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
    "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
    "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

constexpr int kQtMin = 670;
constexpr int kQtMax = 2541;

}  // namespace

std::string normaliseTone(std::string_view text, char point) {
    if (text.empty()) return {};
    if (text[0] == 'D') {
        std::string out = "D";
        // A missing digit reads as '\0' and becomes '0', and any other digit is clamped to
        // '0'..'7', so "D9" gives "D700N".
        for (std::size_t i = 1; i <= 3; ++i) {
            const char c = i < text.size() ? text[i] : '\0';
            out += c < '0' ? '0' : (c > '7' ? '7' : c);
        }
        out += (text.size() > 4 && text[4] == 'I') ? 'I' : 'N';
        return out;
    }
    const double number = parseNumber(text, point);
    // Clamping before the int cast keeps huge input in int range. The cast truncates, so "88.56"
    // becomes 885, and "300" stops at kQtMax, giving "254.1".
    const double scaled = std::clamp(number * 10.0, -1e9, 1e9);
    const int value = std::clamp(static_cast<int>(scaled), kQtMin, kQtMax);
    return formatFixed(value * 0.1, 1, 0, point);
}

std::uint16_t toneTextToCode(std::string_view text, std::string_view offText, char point) {
    if (text.empty() || text == offText) return kToneOff;
    const std::string normal = normaliseTone(text, point);
    if (normal.empty()) return kToneOff;
    if (normal[0] == 'D') {
        // For example, "D023N" gives octal 19 and code 0x0800 + 19 + 0x2000 = 0x2813, while
        // "D023I" gives 0xA813.
        const int octal = (normal[1] - '0') * 64 + (normal[2] - '0') * 8 + (normal[3] - '0');
        return static_cast<std::uint16_t>(0x0800 + octal + (normal[4] == 'I' ? 0xA000 : 0x2000));
    }
    // Rounds to tenths, so "88.5" is stored as 885. QT codes stay at or below kQtMax, so they
    // never carry the 0x2000 bit that marks DQT.
    return static_cast<std::uint16_t>(static_cast<int>(parseNumber(normal, point) * 10.0 + 0.5));
}

std::string toneCodeToText(std::uint16_t code, std::string_view offText, char point) {
    if (code == kToneOff) return std::string(offText);
    // Decoding 0x2813, bits 8..6, 5..3 and 2..0 give 0, 2 and 3, and bit 0x8000 is clear, so the
    // text is "D023N".
    if ((code & 0x2000) == 0) return formatFixed(code * 0.1, 1, 0, point);
    std::string text = "D";
    text += static_cast<char>('0' + ((code >> 6) & 7));
    text += static_cast<char>('0' + ((code >> 3) & 7));
    text += static_cast<char>('0' + (code & 7));
    text += (code & 0x8000) ? 'I' : 'N';
    return text;
}

std::string toneListText(int position, std::string_view offText, char point) {
    if (position == 0) return std::string(offText);
    if (position >= 1 && position <= 39) return withDecimalPoint(kQtTones[position - 1], point);
    if (position >= 40 && position <= 122) return "D" + std::string(kDqtCodes[position - 40]) + "N";
    if (position >= 123 && position < kToneListSize)
        return "D" + std::string(kDqtCodes[position - 123]) + "I";
    return {};
}

std::vector<std::string> toneListTexts(std::string_view offText) {
    std::vector<std::string> texts;
    for (int p = 0; p < kToneListSize; ++p) texts.push_back(toneListText(p, offText));
    return texts;
}

}  // namespace zid
