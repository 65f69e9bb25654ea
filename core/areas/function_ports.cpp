/*
 * Maps the key/port area's input and output ports to their units and names, and edits which
 * function each holds. An input port stores its function code directly; output assignments go the
 * other way, each output function slot storing the port it drives, so finding or clearing a port's
 * function scans all slots. Row lists put head ports before deck ports and leave out those of a
 * second head or second deck that is not fitted. kNoPortFunction marks an empty port or slot.
 */
#include "core/areas/function_ports.h"

#include "core/model/model_tables.h"
#include "core/model/records.h"
#include "core/text/language.h"

namespace zid {

namespace {

// Units, named by their language texts.
constexpr int kUnitText[4] = {519, 520, 462, 463};  // deck 1, deck 2, head 1, head 2
constexpr int kHeadInputText = 526, kHeadOutputText = 527;
constexpr int kDeckInputText = 528, kDeckOutputText = 529;

struct Line {
    int unit;    // 0/1 deck, 2/3 head
    int number;  // from 1 on its unit
};

Line inputLine(int port) {
    if (port >= 10) return {2 + (port - 10) / 2, (port - 10) % 2 + 1};
    return {port / 5, port % 5 + 1};
}

Line outputLine(int port) {
    if (port < 2) return {2, port + 1};
    if (port < 6) return {0, port - 1};
    if (port < 8) return {3, port - 5};
    return {1, port - 7};
}

// Builds "unit, input or output, number", taking the head or deck text by the unit.
std::string lineName(const LanguageTexts& texts, Line line, int headText, int deckText) {
    return std::string(texts.text(kUnitText[line.unit])) + " " +
           std::string(texts.text(line.unit >= 2 ? headText : deckText)) + " " +
           std::to_string(line.number);
}

std::vector<int> portRows(const RadioImage& image, std::vector<int> head1, std::vector<int> head2,
                          std::vector<int> deck1, std::vector<int> deck2) {
    std::vector<int> rows = std::move(head1);
    if (hasSecondHead(image)) rows.insert(rows.end(), head2.begin(), head2.end());
    rows.insert(rows.end(), deck1.begin(), deck1.end());
    if (hasSecondBand(image)) rows.insert(rows.end(), deck2.begin(), deck2.end());
    return rows;
}

}  // namespace

std::vector<int> inputPortRows(const RadioImage& image) {
    return portRows(image, {10, 11}, {12, 13}, {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9});
}

std::vector<int> outputPortRows(const RadioImage& image) {
    return portRows(image, {0, 1}, {6, 7}, {2, 3, 4, 5}, {8, 9, 10, 11});
}

std::string inputPortName(const LanguageTexts& texts, int port) {
    return lineName(texts, inputLine(port), kHeadInputText, kDeckInputText);
}

std::string outputPortName(const LanguageTexts& texts, int port) {
    return lineName(texts, outputLine(port), kHeadOutputText, kDeckOutputText);
}

const std::vector<PortFunction>& inputFunctions() {
    static const std::vector<PortFunction> functions = [] {
        // The first entry is the empty choice; codes 0..10 follow with texts 531..541, so a code's
        // index in the list is code + 1.
        std::vector<PortFunction> f{{530, kNoPortFunction}};
        for (int code = 0; code <= 10; ++code) f.push_back({531 + code, code});
        return f;
    }();
    return functions;
}

void assignInputFunction(RadioImage& image, int port, int code) {
    KeyPortArea(image).inputPort(port) = static_cast<std::uint8_t>(code);
}

std::optional<int> replaceInputFunction(RadioImage& image, int from, int to) {
    std::optional<int> first;
    KeyPortArea ports(image);
    // Every port changes, fitted or not; the first port that held `from` is returned, or nullopt
    // when none did.
    for (int p = 0; p < layout::keyport::kInputPortCount; ++p) {
        if (ports.inputPort(p) != from) continue;
        if (!first) first = p;
        ports.inputPort(p) = static_cast<std::uint8_t>(to);
    }
    return first;
}

std::optional<int> outputFunctionOn(const RadioImage& image, int port) {
    const KeyPortAreaView ports(image);
    for (int f = 0; f < layout::keyport::kOutputFunctionCount; ++f)
        if (ports.outputFunction(f) == port) return f;
    return std::nullopt;
}

void assignOutputFunction(RadioImage& image, int port, std::optional<int> function) {
    KeyPortArea ports(image);
    // The port is first taken off every function, so afterwards it drives at most one; nullopt
    // leaves it free.
    for (int f = 0; f < layout::keyport::kOutputFunctionCount; ++f)
        if (ports.outputFunction(f) == port) ports.outputFunction(f) = kNoPortFunction;
    if (function) ports.outputFunction(*function) = static_cast<std::uint8_t>(port);
}

void copyOutputAssignment(RadioImage& image, int from, int to) {
    KeyPortArea ports(image);
    // Both indices are function slots: afterwards slot `to` drives the same port as slot `from`.
    ports.outputFunction(to) = ports.outputFunction(from);
}

void clearFunctionPorts(RadioImage& image) {
    KeyPortArea ports(image);
    for (int p = 0; p < layout::keyport::kInputPortCount; ++p) ports.inputPort(p) = kNoPortFunction;
    for (int f = 0; f < layout::keyport::kOutputFunctionCount; ++f)
        ports.outputFunction(f) = kNoPortFunction;
}

// Frees every input and output port of one unit, numbered as inputLine and outputLine number them:
// 0 and 1 decks, 2 and 3 heads.
void releaseUnitPorts(RadioImage& image, int unit) {
    KeyPortArea ports(image);
    for (int p = 0; p < layout::keyport::kInputPortCount; ++p)
        if (inputLine(p).unit == unit) ports.inputPort(p) = kNoPortFunction;
    for (int p = 0; p < kOutputPortCount; ++p)
        if (outputLine(p).unit == unit) assignOutputFunction(image, p, std::nullopt);
}

}  // namespace zid
