#include <windows.h>

#include <atomic>
#include <csignal>

#include "core/link/stop_signals.h"

namespace zid {

namespace {

std::atomic<int> caughtSignal{0};
std::atomic<void (*)()> stopCallback{nullptr};
HANDLE objectEnded = nullptr;  // set when the object ends: a closing console may go on

void mark(int signal) {
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
    if (const auto callback = stopCallback.load()) callback();
}

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            mark(SIGINT);
            return TRUE;
        case CTRL_BREAK_EVENT:
            mark(SIGTERM);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // The process ends when this returns: first let the program leave the radio safe.
            mark(SIGTERM);
            ::WaitForSingleObject(objectEnded, 4500);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

StopSignals::StopSignals(void (*onStop)(), bool) {
    if (!objectEnded) objectEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::ResetEvent(objectEnded);
    caughtSignal = 0;
    stopCallback = onStop;
    ::SetConsoleCtrlHandler(onControl, TRUE);
}

StopSignals::~StopSignals() {
    ::SetConsoleCtrlHandler(onControl, FALSE);
    stopCallback = nullptr;
    ::SetEvent(objectEnded);
}

int StopSignals::caught() {
    return caughtSignal;
}

// A Windows console has no job control: nothing pauses the program.
bool StopSignals::isPause(int) {
    return false;
}

int StopSignals::readHandle() const {
    return -1;
}

void StopSignals::endAsSignalled() {
    const int signal = caughtSignal;
    if (signal == 0) return;
    ::SetConsoleCtrlHandler(onControl, FALSE);
    ::SetEvent(objectEnded);
    std::raise(signal);
}

}  // namespace zid
