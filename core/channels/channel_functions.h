#pragma once
// The Channel Function commands on the current group and channel.
#include "core/channels/channel_store.h"

namespace zid {

inline int groupUp(int g) {
    return (g + 1) % layout::kGroupCount;
}
inline int groupDown(int g) {
    return (g + layout::kGroupCount - 1) % layout::kGroupCount;
}
// A typed group number, clamped to 1..160; returns the 0-based group.
int clampGroupNumber(long number);
int clampChannelNumber(const RadioImage& image, long number);

// Channel Copy: false when the target could not be made (no free record).
bool channelCopy(RadioImage& image, int g, int c, int targetGroup, int targetChannel);

struct FunctionAvailability {
    bool channelCopy, frequencyCopy, toneCopy, groupCopy;
};
FunctionAvailability functionsOffered(const RadioImage& image, int g, int c);

}  // namespace zid
