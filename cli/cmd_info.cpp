// zid-cli info: what a data file holds, in a few lines.
#include <iostream>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/model/model_tables.h"

namespace zid::cli {

void addInfoCommand(CLI::App& app, int& exitCode) {
    // The file path and the flag are shared_ptrs because the option bindings and the callback
    // outlive this function's locals.
    auto file = std::make_shared<std::string>();
    auto large = std::make_shared<bool>(false);
    CLI::App* cmd = app.add_subcommand(
        "info", "Describe the configuration in a data file, and the capacity it needs");
    cmd->add_option("file", *file, "Data file")->required();
    addCapacityOption(cmd, *large);
    cmd->callback([file, large, &exitCode] {
        // Says nothing in the language's words, so it works without the language file. The
        // file is described whole: one made with the larger capacity is opened with it.
        bool needsLarge = false;
        // The probe loads the file raw, with no capacity flags, only to learn whether it was made
        // with the larger capacity. If that load fails, needsLarge stays false and openDataFile
        // below reports the problem.
        if (RadioImage probe; loadDataFile(probe, pathFromUtf8(*file)) == LoadResult::Loaded)
            needsLarge = standardCapacityLoss(probe.transfer()).madeLarge;
        const auto opened =
            openDataFile(*file, capacityFlags(*large || needsLarge), exitCode, NeedsTexts::No);
        if (!opened) return;
        RadioImage& image = opened->image;
        const LoadReport& report = opened->report;
        ChannelStore store(image);
        int groups = 0;
        // A group counts once when groupInUse says it holds anything. The channel total comes
        // separately from channelsInUse.
        for (int g = 0; g < layout::kGroupCount; ++g) groups += store.groupInUse(g) ? 1 : 0;

        std::string models = "[ " + modelDescription(image, 0) + " ]";
        // The second bracket appears only for an image with a second band. Index 0 is the first
        // band's description.
        if (hasSecondBand(image)) models += " [ " + modelDescription(image, 1) + " ]";
        std::cout << "model: " << models << '\n'
                  << "record: " << hexRecord(currentModelRecord(image)) << '\n'
                  << "groups: " << groups << '\n'
                  << "channels: " << store.channelsInUse() << '\n'
                  << "free area: " << store.freeArea() << " bytes\n"
                  << "version: " << report.version << '\n';
        // The loss is worked out on the opened image, so the counts say what opening it with
        // standard capacity would delete and reset.
        const CapacityLoss loss = standardCapacityLoss(image.transfer());
        if (!loss.madeLarge) {
            std::cout << "capacity: standard\n";
            return;
        }
        std::cout << "capacity: larger (needs " << kLargeCapacityOption
                  << "; the standard capacity would delete " << loss.channels << " channels in "
                  << loss.groups << " groups and reset " << loss.settings << " settings)\n";
    });
}

}  // namespace zid::cli
