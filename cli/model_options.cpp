/*
 * Adds the eight model options to a subcommand with their range checks, and tells whether any was
 * given by comparing each field with its not-given value: empty text, 0 for the type codes, -1 for
 * head types and option boards.
 */
#include "cli/model_options.h"

namespace zid::cli {

bool ModelOptions::any() const {
    // A head type or option of 0 counts as given, since their not-given value is -1.
    return !model.empty() || !secondModel.empty() || type != 0 || secondType != 0 ||
           head1Type >= 0 || head2Type >= 0 || option1 >= 0 || option2 >= 0;
}

void addModelOptions(CLI::App* cmd, ModelOptions& o) {
    cmd->add_option("--model", o.model, "Model of band 1: LX-110, LX-120 or LX-130");
    cmd->add_option("--type", o.type, "Frequency type code of band 1 (1-9)")
        ->check(CLI::Range(1, 9));
    cmd->add_option("--second-model", o.secondModel, "Fit a second band of this model");
    cmd->add_option("--second-type", o.secondType, "Frequency type code of band 2 (1-9)")
        ->check(CLI::Range(1, 9));
    cmd->add_option("--head1-type", o.head1Type, "Head type of head 1 (0 or 1)")
        ->check(CLI::Range(0, 1));
    cmd->add_option("--head2-type", o.head2Type, "Head type of head 2 (0 or 1)")
        ->check(CLI::Range(0, 1));
    cmd->add_option("--option", o.option1, "Option board choice of band 1 (0-2)")
        ->check(CLI::Range(0, 2));
    cmd->add_option("--option2", o.option2, "Option board choice of band 2 (0-2)")
        ->check(CLI::Range(0, 2));
}

}  // namespace zid::cli
