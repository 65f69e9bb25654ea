#pragma once
// The page the test mode's Print button gives: the alignment items the dialog lists, each
// point with the adjustment value read from the radio.
#include <functional>
#include <vector>

#include "core/features/form.h"
#include "core/print/page_composition.h"

namespace zid::print {

// `items`: the alignment items in list order; `value(item, point)`: the value read.
PageComposition composeTestModePage(const FeatureContext& context, const std::vector<int>& items,
                                    const std::function<int(int, int)>& value,
                                    const PageGeometry& geometry, const std::string& stamp);

}  // namespace zid::print
