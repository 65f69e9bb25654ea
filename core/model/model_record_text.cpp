/*
 * Converts a model record to and from its hexadecimal text, two digits per byte with the high
 * nibble first; hexRecord always writes upper case, so parsing lower-case text and writing it back
 * gives the same digits in upper case.
 */
#include "core/model/model_record_text.h"

namespace zid {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<ModelRecordBytes> parseHexRecord(std::string_view text) {
    ModelRecordBytes record{};
    if (text.size() != 2 * record.size()) return std::nullopt;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        // One bad character anywhere rejects the whole text; no partial record is returned.
        if (high < 0 || low < 0) return std::nullopt;
        record[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return record;
}

std::string hexRecord(const ModelRecordBytes& record) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : record) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

}  // namespace zid
