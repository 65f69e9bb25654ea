#include "features/form.h"

#include <algorithm>

#include "features/optional_features.h"
#include "features/scan_information.h"

namespace zid {

const std::vector<FeatureViewTable>& featureViews() {
    static const std::vector<FeatureViewTable> views{optionalFeaturesTable(),
                                                     scanInformationTable()};
    return views;
}

const FeatureViewTable* featureView(int command) {
    for (const auto& v : featureViews())
        if (v.command == command) return &v;
    return nullptr;
}

namespace rows {

int wrapStep(int v, int min, int max, int step, int direction) {
    if (direction > 0) return (v >= min && v < max) ? std::min(v + step, max) : min;
    return (v > min && v <= max) ? std::max(v - step, min) : max;
}

int wrapStepThroughOff(int v, int min, int max, int step, int direction) {
    constexpr int kOff = 0xFF;
    if (direction > 0) {
        if (v == kOff) return min;
        if (v < max) return std::min(v + step, max);
        return kOff;
    }
    if (v == kOff) return max;
    if (v == min) return kOff;
    if (v > min) return std::max(v - step, min);
    return max;
}

int clampToStep(long value, int min, int max, int step) {
    const long clamped = std::clamp(value, static_cast<long>(min), static_cast<long>(max));
    return static_cast<int>(min + (clamped - min) / step * step);
}

bool enabledAlways(const FeatureContext&) {
    return true;
}

}  // namespace rows
}  // namespace zid
