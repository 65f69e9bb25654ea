#pragma once
// What differs between the terminals of the platforms: the arguments' encoding and whether
// stderr is a terminal (console_posix.cpp, console_win.cpp). The ways a user stops a running
// command are the core's StopSignals.
#include <string>
#include <vector>

namespace zid::cli {

// The command line as UTF-8 (Windows passes main() the ANSI code page, which cannot hold
// every file name), and UTF-8 output on a Windows console.
std::vector<std::string> prepareConsole(int argc, char** argv);

bool stderrIsTerminal();

}  // namespace zid::cli
