#pragma once
// The signals that ask a program to end and can be caught: Ctrl+C, SIGTERM, SIGHUP (a closed
// terminal, an ended session), SIGQUIT and SIGPIPE (a reader of our output gone). While a
// StopSignals object lives they only mark a request, so that the radio can be left safely
// first (transmitter off, End); the previous handlers return with the object. SIGKILL and a
// power loss cannot be caught: nothing can switch the transmitter off then.
namespace zid {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal caught first, 0 while none was.
    static int caught();
    // A descriptor that becomes readable when one arrives, for an event loop to watch.
    int readHandle() const;
    // Restores the previous handlers and sends the caught signal again, so the program ends
    // as it would have without this object. Does nothing when none was caught.
    void endAsSignalled();
};

}  // namespace zid
