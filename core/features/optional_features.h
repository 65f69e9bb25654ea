#pragma once
// Optional Features: the two pages of radio-wide options.
#include "core/features/form.h"

namespace zid {

FeatureViewTable optionalFeaturesTable();

// Facts the rows depend on.
bool head14(const RadioImage& image);
int textSizeMaximum(const RadioImage& image);
bool noiseBlankerModel(const RadioImage& image);
// After a Noise Blanker click: low-band channels take the setting's bit.
void propagateNoiseBlanker(RadioImage& image);
// After ID Format 2: channels on a deck without the data option lose their PTT ID bit.
void applyIdFormatToChannels(RadioImage& image);

}  // namespace zid
