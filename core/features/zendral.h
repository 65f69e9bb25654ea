#pragma once
// Zendral data signalling: the radio's own fleet and ID, the data modulation delay and the
// side tone.
#include "core/features/form.h"

namespace zid {

FeatureViewTable zendralTable();

}  // namespace zid
