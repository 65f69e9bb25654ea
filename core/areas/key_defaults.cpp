/*
 * Gives each panel key position its default function and rewrites key functions across the fitted
 * heads. Offsets come from the key port area view. headKeys and keyDefault both branch on the head
 * type bit. The reset, replace and search loops all walk heads 0 to fittedHeads() - 1, so a second
 * head's keys are touched only while hasSecondHead holds.
 */
#include "core/areas/key_defaults.h"

#include "core/model/model_tables.h"
#include "core/model/records.h"

namespace zid {

using namespace layout;

std::size_t panelKeyOffset(int head, int key) {
    return KeyPortAreaView::panelKeyAt(head, key);
}

std::vector<int> headKeys(const RadioImage& image, int head) {
    if (headIsType1(image, head)) return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return {0, 1, 4, 5, 6, 7, 8};
}

std::uint8_t keyDefault(const RadioImage& image, int head, int key) {
    switch (key) {
        case 0:
            return 16;
        case 1:
            return 15;
        case 2:
            // Keys 2 and 3 have a default only on a type-1 head; on other heads they fall back to
            // 0xFF, as keys 4 and up always do.
            return headIsType1(image, head) ? 22 : 0xFF;
        case 3:
            return headIsType1(image, head) ? 26 : 0xFF;
        default:
            return 0xFF;
    }
}

namespace {
int fittedHeads(const RadioImage& image) {
    return hasSecondHead(image) ? 2 : 1;
}
}  // namespace

void resetKeysHolding(RadioImage& image, std::initializer_list<int> codes) {
    for (int head = 0; head < fittedHeads(image); ++head)
        for (int key = 0; key < keyport::kKeysPerHead; ++key) {
            // The byte is changed in place through this reference. Unlike findKeyFunction, this
            // loop and replaceKeyFunction's visit all kKeysPerHead positions, including ones
            // headKeys leaves out.
            std::uint8_t& function = image.mainByte(panelKeyOffset(head, key));
            for (int code : codes)
                if (function == code) function = keyDefault(image, head, key);
        }
}

void replaceKeyFunction(RadioImage& image, int from, int to) {
    for (int head = 0; head < fittedHeads(image); ++head)
        for (int key = 0; key < keyport::kKeysPerHead; ++key) {
            std::uint8_t& function = image.mainByte(panelKeyOffset(head, key));
            if (function == from) function = static_cast<std::uint8_t>(to);
        }
}

std::optional<std::pair<int, int>> findKeyFunction(const RadioImage& image, int code) {
    for (int head = 0; head < fittedHeads(image); ++head)
        for (int key : headKeys(image, head))
            if (image.mainByte(panelKeyOffset(head, key)) == code) return std::make_pair(head, key);
    return std::nullopt;
}

}  // namespace zid
