#pragma once
// The ways a program is asked to end or to stop that can be caught. POSIX: every signal whose
// default action ends the program (Ctrl+C, SIGTERM, SIGHUP for a closed terminal, SIGQUIT,
// SIGPIPE for a reader of our output gone, SIGUSR1, SIGALRM, the real-time signals, ...; a
// fault such as SIGSEGV only when another process sends it) and, when asked, the job-control
// stops (Ctrl+Z or SIGTSTP, SIGTTIN, SIGTTOU), which would leave the radio keyed while the
// program sleeps.
// Windows: Ctrl+C, Ctrl+Break, and the console closed, the user logging off or the system
// shutting down (the process then waits, a few seconds at most, for this object to end).
// While a StopSignals object lives they only mark a request, so that the radio can be left
// safely first (transmitter off, End); the previous handling returns with the object. SIGKILL,
// SIGSTOP and a power loss cannot be caught: nothing can switch the transmitter off then.
// stop_signals_posix.cpp and stop_signals_win.cpp hold the two sides.
namespace zid {

class StopSignals {
  public:
    // onStop, when given, is called from the handler as well: it may only set lock-free flags.
    // The stops are caught only with `catchPauses`: where the radio may be keyed, not where a
    // paused program harms nothing.
    explicit StopSignals(void (*onStop)() = nullptr, bool catchPauses = false);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal caught first, 0 while none was.
    static int caught();
    // Whether a caught signal asks the program to stop for a while (job control) rather
    // than to end: endAsSignalled() then returns once the program is continued.
    static bool isPause(int signal);
    // A descriptor that becomes readable when one arrives, for an event loop to watch; -1
    // where the system has none (Windows: look at caught() instead).
    int readHandle() const;
    // Restores the previous handlers and sends the caught signal again, so the program ends
    // (or stops) as it would have without this object. Does nothing when none was caught.
    // After it, nothing more is caught.
    void endAsSignalled();
};

}  // namespace zid
