// zid-cli model: the Model Information of a data file, shown or changed with the same
// change classes as the dialog.
#include <iostream>

#include "cli_support.h"
#include "commands.h"
#include "features/configuration.h"
#include "features/model_info.h"
#include "files/data_file.h"

namespace zid::cli {

namespace {

struct ModelOptions {
    std::string file, output, model, secondModel;
    int type = 0, secondType = 0, heads = 0, head1Type = -1, head2Type = -1, option = -1,
        option2 = -1;
    bool singleBand = false, yes = false;
};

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

int run(const ModelOptions& o) {
    LanguageTexts texts;
    if (!loadTexts(texts)) return kExitFile;
    RadioImage image;
    int exitCode = kExitOk;
    if (!loadConfiguration(image, o.file, exitCode)) return exitCode;
    ModelInfoState s = readModelInfo(image);
    const bool changing = !o.model.empty() || !o.secondModel.empty() || o.type || o.secondType ||
                          o.heads || o.head1Type >= 0 || o.head2Type >= 0 || o.option >= 0 ||
                          o.option2 >= 0 || o.singleBand;
    if (!changing) {
        std::cout << describe(texts, s);
        return kExitOk;
    }
    auto typeOf = [](int family, int code) -> std::optional<int> {
        const auto index = typeIndexOfCode(code);
        if (!index || frequencyTypeTable()[static_cast<std::size_t>(*index)].family != family)
            return std::nullopt;
        return index;
    };
    if (!o.model.empty()) {
        const auto m = parseModel(o.model);
        if (!m) return error("unknown model \"" + o.model + "\""), kExitUsage;
        chooseModel(s, 0, *m);
    }
    if (o.type) {
        const auto t = typeOf(s.model1, o.type);
        if (!t)
            return error("frequency type " + std::to_string(o.type) + " is not one of the model's"),
                   kExitUsage;
        s.type1 = t;
    }
    if (o.singleBand) chooseSecondBand(s, false);
    if (!o.secondModel.empty()) {
        const auto m = parseModel(o.secondModel);
        if (!m || *m == s.model1)
            return error("the second band needs another model than the first"), kExitUsage;
        s.model2 = *m;
        s.type2.reset();
        chooseSecondBand(s, true);
    }
    if (o.secondType) {
        const auto t = typeOf(s.model2, o.secondType);
        if (!s.secondBand || !t)
            return error("frequency type " + std::to_string(o.secondType) + " does not fit band 2"),
                   kExitUsage;
        s.type2 = t;
    }
    if (o.heads) s.secondHead = o.heads == 2;
    if (o.head1Type >= 0) s.head1Type = o.head1Type;
    if (o.head2Type >= 0) s.head2Type = o.head2Type;
    if (o.option >= 0) s.option1 = o.option;
    if (o.option2 >= 0) s.option2 = o.option2;

    const ModelChange change = collectModelChange(image, s);
    if (!change.texts.empty()) {
        std::string consequences;
        for (int t : change.texts)
            consequences += (consequences.empty() ? "" : " ") + std::string(texts.text(t));
        if (!o.yes) {
            error(consequences + " -- not done (use --yes to go on)");
            return kExitRefused;
        }
        std::cerr << consequences << '\n';
    }
    applyModelChange(image, s, change.changeClass);
    const std::string output = o.output.empty() ? o.file : o.output;
    if (!saveConfiguration(image, output, exitCode)) return exitCode;
    std::cout << describe(texts, readModelInfo(image));
    return kExitOk;
}

}  // namespace

void addModelCommand(CLI::App& app, int& exitCode) {
    auto o = std::make_shared<ModelOptions>();
    CLI::App* cmd =
        app.add_subcommand("model", "Show or change the Model Information of a data file");
    cmd->add_option("file", o->file, "Data file")->required();
    cmd->add_option("--model", o->model, "Model of band 1 (LX-110, LX-120, LX-130)");
    cmd->add_option("--type", o->type, "Frequency type code of band 1")->check(CLI::Range(1, 9));
    cmd->add_option("--second-model", o->secondModel, "Fit a second band of this model");
    cmd->add_option("--second-type", o->secondType, "Frequency type code of band 2")
        ->check(CLI::Range(1, 9));
    cmd->add_flag("--single-band", o->singleBand, "Remove the second band");
    cmd->add_option("--heads", o->heads, "Number of control heads (1 or 2)")
        ->check(CLI::Range(1, 2));
    cmd->add_option("--head1-type", o->head1Type, "Head type of head 1 (0 or 1)")
        ->check(CLI::Range(0, 1));
    cmd->add_option("--head2-type", o->head2Type, "Head type of head 2 (0 or 1)")
        ->check(CLI::Range(0, 1));
    cmd->add_option("--option", o->option, "Option board choice of band 1 (0-2)")
        ->check(CLI::Range(0, 2));
    cmd->add_option("--option2", o->option2, "Option board choice of band 2 (0-2)")
        ->check(CLI::Range(0, 2));
    cmd->add_flag("--yes", o->yes, "Go on when the change re-initialises settings");
    cmd->add_option("-o,--output", o->output, "Data file to write (default: the data file itself)");
    cmd->callback([o, &exitCode] { exitCode = run(*o); });
}

}  // namespace zid::cli
