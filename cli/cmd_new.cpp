// zid-cli new: a new configuration, as the New command builds it, saved as a data file.
#include <iostream>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/model_options.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/model/model_tables.h"

namespace zid::cli {

namespace {

// Adds the output path, a raw record in hex and the second-head flag to the shared model options.
struct NewOptions : ModelOptions {
    std::string output;
    std::string record;
    bool secondHead = false;
};

// Sets or clears the bits of the mask bit. For example 0x04 with bit 0x01 on gives 0x05, and 0x04
// with bit 0x04 off gives 0x00.
void setBit(std::uint8_t& byte, std::uint8_t bit, bool on) {
    byte = static_cast<std::uint8_t>(on ? (byte | bit) : (byte & ~bit));
}

// Builds the model record from --record and the friendly options; an error text on failure.
std::string composeRecord(const NewOptions& o, ModelRecordBytes& record) {
    // Starts from the default record, or from --record when one is given. On an error return,
    // record keeps that starting value.
    record = defaultModelRecord();
    if (!o.record.empty()) {
        const auto parsed = parseHexRecord(o.record);
        if (!parsed)
            return "--record needs 20 hexadecimal digits (10 bytes), got \"" + o.record + "\"";
        record = *parsed;
    }
    // The record is edited inside a scratch image so the image helpers can be used. It is copied
    // back out at the end, and the scratch image is then dropped.
    RadioImage scratch;
    setModelRecord(scratch, record);
    if (!o.model.empty()) {
        const auto model = parseModel(o.model);
        if (!model)
            return "unknown model \"" + o.model +
                   "\" (LX-110, LX-120, LX-130 or Q0110, Q0120, Q0130)";
        setModel(scratch, *model);
        // A new model with no --type gets that model's default type, since the record's old type
        // may belong to another family.
        if (o.type == 0) setBand1Type(scratch, frequencyTypeTable()[defaultTypeIndex(*model)].code);
    }
    // An explicit --type is set even without --model. It is checked against the record's model
    // only at the end.
    if (o.type != 0) setBand1Type(scratch, o.type);
    // A reference into the scratch image's model record, so every setBit below edits that record
    // directly.
    auto& config = scratch.mainByte(layout::kModelRecord + layout::model::kConfig);
    if (!o.secondModel.empty()) {
        const auto model = parseModel(o.secondModel);
        if (!model) return "unknown second-band model \"" + o.secondModel + "\"";
        // The second model is compared with band 1's family as it now stands, after --model.
        if (bandFamily(scratch, 0) == *model)
            return "the second band must be another model than the first";
        setBit(config, layout::model::kSecondBand, true);
        // With no --second-type, the second model's default type is used.
        const int code =
            o.secondType != 0 ? o.secondType : frequencyTypeTable()[defaultTypeIndex(*model)].code;
        const auto index = typeIndexOfCode(code);
        if (!index || frequencyTypeTable()[*index].family != *model)
            return "frequency type " + std::to_string(code) + " does not belong to " +
                   std::string(modelTable()[*model].name);
        setBand2Type(scratch, code);
    } else if (o.secondType != 0) {
        return "--second-type needs --second-model";
    }
    if (o.head1Type >= 0) setBit(config, layout::model::kHead1Type1, o.head1Type == 1);
    if (o.secondHead) setBit(config, layout::model::kSecondHead, true);
    if (o.head2Type >= 0) {
        // The second head may come from --record or from --second-head, which is set just above.
        if (!hasSecondHead(scratch)) return "--head2-type needs --second-head";
        setBit(config, layout::model::kHead2Type1, o.head2Type == 1);
    }
    if (o.option1 >= 0) setOptionChoice(scratch, 0, o.option1);
    if (o.option2 >= 0) {
        if (!hasSecondBand(scratch)) return "--option2 needs a second band";
        setOptionChoice(scratch, 1, o.option2);
    }
    record = currentModelRecord(scratch);
    if (!isValidModelRecord(record))
        return "not a valid model record: " + hexRecord(record) +
               " (bytes 0-4 must be Q0110, Q0120 or Q0130 and byte 5 a frequency type 1 to 9)";
    // Both lookups are dereferenced without a check, relying on isValidModelRecord having accepted
    // the model name and type bytes.
    const auto index = typeIndexOfCode(record[layout::model::kType1]);
    const auto model = findModel(std::string_view(reinterpret_cast<const char*>(record.data()), 5));
    // The family check runs only when --model or --type changed band 1, so a record given with
    // --record alone is left as it is.
    if (!o.model.empty() || o.type != 0)
        if (frequencyTypeTable()[*index].family != *model)
            return "frequency type " + std::to_string(record[layout::model::kType1]) +
                   " does not belong to " + std::string(modelTable()[*model].name);
    return {};
}

}  // namespace

// The callback builds the record, puts it into a fresh image before buildNewConfiguration runs,
// and saves the result.
void addNewCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<NewOptions>();
    CLI::App* cmd =
        app.add_subcommand("new", "Write a new configuration with every default to a data file");
    cmd->add_option("-o,--output", options->output, "Data file to write")->required();
    cmd->add_option("--record", options->record,
                    "Model record as 20 hex digits (default 513031323004F00006F0)");
    addModelOptions(cmd, *options);
    cmd->add_flag("--second-head", options->secondHead, "Fit a second control head");
    cmd->callback([options, &exitCode] {
        ModelRecordBytes record{};
        if (const std::string problem = composeRecord(*options, record); !problem.empty()) {
            error(problem);
            exitCode = kExitUsage;
            return;
        }
        RadioImage image;
        setModelRecord(image, record);
        buildNewConfiguration(image);
        // The snapshot is taken only after the save succeeds.
        if (saveConfiguration(image, options->output, exitCode)) image.takeSnapshot();
    });
}

}  // namespace zid::cli
