#pragma once
// The Model Information dialog's logic: its state read from the model record, its
// reactions, the change classes of OK, and the re-initialisation they call for.
#include <optional>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

struct ModelInfoState {
    bool secondHead = false;
    int head1Type = 0;
    int head2Type = 0;
    bool secondBand = false;
    int model1 = 1;            // model index of band 1
    int model2 = 2;            // model index of band 2
    std::optional<int> type1;  // frequency type index of band 1
    std::optional<int> type2;  // of band 2 ("none" allowed)
    int option1 = 0;
    int option2 = 0;
};

ModelInfoState readModelInfo(const RadioImage& image);

// Reactions of the dialog.
void chooseSecondBand(ModelInfoState& state, bool on);
void chooseModel(ModelInfoState& state, int band, int model);  // the band's default type follows

// Change classes: 2 re-initialise everything, 4 heads only, 8 head-dependent keys again.
struct ModelChange {
    int changeClass = 0;
    std::vector<int> texts;  // consequence texts to confirm, in order (219, 242, 226)
};
ModelChange collectModelChange(const RadioImage& image, const ModelInfoState& state);

// Writes the dialog state into the image with the re-initialisation of the class. A
// re-initialised image, or one without unsaved edits, is then taken as saved (a model change
// is never an unsaved change); unsaved edits that survive the change stay unsaved.
void applyModelChange(RadioImage& image, const ModelInfoState& state, int changeClass);

}  // namespace zid
