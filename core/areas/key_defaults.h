#pragma once
// Panel key functions: the default of each key position and the resets that follow
// a change of the radio's options.
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

// Image offset of panel key `key` (0..14) of head `head` (0, 1).
std::size_t panelKeyOffset(int head, int key);
// Key indexes a head has, in grid order: 13 keys on a head whose type bit is set, else 7.
std::vector<int> headKeys(const RadioImage& image, int head);
// The default function of a key position on the given head.
std::uint8_t keyDefault(const RadioImage& image, int head, int key);
// Every key of every fitted head holding one of `codes` gets its position's default.
void resetKeysHolding(RadioImage& image, std::initializer_list<int> codes);
// Replaces every occurrence of one function code by another on the fitted heads.
void replaceKeyFunction(RadioImage& image, int from, int to);
// The first key (head, key index) holding code, on the fitted heads; a key position the
// head does not have never counts, whatever its byte holds.
std::optional<std::pair<int, int>> findKeyFunction(const RadioImage& image, int code);

}  // namespace zid
