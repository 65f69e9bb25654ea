#pragma once
// DTMF: the encoder timing, the decoder codes and, when Auto Dial is on, the auto-dial list.
#include "core/features/form.h"

namespace zid {

FeatureViewTable dtmfTable();

}  // namespace zid
