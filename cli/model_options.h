#pragma once
// The model options that zid-cli new and zid-cli model both take.
#include <CLI/CLI.hpp>
#include <string>

namespace zid::cli {

struct ModelOptions {
    std::string model, secondModel;
    int type = 0, secondType = 0;        // 0: not given
    int head1Type = -1, head2Type = -1;  // -1: not given
    int option1 = -1, option2 = -1;
    // Whether any of them was given.
    bool any() const;
};

// --model, --type, --second-model, --second-type, --head1-type, --head2-type, --option and
// --option2, with their ranges.
void addModelOptions(CLI::App* cmd, ModelOptions& o);

}  // namespace zid::cli
