#pragma once
// What must hold before a configuration may be written to a radio.
#include <optional>
#include <string>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

// The first operator selectable tone entry that has a name but no tones, or nothing.
std::optional<int> refusedOstEntry(const RadioImage& image);

// The item texts (language text numbers) of every finding, in order.
std::vector<int> preWriteFindings(const RadioImage& image);

// The caption (language text) of the window where a finding is put right; 0 for none.
int findingWindowText(int item);

struct PreWriteRefusal {
    std::string text;  // the message to show, caption language text 204, stop icon
};
// Nothing when the write may go ahead. Each finding names the window where it is put right.
std::optional<PreWriteRefusal> preWriteCheck(const RadioImage& image, const LanguageTexts& texts);

}  // namespace zid
