#pragma once
// The external port lines of the fitted decks and heads: which function each input line
// starts, and which output line carries each output function.
#include <optional>
#include <string>
#include <vector>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

inline constexpr std::uint8_t kNoPortFunction = 0xFF;
inline constexpr int kOutputPortCount = 12;

// Input ports in the order they are listed: the heads' (10, 11, then 12, 13 with a second
// head), then the decks' (0 to 4, then 5 to 9 with a second deck).
std::vector<int> inputPortRows(const RadioImage& image);
// Output ports likewise: 0, 1 (6, 7 with a second head), then 2 to 5 (8 to 11 with a
// second deck).
std::vector<int> outputPortRows(const RadioImage& image);

// Port names: the unit, the kind of line and its number on that unit, e.g. "Head 1 Input
// Port 2", "Deck 2 Accessory Port 5" (deck inputs), "Deck 1 Option Port 3" (deck outputs).
std::string inputPortName(const LanguageTexts& texts, int port);
std::string outputPortName(const LanguageTexts& texts, int port);

// The input functions in list order: none first (language text 530, code 0xFF), then codes
// 0 to 10 (texts 531 to 541).
struct PortFunction {
    int text;
    int code;
};
const std::vector<PortFunction>& inputFunctions();
// Output functions 0 to 4 are named by texts 542 to 546.
inline constexpr int kFirstOutputFunctionText = 542;

// Several input ports may hold one function.
void assignInputFunction(RadioImage& image, int port, int code);
// Replaces the function of every input port holding `from` by `to`; the first such port in
// port order, or nothing.
std::optional<int> replaceInputFunction(RadioImage& image, int from, int to);

// The output function carried by a port (the lowest when several share it), or nothing.
std::optional<int> outputFunctionOn(const RadioImage& image, int port);
// Function f moves to port p: whatever p carried is freed first. No function (nothing)
// only frees the port.
void assignOutputFunction(RadioImage& image, int port, std::optional<int> function);
// Gives function `to` the port of function `from` (or none when it has none).
void copyOutputAssignment(RadioImage& image, int from, int to);

// Every input port without a function and every output function without a port.
void clearFunctionPorts(RadioImage& image);
// A unit that is no longer fitted takes its lines with it: its input ports are cleared and
// the output functions on its ports are freed. unit: 0/1 deck 1/2, 2/3 head 1/2.
inline constexpr int kSecondHeadUnit = 3;
void releaseUnitPorts(RadioImage& image, int unit);

}  // namespace zid
