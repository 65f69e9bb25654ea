#pragma once
// One configuration written to many radios at once, one thread per port. Every radio goes
// through the single-radio write with its rules: the model comparison (a radio of another
// model is skipped, never written), Retry a given number of times, End on every stop. Each
// radio gets its own identity: a row of the identity file, and/or settings kept from the
// radio itself (read first and backed up). In continuous mode each port takes radio after
// radio until the rows run out or the run is stopped.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fleet/identity_rows.h"
#include "core/link/serial_device.h"
#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

struct FleetOptions {
    // Read each radio back after its write, and verify the reads of kept identities.
    bool verify = true;
    std::vector<std::string> keepIdentity;  // addresses taken from each radio before writing
    bool continuous = false;                // a port takes the next radio when one is done
    int retries = 3;                        // failures retried in one transfer before it stops
    bool yes = false;                       // OK to the notice before writing an older radio
    // Continuous: between looks for the next radio (and for the last one to leave).
    std::chrono::milliseconds pollInterval{1000};
    std::filesystem::path backupFolder;  // where the reads of kept identities are backed up
};

enum class RadioOutcome { Written, Skipped, Refused, Failed, Stopped, NoRow };
// "written", "skipped", "refused", "failed", "stopped", "no row".
const char* outcomeWord(RadioOutcome outcome);

// One radio's fate.
struct RadioResult {
    std::size_t port = 0;            // index into the run's ports
    std::optional<std::size_t> row;  // the identity row it was given
    std::string model;               // "LX-120" as the radio named itself; empty if it never did
    RadioOutcome outcome = RadioOutcome::Failed;
    std::string detail;  // why, in one line
    double seconds = 0;
    std::vector<std::string> notes;  // the read's backup, or why there is none
};

enum class PortPhase { Waiting, Reading, Writing, Verifying, Removing, Finished };

// What a run tells as it goes. Every call comes from a port's own thread, several at once.
class FleetObserver {
  public:
    virtual ~FleetObserver() = default;
    virtual void phase(std::size_t /*port*/, PortPhase, std::optional<std::size_t> /*row*/) {}
    virtual void progress(std::size_t /*port*/, std::string_view /*text*/, int /*total*/,
                          int /*position*/) {}
    virtual void finished(const RadioResult&) {}
};

// Nothing, or why the run may not start: the template's pre-write check, a port given
// twice, a kept address that is no setting or is also an identity column.
std::optional<std::string> checkFleet(const RadioImage& templ, const LanguageTexts& texts,
                                      const std::vector<std::string>& ports,
                                      const IdentityTable& identities, const FleetOptions& options);

class FleetRun {
  public:
    FleetRun(const RadioImage& templ, const LanguageTexts& texts, SerialDeviceProvider& provider,
             std::vector<std::string> ports, IdentityTable identities, FleetOptions options);
    ~FleetRun();
    FleetRun(const FleetRun&) = delete;
    FleetRun& operator=(const FleetRun&) = delete;

    // Runs every port to its end; the results by port, each port's in order.
    std::vector<RadioResult> run(FleetObserver& observer);
    // Stops every port as Cancel does (End sent). Lock-free: a signal handler may set it.
    std::atomic<bool>& stopFlag();

    const std::vector<std::string>& ports() const;
    const IdentityTable& identities() const;

    struct Shared;

  private:
    std::unique_ptr<Shared> shared_;
};

}  // namespace zid
