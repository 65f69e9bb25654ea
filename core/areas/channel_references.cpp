/*
 * Decides from the image whether each channel reference is in use: a priority by its mode in the
 * common settings, home by key function 17 or 18 or input function 7 on a fitted port, emergency
 * by key function 14.
 */
#include "core/areas/channel_references.h"

#include "core/areas/function_ports.h"
#include "core/areas/key_defaults.h"
#include "core/model/model_tables.h"
#include "core/model/records.h"

namespace zid {

std::size_t inputPortOffset(int port) {
    return KeyPortAreaView::inputPortAt(port);
}

bool inputPortHolds(const RadioImage& image, int code) {
    // Only the ports of fitted decks and heads are checked, as inputPortRows lists them.
    for (int p : inputPortRows(image))
        if (image.mainByte(inputPortOffset(p)) == code) return true;
    return false;
}

bool homeFunctionAssigned(const RadioImage& image) {
    return findKeyFunction(image, 17) || findKeyFunction(image, 18) || inputPortHolds(image, 7);
}

bool priorityUsesChannel(const RadioImage& image, int k) {
    const int mode = CommonSettingsView(image).priority(k);
    // Modes 1 and 3 both scan a channel of their own; priorityNeedsChannel accepts only 1.
    return mode == 1 || mode == 3;
}

bool priorityNeedsChannel(const RadioImage& image, int k) {
    return CommonSettingsView(image).priority(k) == 1;
}

bool referenceInUse(const RadioImage& image, int slot) {
    switch (slot) {
        case reference::kPriority1:
        case reference::kPriority2:
            // The two priority slots are 0 and 1, the same k that priorityUsesChannel takes.
            return priorityUsesChannel(image, slot);
        case reference::kHome:
            return homeFunctionAssigned(image);
        case reference::kEmergency:
            return findKeyFunction(image, 14).has_value();
        default:
            // Any other slot number is never in use.
            return false;
    }
}

}  // namespace zid
