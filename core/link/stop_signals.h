#pragma once
// The ways a program is asked to end that can be caught. POSIX: Ctrl+C, SIGTERM, SIGHUP (a
// closed terminal, an ended session), SIGQUIT and SIGPIPE (a reader of our output gone).
// Windows: Ctrl+C, Ctrl+Break, and the console closed, the user logging off or the system
// shutting down (the process then waits, a few seconds at most, for this object to end).
// While a StopSignals object lives they only mark a request, so that the radio can be left
// safely first (transmitter off, End); the previous handling returns with the object. SIGKILL
// and a power loss cannot be caught: nothing can switch the transmitter off then.
// stop_signals_posix.cpp and stop_signals_win.cpp hold the two sides.
namespace zid {

class StopSignals {
  public:
    // onStop, when given, is called from the handler as well: it may only set lock-free flags.
    explicit StopSignals(void (*onStop)() = nullptr);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal caught first, 0 while none was.
    static int caught();
    // A descriptor that becomes readable when one arrives, for an event loop to watch; -1
    // where the system has none (Windows: look at caught() instead).
    int readHandle() const;
    // Restores the previous handlers and sends the caught signal again, so the program ends
    // as it would have without this object. Does nothing when none was caught.
    void endAsSignalled();
};

}  // namespace zid
