// The check after a write: every unit that was written is read back and compared, byte for
// byte, with what was sent, so that a radio that stored something else is never taken for
// a successful write.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/link/transfer.h"
#include "core/text/message_ids.h"

namespace zid {

// A run of bytes that the radio holds otherwise than it was sent.
struct VerifyDifference {
    int unit;            // unit index: 0 deck 1, 1 deck 2, 2 head 1, 3 head 2
    int memory;          // its name's text: msg::kMainImage, kRecordMemory or kNameMemory
    std::size_t first;   // offsets within that memory, inclusive
    std::size_t last;
};

struct VerifyReport {
    TransferResult result = TransferResult::Stopped;  // of the read-back itself
    std::vector<VerifyDifference> differences;
    bool passed() const { return result == TransferResult::Done && differences.empty(); }
};

// Reads back the units a write of this image sends (each deck's main image and transferred
// records, each head's name memory) and compares them with the working copy. The progress
// counts the same units as the write. The working copy is not changed.
VerifyReport verifyWrite(CRadioLink& link, const RadioImage& image, const LanguageTexts& texts,
                         TransferUi& ui);

// "deck 1", "head 2".
std::string unitName(const LanguageTexts& texts, int unit);

// What the user is told of a failed check: a first line, then one line per difference
// ("deck 1, main image 0x0100-0x0103"), at most `maxLines` of them and a count of the rest.
std::string verifyFailureText(const LanguageTexts& texts, const VerifyReport& report,
                              std::size_t maxLines = 20);

}  // namespace zid
