#pragma once
// Panel key functions: the default of each key position and the resets that follow
// a change of the radio's options.
#include <initializer_list>
#include <optional>
#include <utility>

#include "model/radio_image.h"

namespace zid {

// Image offset of panel key `key` (0..14) of head `head` (0, 1).
std::size_t panelKeyOffset(int head, int key);
// The default function of a key position on the given head.
std::uint8_t keyDefault(const RadioImage& image, int head, int key);
// Every key of every fitted head holding one of `codes` gets its position's default.
void resetKeysHolding(RadioImage& image, std::initializer_list<int> codes);
// Replaces every occurrence of one function code by another on the fitted heads.
void replaceKeyFunction(RadioImage& image, int from, int to);
// The first key (head, key index) holding code, on the fitted heads.
std::optional<std::pair<int, int>> findKeyFunction(const RadioImage& image, int code);

}  // namespace zid
