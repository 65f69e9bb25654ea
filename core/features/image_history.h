#pragma once
// The states of the working copy between edits, so that any edit, whichever window made
// it, can be taken back and made again byte for byte.
#include <memory>
#include <optional>

#include "core/model/radio_image.h"

namespace zid {

// How many edits can be taken back.
inline constexpr int kUndoDepth = 100;

// One state of the three memories; consecutive steps share theirs.
using ImageState = std::shared_ptr<const ImageCopy>;

struct ImageStep {
    ImageState before;
    ImageState after;
};

class ImageHistory {
  public:
    explicit ImageHistory(const RadioImage& image) { restart(image); }

    // The configuration as it is now is where the steps start (new, opened or read).
    void restart(const RadioImage& image);
    // The step from the last state seen to the working copy, when they differ; the working
    // copy becomes the last state seen.
    std::optional<ImageStep> takeStep(const RadioImage& image);
    // Puts a state back into the working copy, with what follows from its model record.
    void restore(RadioImage& image, const ImageState& state);
    const ImageState& last() const { return last_; }

  private:
    ImageState last_;
};

// Whether two states name a different model (band, heads or options).
bool modelRecordDiffers(const ImageCopy& a, const ImageCopy& b);

}  // namespace zid
