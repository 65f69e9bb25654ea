#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <vector>

#include "core/link/stop_signals.h"

namespace zid {

namespace {

// Every signal whose default action ends the program, and those that stop it when asked.
// The faults among them are taken only when another process sends them: a real fault must
// still end the program.
std::vector<int> handledSignals(bool pauses) {
    std::vector<int> list{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGUSR1,   SIGUSR2,
                          SIGALRM, SIGXCPU, SIGXFSZ, SIGPROF, SIGABRT, SIGVTALRM, SIGBUS,
                          SIGFPE,  SIGILL,  SIGSEGV, SIGSYS,  SIGTRAP};
#ifdef SIGPOLL
    list.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
    list.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    list.push_back(SIGSTKFLT);
#endif
#ifdef SIGEMT
    list.push_back(SIGEMT);
#endif
#ifdef SIGLOST
    list.push_back(SIGLOST);
#endif
    if (pauses) list.insert(list.end(), {SIGTSTP, SIGTTIN, SIGTTOU});
#ifdef SIGRTMIN
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) list.push_back(s);
#endif
    return list;
}

bool isFault(int signal) {
    return signal == SIGABRT || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
           signal == SIGSEGV || signal == SIGSYS || signal == SIGTRAP;
}

constexpr int kMaxSignal = 128;
std::array<struct sigaction, kMaxSignal> previous{};
std::array<bool, kMaxSignal> installed{};
std::atomic<int> caughtSignal{0};
std::atomic<void (*)()> stopCallback{nullptr};
int pipeEnds[2] = {-1, -1};

void restorePrevious() {
    for (int s = 0; s < kMaxSignal; ++s)
        if (installed[static_cast<std::size_t>(s)]) {
            sigaction(s, &previous[static_cast<std::size_t>(s)], nullptr);
            installed[static_cast<std::size_t>(s)] = false;
        }
}

extern "C" void onStopSignal(int signal, siginfo_t* info, void*) {
    // A fault of this program (or its own abort() or raise()): hand it back, so it ends as
    // it would have; the signal stays blocked until this returns, then takes the old way.
    const bool sentByOther = info && info->si_code <= 0 && info->si_pid != ::getpid();
    if (isFault(signal) && !sentByOther) {
        sigaction(signal, &previous[static_cast<std::size_t>(signal)], nullptr);
        ::raise(signal);
        return;
    }
    int none = 0;
    caughtSignal.compare_exchange_strong(none, signal);
    if (const auto callback = stopCallback.load()) callback();
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    }
}

}  // namespace

StopSignals::StopSignals(void (*onStop)(), bool catchPauses) {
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
    action.sa_sigaction = onStopSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int s : handledSignals(catchPauses)) {
        if (s <= 0 || s >= kMaxSignal) continue;
        const auto i = static_cast<std::size_t>(s);
        installed[i] = sigaction(s, &action, &previous[i]) == 0;
    }
}

StopSignals::~StopSignals() {
    restorePrevious();
    stopCallback = nullptr;
    for (int& end : pipeEnds) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

int StopSignals::caught() {
    return caughtSignal;
}

bool StopSignals::isPause(int signal) {
    return signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU;
}

int StopSignals::readHandle() const {
    return pipeEnds[0];
}

void StopSignals::endAsSignalled() {
    const int signal = caughtSignal;
    if (signal == 0) return;
    restorePrevious();
    std::raise(signal);
}

}  // namespace zid
