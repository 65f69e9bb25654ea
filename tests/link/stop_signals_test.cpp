// The signals that would end or stop a program while the radio may be keyed: sent by another
// process they only mark a request; a fault of the program itself still ends it.
#include "core/link/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace zid {
namespace {

// Another process sends `signal` to this one, as kill(1) or a supervisor would.
void sendFromAnotherProcess(int signal) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::kill(parent, signal) == 0 ? 0 : 1);
    int status = 0;
    pid_t ended = -1;
    do ended = ::waitpid(child, &status, 0);  // the signal may cut the wait short
    while (ended < 0 && errno == EINTR);
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(StopSignals, SignalsThatWouldEndOrStopTheProgramOnlyMarkARequest) {
    for (int signal :
         {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGUSR1,  SIGUSR2,  SIGALRM, SIGVTALRM,
          SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGRTMIN, SIGRTMAX, SIGSEGV, SIGABRT,
          SIGBUS,  SIGILL,  SIGFPE,  SIGSYS,  SIGTRAP, SIGTSTP,  SIGTTIN,  SIGTTOU}) {
        SCOPED_TRACE(signal);
        StopSignals stops(nullptr, true);
        EXPECT_EQ(StopSignals::caught(), 0);
        sendFromAnotherProcess(signal);
        EXPECT_EQ(StopSignals::caught(), signal);
        EXPECT_EQ(StopSignals::isPause(signal),
                  signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU);
        char byte = 0;
        EXPECT_EQ(::read(stops.readHandle(), &byte, 1), 1);  // an event loop hears it
    }
}

// The program's own fault still ends it: killed by the signal, or (under the address
// sanitizer, whose handler comes first) ended with its report; never carrying on.
bool endedByFault(int status) {
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(StopSignals, AFaultOfTheProgramItselfStillEndsIt) {
    EXPECT_EXIT(
        {
            StopSignals stops;
            std::raise(SIGSEGV);
            std::_Exit(0);
        },
        endedByFault, "");
    EXPECT_EXIT(
        {
            StopSignals stops;
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(
        {
            StopSignals stops;
            volatile int* nowhere = nullptr;
            *nowhere = 1;
            std::_Exit(0);
        },
        endedByFault, "");
}

// Without a request to catch them, the stops keep their own handling (fleet runs, for one).
TEST(StopSignals, StopsAreCaughtOnlyWhenAsked) {
    struct sigaction previous {};
    {
        StopSignals stops;
        sigaction(SIGTSTP, nullptr, &previous);
        EXPECT_EQ(previous.sa_handler, SIG_DFL);
    }
    {
        StopSignals stops(nullptr, true);
        sigaction(SIGTSTP, nullptr, &previous);
        EXPECT_NE(previous.sa_handler, SIG_DFL);
    }
    sigaction(SIGTSTP, nullptr, &previous);
    EXPECT_EQ(previous.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace zid
