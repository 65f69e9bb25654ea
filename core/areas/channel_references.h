#pragma once
// When the four channel references (priority 1, priority 2, home, emergency) are in use:
// decided here once for the channel edit window, the feature windows and the pre-write check.
#include <cstddef>

#include "core/model/radio_image.h"

namespace zid {

namespace reference {
inline constexpr int kPriority1 = 0, kPriority2 = 1, kHome = 2, kEmergency = 3;
}

// Image offset of input port p: 0..4 deck 1, 5..9 deck 2, 10..11 head 1, 12..13 head 2.
std::size_t inputPortOffset(int port);
// Whether an input port of a fitted deck or head holds the input function `code`.
bool inputPortHolds(const RadioImage& image, int code);
// A panel key of a fitted head holds key function 17 or 18, or a fitted input port function 7.
bool homeFunctionAssigned(const RadioImage& image);
// Priority 1 (k = 0) or 2 (k = 1) scans a channel of its own: set to 1 or 3.
bool priorityUsesChannel(const RadioImage& image, int k);
// Priority 1 (k = 0) or 2 (k = 1) cannot work without its channel: set to 1 (Fixed). With
// "Selected + Fixed" the channel is offered but the radio also scans the selected one, so a
// configuration without it has always been written.
bool priorityNeedsChannel(const RadioImage& image, int k);
// Whether the function that reads reference `slot` is set up, so the reference is offered.
bool referenceInUse(const RadioImage& image, int slot);

}  // namespace zid
