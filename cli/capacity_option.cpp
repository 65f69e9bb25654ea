/*
 * Implements the --large-capacity option for the command-line commands. addCapacityOption binds
 * the flag to a bool, and capacityFlags turns that bool into the run's StartupFlags. The two
 * checks ask lossOnAdopting whether taking an image's transfer copy would delete anything. If it
 * would, they report through error in the built-in English texts, naming the subject, the counts
 * lost and the option. capacityAllows also sets the exit code; readCapacityAllows leaves the exit
 * code to its caller.
 */
#include "cli/capacity_option.h"

#include "cli/cli_support.h"
#include "core/features/configuration.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid::cli {

void addCapacityOption(CLI::App* cmd, bool& large) {
    cmd->add_flag(kLargeCapacityOption, large,
                  "The larger channel capacity (255 channels, numbers up to 254 in a group), as "
                  "zid started with the word kwkw; needed for a configuration made with it");
}

// Only the first switch follows the option; the second is false on every path here.
StartupFlags capacityFlags(bool large) {
    return StartupFlags{large, false};
}

namespace {

// The arguments go in this order: subject, then channels, groups and settings lost. Each count is
// widened to long long to fit formatText's argument list.
std::string lossText(const std::string& subject, const CapacityLoss& loss) {
    return formatText(LanguageTexts::builtinEnglish(), msg::kMadeWithLargerCapacity,
                      {subject, static_cast<long long>(loss.channels),
                       static_cast<long long>(loss.groups), static_cast<long long>(loss.settings)});
}

}  // namespace

bool capacityAllows(const RadioImage& image, const std::string& subject, int& exitCode) {
    const auto loss = lossOnAdopting(image);
    // An empty result means adopting loses nothing, so the image is allowed.
    if (!loss) return true;
    error(lossText(subject, *loss) + " " +
          formatText(LanguageTexts::builtinEnglish(), msg::kGiveLargerCapacity,
                     {kLargeCapacityOption}));
    exitCode = kExitRefused;
    return false;
}

// Unlike capacityAllows, this sets no exit code, so the caller chooses how a refused read ends.
bool readCapacityAllows(const RadioImage& image, const std::string& output, bool backedUp) {
    const auto loss = lossOnAdopting(image);
    if (!loss) return true;
    const LanguageTexts& english = LanguageTexts::builtinEnglish();
    const std::string subject(english.text(msg::kTheRadiosConfiguration));
    error(lossText(subject, *loss) + " " +
          (backedUp
               ? formatText(english, msg::kReadNeedsLargerCapacity, {kLargeCapacityOption, output})
               : formatText(english, msg::kGiveLargerCapacity, {kLargeCapacityOption})));
    return false;
}

}  // namespace zid::cli
