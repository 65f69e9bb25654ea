// zid-cli model: the Model Information of a data file, shown or changed with the same
// change classes as the dialog.
#include <iostream>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/model_options.h"
#include "core/features/configuration.h"
#include "core/features/model_info.h"
#include "core/files/data_file.h"

namespace zid::cli {

namespace {

// Adds to the shared model options the file paths and the remaining flags. For heads, 0 means not
// given, and CLI11 limits any given value to 1 or 2.
struct ModelCommandOptions : ModelOptions {
    std::string file, output;
    int heads = 0;
    bool singleBand = false, yes = false;
    bool largeCapacity = false;
};

// Builds one line per field. Head types are named by the language text at 160 plus the type. The
// head 2 line and the band 2 lines appear only when that head or band is fitted. An unset
// frequency type reads "none".
std::string describe(const LanguageTexts& texts, const ModelInfoState& s) {
    auto typeName = [](std::optional<int> t) { return t ? typeText(*t) : std::string("none"); };
    std::string out;
    out += "heads: " + std::string(s.secondHead ? "2" : "1") + "\n";
    out += "head 1 type: " + std::string(texts.text(160 + s.head1Type)) + "\n";
    if (s.secondHead) out += "head 2 type: " + std::string(texts.text(160 + s.head2Type)) + "\n";
    out += "model: " + std::string(modelTable()[static_cast<std::size_t>(s.model1)].name) + "\n";
    out += "frequency: " + typeName(s.type1) + "\n";
    out += "option board: " +
           std::string(texts.text(kOptionChoiceTexts[static_cast<std::size_t>(s.option1)])) + "\n";
    if (s.secondBand) {
        out +=
            "model 2: " + std::string(modelTable()[static_cast<std::size_t>(s.model2)].name) + "\n";
        out += "frequency 2: " + typeName(s.type2) + "\n";
        out += "option board 2: " +
               std::string(texts.text(kOptionChoiceTexts[static_cast<std::size_t>(s.option2)])) +
               "\n";
    }
    return out;
}

// With no change option given, prints the current Model Information. Otherwise it applies the
// options in a fixed order to a copy of the state, refuses the change unless --yes is given when
// it has consequences, then applies it, saves and prints what was stored.
int run(const ModelCommandOptions& o) {
    int exitCode = kExitOk;
    // This one test picks both the access mode used to open the file and whether anything is
    // written.
    const bool changing = o.any() || o.heads || o.singleBand;
    const auto opened = openDataFile(o.file, capacityFlags(o.largeCapacity), exitCode,
                                     NeedsTexts::Yes, changing ? Access::Change : Access::Read);
    if (!opened) return exitCode;
    auto& texts = opened->texts;
    auto& image = opened->image;
    ModelInfoState s = readModelInfo(image);
    if (!changing) {
        std::cout << describe(texts, s);
        return kExitOk;
    }
    // Turns a frequency type code into its table index only when that type's family equals the
    // given model. A code from another model's family gives nothing.
    auto typeOf = [](int family, int code) -> std::optional<int> {
        const auto index = typeIndexOfCode(code);
        if (!index || frequencyTypeTable()[static_cast<std::size_t>(*index)].family != family)
            return std::nullopt;
        return index;
    };
    if (!o.model.empty()) {
        const auto m = parseModel(o.model);
        if (!m) return error("unknown model \"" + o.model + "\""), kExitUsage;
        // Band 1's model is chosen before --type is checked, so the type is matched against the
        // new model.
        chooseModel(s, 0, *m);
    }
    if (o.type) {
        const auto t = typeOf(s.model1, o.type);
        if (!t)
            return error("frequency type " + std::to_string(o.type) + " is not one of the model's"),
                   kExitUsage;
        s.type1 = t;
    }
    // Removing the second band comes before --second-model, so when both are given the new second
    // band wins.
    if (o.singleBand) chooseSecondBand(s, false);
    if (!o.secondModel.empty()) {
        const auto m = parseModel(o.secondModel);
        // The comparison is with band 1's model after any --model change.
        if (!m || *m == s.model1)
            return error("the second band needs another model than the first"), kExitUsage;
        s.model2 = *m;
        // The old band 2 type is dropped, because it belongs to the previous model; --second-type
        // may set a new one just below.
        s.type2.reset();
        chooseSecondBand(s, true);
    }
    if (o.secondType) {
        const auto t = typeOf(s.model2, o.secondType);
        // The second band may be one already in the file or one just added by --second-model.
        if (!s.secondBand || !t)
            return error("frequency type " + std::to_string(o.secondType) + " does not fit band 2"),
                   kExitUsage;
        s.type2 = t;
    }
    if (o.heads) s.secondHead = o.heads == 2;
    // A negative value means the option was not given, and the state keeps its value.
    if (o.head1Type >= 0) s.head1Type = o.head1Type;
    if (o.head2Type >= 0) s.head2Type = o.head2Type;
    if (o.option1 >= 0) s.option1 = o.option1;
    if (o.option2 >= 0) s.option2 = o.option2;

    // Compares the image with the edited state. Each text it returns names a consequence of the
    // change.
    const ModelChange change = collectModelChange(image, s);
    if (!change.texts.empty()) {
        std::string consequences;
        for (int t : change.texts)
            consequences += (consequences.empty() ? "" : " ") + std::string(texts.text(t));
        // Without --yes the change is refused with kExitRefused before anything is applied or
        // saved.
        if (!o.yes) {
            error(consequences + " -- not done (use --yes to go on)");
            return kExitRefused;
        }
        std::cerr << consequences << '\n';
    }
    applyModelChange(image, s, change.changeClass);
    // With no -o, the change is written back over the input file.
    const std::string output = o.output.empty() ? o.file : o.output;
    if (!saveConfiguration(image, output, exitCode)) return exitCode;
    // Reads the state back from the image, so the output shows what applyModelChange stored rather
    // than what was asked.
    std::cout << describe(texts, readModelInfo(image));
    return kExitOk;
}

}  // namespace

void addModelCommand(CLI::App& app, int& exitCode) {
    auto o = std::make_shared<ModelCommandOptions>();
    CLI::App* cmd =
        app.add_subcommand("model", "Show or change the Model Information of a data file");
    cmd->add_option("file", o->file, "Data file")->required();
    addModelOptions(cmd, *o);
    cmd->add_flag("--single-band", o->singleBand, "Remove the second band");
    cmd->add_option("--heads", o->heads, "Number of control heads (1 or 2)")
        ->check(CLI::Range(1, 2));
    cmd->add_flag("--yes", o->yes, "Go on when the change re-initialises settings");
    addCapacityOption(cmd, o->largeCapacity);
    cmd->add_option("-o,--output", o->output, "Data file to write (default: the data file itself)");
    cmd->callback([o, &exitCode] { exitCode = run(*o); });
}

}  // namespace zid::cli
