#include <unistd.h>

#include <atomic>
#include <csignal>

#include "console.h"

namespace zid::cli {

namespace {

std::atomic<void (*)()> gOnInterrupt{nullptr};
struct sigaction gOldInt {};
struct sigaction gOldTerm {};
bool gEnding = false;

extern "C" void onSignal(int) {
    if (const auto handler = gOnInterrupt.load()) handler();
}

}  // namespace

std::vector<std::string> prepareConsole(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

InterruptGuard::InterruptGuard(void (*onInterrupt)(), Ending ending) {
    gOnInterrupt = onInterrupt;
    gEnding = ending == Ending::Yes;
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gOldInt);
    if (gEnding) sigaction(SIGTERM, &action, &gOldTerm);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &gOldInt, nullptr);
    if (gEnding) sigaction(SIGTERM, &gOldTerm, nullptr);
    gOnInterrupt = nullptr;
}

}  // namespace zid::cli
