#pragma once
// DTMF settings in the image: the speed and the times that carry its offset, the decoder
// codes and the auto-dial numbers.
#include <optional>
#include <span>
#include <string>

#include "core/model/radio_image.h"

namespace zid {

// Digits per second of a speed index (0..3), or nothing for any other index.
std::optional<int> dtmfDigitsPerSecond(int index);
// The offset a speed index adds to the first-digit and star/hash times (8 for an unknown one).
int dtmfSpeedOffset(int index);
// The speed index for a typed rate: snapped down to 6, 8, 10 or 15 (below 8 gives 6).
int dtmfSpeedIndexFor(long digitsPerSecond);
// Stores a speed index and moves both offset times from the old offset to the new one.
void setDtmfSpeed(RadioImage& image, int index);

// A time of 0, 100, 500 or 1000 ms as its code (0, 10, 50, 100), snapped down.
int dtmfTimeCodeFor(long milliseconds);
// The milliseconds a stored offset-time byte means, or nothing.
std::optional<int> dtmfTimeMilliseconds(const RadioImage& image, std::size_t offset);
void setDtmfTime(RadioImage& image, std::size_t offset, long milliseconds);
// Steps a time through the four codes, wrapping.
void stepDtmfTime(RadioImage& image, std::size_t offset, int direction);

// A 7-character decoder code: the characters up to the first 0xFF or space. It is stored as
// any free-text field is (writeTextField).
std::string dtmfCodeText(std::span<const std::uint8_t> field);

// An auto-dial number of 16 bytes, with * kept as E and # as F.
std::string autoDialText(std::span<const std::uint8_t> entry);
// False (and nothing stored) for a number with a space.
bool storeAutoDial(std::span<std::uint8_t> entry, const std::string& text);

}  // namespace zid
