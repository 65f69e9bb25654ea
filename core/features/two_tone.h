#pragma once
// 2-Tone: the three sequential two-tone decode codes, one page each with the same rows.
#include "core/features/form.h"

namespace zid {

FeatureViewTable twoToneTable();

}  // namespace zid
