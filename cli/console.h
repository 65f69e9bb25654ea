#pragma once
// What differs between the terminals of the platforms: the arguments' encoding, whether
// stderr is a terminal, and the ways a user stops a running command (POSIX signals in
// console_posix.cpp, console control events in console_win.cpp).
#include <string>
#include <vector>

namespace zid::cli {

// The command line as UTF-8 (Windows passes main() the ANSI code page, which cannot hold
// every file name), and UTF-8 output on a Windows console.
std::vector<std::string> prepareConsole(int argc, char** argv);

bool stderrIsTerminal();

// While one lives, Ctrl+C (and, with `ending`, the other ways of ending the program:
// SIGTERM; Ctrl+Break and closing the console window) calls `onInterrupt` instead of
// ending the program; the previous handling returns with it. onInterrupt may only set
// lock-free flags. On Windows a closed console waits (up to a few seconds) for the guard
// to end, so the command can leave the radio in a safe state first.
class InterruptGuard {
  public:
    enum class Ending { No, Yes };
    InterruptGuard(void (*onInterrupt)(), Ending ending);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

}  // namespace zid::cli
