#pragma once
// Embedded Message: two lines of free text kept in the radio information block.
#include "core/features/form.h"

namespace zid {

FeatureViewTable embeddedMessageTable();

}  // namespace zid
