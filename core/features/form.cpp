/*
 * Finds feature views and rows and holds the spin and clamp rules the tables share. featureViews
 * runs each editor's table function once, on the first call, skipping entries with no table, and
 * caches the result. An editor added to the list afterwards, such as a ScopedEditorEntry made
 * after that first call, never appears here.
 */
#include "core/features/form.h"

#include <algorithm>

#include "core/features/editor_list.h"

namespace zid {

const std::vector<FeatureViewTable>& featureViews() {
    static const std::vector<FeatureViewTable> views = [] {
        std::vector<FeatureViewTable> tables;
        for (const EditorEntry& entry : editorList())
            if (entry.table) tables.push_back(entry.table());
        return tables;
    }();
    return views;
}

const FeatureViewTable* featureView(int command) {
    for (const auto& v : featureViews())
        if (v.command == command) return &v;
    return nullptr;
}

// Scans pages in order and then rows in order, and returns the first row whose value id matches.
std::optional<RowPosition> findRowPosition(const FeatureViewTable& view, int valueId) {
    if (valueId == 0) return std::nullopt;  // separators and labels have no value control
    for (std::size_t p = 0; p < view.pages.size(); ++p) {
        const auto& rows = view.pages[p].rows;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].valueId == valueId)
                return RowPosition{static_cast<int>(p), static_cast<int>(r)};
    }
    return std::nullopt;
}

const FeatureRow* findRow(const FeatureViewTable& view, int valueId) {
    const auto at = findRowPosition(view, valueId);
    if (!at) return nullptr;
    return &view.pages[static_cast<std::size_t>(at->page)].rows[static_cast<std::size_t>(at->row)];
}

namespace rows {

// For example, with min 1, max 60, step 1, the value 60 steps up to 1. With min 0, max 12, step 5,
// the value 10 goes up to 12 (held at max) and 12 goes up to 0. A value outside the range restarts
// at min going up and at max going down.
int wrapStep(int v, int min, int max, int step, int direction) {
    if (direction > 0) return (v >= min && v < max) ? std::min(v + step, max) : min;
    return (v > min && v <= max) ? std::max(v - step, min) : max;
}

// 0xFF sits between max and min: going up, max goes to Off and Off goes to min; going down, min
// goes to Off and Off goes to max. A value below min that steps down goes to max.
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

// Clamps first, then rounds down from min. For example, value 17 with min 0, max 20, step 5 gives
// 15, and 99 gives 20. The step must not be 0.
int clampToStep(long value, int min, int max, int step) {
    const long clamped = std::clamp(value, static_cast<long>(min), static_cast<long>(max));
    return static_cast<int>(min + (clamped - min) / step * step);
}

bool enabledAlways(const FeatureContext&) {
    return true;
}

bool presentAlways(const FeatureContext&) {
    return true;
}

}  // namespace rows
}  // namespace zid
