/*
 * Keeps the last seen state of the working copy as a shared, read-only copy. takeStep pairs that
 * state with a fresh copy as an undo step. restore writes a chosen state back and makes it the
 * last seen.
 */
#include "core/features/image_history.h"

#include <algorithm>

#include "core/model/model_tables.h"

namespace zid {

void ImageHistory::restart(const RadioImage& image) {
    last_ = std::make_shared<const ImageCopy>(image.working());
}

std::optional<ImageStep> ImageHistory::takeStep(const RadioImage& image) {
    // An unchanged copy gives no step, so actions that edit nothing add nothing to undo.
    if (image.working() == *last_) return std::nullopt;
    ImageStep step{last_, std::make_shared<const ImageCopy>(image.working())};
    last_ = step.after;
    return step;
}

void ImageHistory::restore(RadioImage& image, const ImageState& state) {
    image.working() = *state;
    // The band limits are derived from the model record, not stored in the image.
    setupBandLimits(image);
    last_ = state;
}

bool modelRecordDiffers(const ImageCopy& a, const ImageCopy& b) {
    const auto begin = layout::kModelRecord;
    const auto end = begin + layout::kModelRecordSize;
    return !std::equal(a.main.begin() + begin, a.main.begin() + end, b.main.begin() + begin);
}

}  // namespace zid
