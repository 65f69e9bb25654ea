/*
 * Sizes the remote list by how many of the four remote flags are set in an unbroken run from the
 * first.
 */
#include "core/areas/remote_list.h"

namespace zid {

std::optional<int> remoteListCapacity(const RadioImage& image) {
    const std::uint8_t config = image.mainByte(layout::kModelRecord + layout::model::kConfig);
    int leading = 0;
    while (leading < 4 && (config & kRemoteFlags[leading])) ++leading;
    for (int i = leading; i < 4; ++i)
        if (config & kRemoteFlags[i]) return std::nullopt;  // a gap in the flags
    // For example, config 0x23 gives a run of three, so 7 entries.
    static constexpr int kSizes[5] = {0, 1, 3, 7, 15};
    return kSizes[leading];
}

}  // namespace zid
