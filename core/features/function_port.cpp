/*
 * A grid model for the Function Port pages, where one class serves either the input ports or the
 * output ports, chosen when it is made. ports() rebuilds the row list from the image on each call,
 * so the rows follow what the image currently holds. Column 0 shows the port name and column 1 its
 * function, and only column 1 gets a list editor. commitChoice turns the chosen list index back
 * into a function using the same order that items() builds.
 */
#include "core/features/function_port.h"

#include "core/areas/function_ports.h"
#include "core/features/editor_list.h"
#include "core/model/records.h"
#include "core/text/language.h"

namespace zid {

namespace {
constexpr int kCommand = command::kFunctionPort, kTitle = 253, kHelp = 41;
constexpr int kInputCaption = 516, kOutputCaption = 517;
}  // namespace

FunctionPortGrid::FunctionPortGrid(RadioImage& image, const LanguageTexts& texts, bool outputs)
    : image_(image), texts_(texts), outputs_(outputs) {}

std::vector<int> FunctionPortGrid::ports() const {
    return outputs_ ? outputPortRows(image_) : inputPortRows(image_);
}

// Rows are not bounds-checked here, so the caller must pass a row below rowCount(). An output with
// no function shows text 530; an input code missing from inputFunctions shows an empty cell.
std::string FunctionPortGrid::cellText(int row, int column) const {
    const int port = ports()[static_cast<std::size_t>(row)];
    if (column == 0) return outputs_ ? outputPortName(texts_, port) : inputPortName(texts_, port);
    if (outputs_) {
        const auto f = outputFunctionOn(image_, port);
        return std::string(texts_.text(f ? kFirstOutputFunctionText + *f : 530));
    }
    const int code = KeyPortAreaView(image_).inputPort(port);
    for (const PortFunction& f : inputFunctions())
        if (f.code == code) return std::string(texts_.text(f.text));
    return {};  // a code the radio does not know
}

// List index order is what commitChoice decodes. For outputs, index 0 (text 530) means no function
// and index k means output function k-1. For inputs, the index is the position in inputFunctions.
std::vector<std::string> FunctionPortGrid::items() const {
    std::vector<std::string> items;
    if (outputs_) {
        items.emplace_back(texts_.text(530));
        for (int f = 0; f < layout::keyport::kOutputFunctionCount; ++f)
            items.emplace_back(texts_.text(kFirstOutputFunctionText + f));
    } else {
        for (const PortFunction& f : inputFunctions()) items.emplace_back(texts_.text(f.text));
    }
    return items;
}

CellEditor FunctionPortGrid::editor(int, int column) const {
    if (column != 1) return {};
    return {EditorKind::List, 0, 0, items()};
}

// Names are built from the built-in English texts, so a row's name does not depend on the language
// chosen.
std::string FunctionPortGrid::rowName(int row) const {
    // Addresses stay English whatever the window's language.
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const int port = ports()[static_cast<std::size_t>(row)];
    return outputs_ ? outputPortName(english, port) : inputPortName(english, port);
}

// Choices outside the range are ignored without a message. For example, for an output, value 3
// assigns function 2, and 0 clears the port.
void FunctionPortGrid::commitChoice(int row, int column, int value) {
    if (column != 1 || row < 0 || row >= rowCount()) return;
    const int port = ports()[static_cast<std::size_t>(row)];
    if (outputs_) {
        if (value < 0 || value > layout::keyport::kOutputFunctionCount) return;
        assignOutputFunction(image_, port,
                             value == 0 ? std::nullopt : std::optional<int>(value - 1));
        return;
    }
    if (value < 0 || value >= static_cast<int>(inputFunctions().size())) return;
    assignInputFunction(image_, port, inputFunctions()[static_cast<std::size_t>(value)].code);
}

// Two pages, inputs first and then outputs. Each page builds a new FunctionPortGrid for whatever
// context it is given, and a committed cell asks for Channel Information to be refreshed.
FeatureViewTable functionPortTable() {
    auto page = [](int caption, bool outputs) {
        FeaturePage p(caption);
        // The Home Group/Channel rows of Optional Features follow the input functions.
        p.grid =
            FeatureGrid{[outputs](FeatureContext& c) -> std::unique_ptr<GridModel> {
                            return std::make_unique<FunctionPortGrid>(c.image, c.texts, outputs);
                        },
                        kHelp, refresh::kChannelInfo};
        return p;
    };
    return FeatureViewTable(kCommand, kTitle, kHelp,
                            {page(kInputCaption, false), page(kOutputCaption, true)});
}

}  // namespace zid
