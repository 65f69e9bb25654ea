#pragma once
// What differs between two configurations, in the words of the windows: settings by their
// address, channels by group, channel and field, and what is left as byte ranges.
#include <string>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

enum class DiffKind { Setting, Channel, Bytes };

struct DiffLine {
    DiffKind kind;
    std::string text;  // one line, ready to print
};

// Compares the working copies of a and b. A differing byte that no setting or channel field
// shows (alone it changes nothing a window shows, and it lies in no channel record in use)
// is reported in a byte range. Neither image is changed.
std::vector<DiffLine> diffConfigurations(const RadioImage& a, const RadioImage& b,
                                         const LanguageTexts& texts);

}  // namespace zid
