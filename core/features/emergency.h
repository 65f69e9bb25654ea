#pragma once
// Emergency Information: the emergency channel, its timing and locator tones, the emergency
// type with its DTMF or Zendral identity, and the emergency channel display.
#include "core/features/form.h"

namespace zid {

FeatureViewTable emergencyTable();

}  // namespace zid
