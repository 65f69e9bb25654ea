#pragma once
// Scan Information: the priority channels, scan times and scan options.
#include "core/features/form.h"

namespace zid {

FeatureViewTable scanInformationTable();

}  // namespace zid
