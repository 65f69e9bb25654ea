#pragma once
// --large-capacity: the larger channel capacity that zid takes as its start-up word "kwkw",
// declared once for every command that opens a data file or reads a radio.
#include <CLI/CLI.hpp>
#include <string>

#include "core/model/radio_image.h"

namespace zid::cli {

inline constexpr const char* kLargeCapacityOption = "--large-capacity";

// Adds --large-capacity to cmd; `large` is set when it is given.
void addCapacityOption(CLI::App* cmd, bool& large);

// The run's switches for the option's value.
StartupFlags capacityFlags(bool large);

// Whether the transfer copy of image (a file just loaded, a radio just read) may be taken in
// this run. Without the larger capacity a configuration made with it is refused: the
// message names `subject`, what the standard capacity would delete, and the option, and
// exitCode becomes kExitRefused.
bool capacityAllows(const RadioImage& image, const std::string& subject, int& exitCode);

// The same for a radio just read into output: the message says that output was not written
// and, when backedUp, that the backup of the read holds the radio's whole configuration.
bool readCapacityAllows(const RadioImage& image, const std::string& output, bool backedUp);

}  // namespace zid::cli
