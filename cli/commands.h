/*
 * Declares the registration functions that main calls, in this order, one for each subcommand;
 * each takes the CLI11 application and the exit code that main returns once parsing has run the
 * chosen subcommand, which the test-mode one sets from its callback.
 */
#pragma once
// Each subcommand registers itself on the application and reports its exit code.
#include <CLI/CLI.hpp>

namespace zid::cli {

void addNewCommand(CLI::App& app, int& exitCode);
void addInfoCommand(CLI::App& app, int& exitCode);
void addLinkCommands(CLI::App& app, int& exitCode);
void addChannelCommands(CLI::App& app, int& exitCode);
void addSettingsCommands(CLI::App& app, int& exitCode);
void addModelCommand(CLI::App& app, int& exitCode);
void addTestModeCommand(CLI::App& app, int& exitCode);
void addMemoryCommand(CLI::App& app, int& exitCode);
void addBackupsCommand(CLI::App& app, int& exitCode);
void addDiffCommand(CLI::App& app, int& exitCode);
void addFleetCommand(CLI::App& app, int& exitCode);
void addPrintCommand(CLI::App& app, int& exitCode);

}  // namespace zid::cli
