#pragma once
// Channels whose receive or transmit frequency lies outside the band they are stored in.
// The grid lets such a frequency stand after its warning; before a write the user is shown
// them all and decides whether the write goes on.
#include <string>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

struct OutOfBandChannel {
    int group;  // 0-based
    int channel;
    bool transmit;
    std::string frequency;  // as the grid shows it
};

// In group and channel order, receive before transmit.
std::vector<OutOfBandChannel> outOfBandChannels(const RadioImage& image);

// The question before the write: one line per entry ("Group 2, Channel 5: TX 180.00000 MHz").
std::string outOfBandWarning(const LanguageTexts& texts,
                             const std::vector<OutOfBandChannel>& channels);

}  // namespace zid
