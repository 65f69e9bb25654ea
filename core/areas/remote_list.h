#pragma once
// The remote and repeater channel lists.
#include <optional>

#include "core/model/radio_image.h"

namespace zid {

// The radio reports its remote-control option in four flags of the model record's
// configuration byte (bits 0x01, 0x02, 0x20, 0x80, in this order). New configurations
// clear them, so a radio without the option has an empty list.
inline constexpr std::uint8_t kRemoteFlags[4] = {0x01, 0x02, 0x20, 0x80};

// Usable entries of the remote list: 15, 7, 3, 1 or 0; nothing for a pattern of
// flags that names no size.
std::optional<int> remoteListCapacity(const RadioImage& image);

}  // namespace zid
