#include "core/link/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>

namespace zid {

namespace {

constexpr std::array<int, 5> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
std::array<struct sigaction, kSignals.size()> previous{};
std::atomic<int> caughtSignal{0};
std::atomic<void (*)()> stopCallback{nullptr};
int pipeEnds[2] = {-1, -1};

extern "C" void onStopSignal(int signal) {
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
    if (const auto callback = stopCallback.load()) callback();
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    }
}

}  // namespace

StopSignals::StopSignals(void (*onStop)()) {
    caughtSignal = 0;
    stopCallback = onStop;
    if (::pipe(pipeEnds) == 0) {
        for (int end : pipeEnds) {
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    } else {
        pipeEnds[0] = pipeEnds[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
    stopCallback = nullptr;
    for (int& end : pipeEnds) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

int StopSignals::caught() {
    return caughtSignal;
}

int StopSignals::readHandle() const {
    return pipeEnds[0];
}

void StopSignals::endAsSignalled() {
    const int signal = caughtSignal;
    if (signal == 0) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
    std::raise(signal);
}

}  // namespace zid
