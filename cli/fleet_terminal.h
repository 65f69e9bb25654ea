#pragma once
// A fleet run in the terminal: one progress line per port (redrawn in place on a
// terminal, every 16th unit and each change of phase on a pipe), and the report CSV
// rewritten after every radio so that a run cut short still says what was done.
#include <mutex>
#include <string>
#include <vector>

#include "core/fleet/fleet_run.h"

namespace zid::cli {

class FleetTerminal : public FleetObserver {
  public:
    FleetTerminal(const FleetRun& run, std::string reportPath);
    void phase(std::size_t port, PortPhase phase, std::optional<std::size_t> row) override;
    void progress(std::size_t port, std::string_view text, int total, int position) override;
    void finished(const RadioResult& result) override;
    // Writes the report (when one was asked for); empty, or why it cannot be written.
    std::string writeReport(const std::vector<RadioResult>& results);
    // Leaves the progress lines for what follows.
    void close();

  private:
    void show(std::size_t port, const std::string& line);
    const FleetRun& run_;
    std::string reportPath_;
    bool tty_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> rows_;  // the identity each port works on
    std::vector<int> lastPosition_;
    std::vector<RadioResult> results_;
    bool drawn_ = false;
};

}  // namespace zid::cli
