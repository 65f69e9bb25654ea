/*
 * Shows a fleet run on stderr as the observer of its ports: each phase, progress and finished call
 * takes one mutex, updates that port's line and passes it to show, which rewrites every port's
 * line in place on a terminal or prints just the one line on a pipe. The identity a port works on
 * is kept per port and added to each of its lines until its next phase. After each finished radio,
 * all results so far are written as CSV to the report path, when one was given.
 */
#include "cli/fleet_terminal.h"

#include <iostream>

#include "cli/cli_support.h"
#include "cli/console.h"
#include "core/fleet/fleet_report.h"

namespace zid::cli {

namespace {

// The empty text is reached only for a value outside the enum.
const char* phaseText(PortPhase phase) {
    switch (phase) {
        case PortPhase::Waiting:
            return "waiting for a radio";
        case PortPhase::Reading:
            return "reading the radio's identity";
        case PortPhase::Writing:
            return "writing";
        case PortPhase::Verifying:
            return "verifying";
        case PortPhase::Removing:
            return "done: take the radio away";
        case PortPhase::Finished:
            return "finished";
    }
    return "";
}

// The fill is rounded down: total 200, position 50 gives 50 * 30 / 200 = 7 '#' and 23 '.'; a total
// of 0 gives an empty bar.
std::string bar(int total, int position) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? position * kWidth / total : 0;
    return '[' + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] ";
}

}  // namespace

FleetTerminal::FleetTerminal(const FleetRun& run, std::string reportPath)
    : run_(run),
      reportPath_(std::move(reportPath)),
      tty_(stderrIsTerminal()),
      lines_(run.ports().size()),
      rows_(run.ports().size()),
      lastPosition_(run.ports().size(), -1) {}

// Callers hold mutex_. On a terminal, after the first draw the cursor goes up lines_.size() lines
// and each line is cleared and rewritten, so the block stays in place; a port with no text yet
// shows as an empty line.
void FleetTerminal::show(std::size_t port, const std::string& line) {
    const std::string text = run_.ports()[port] + ": " + line;
    if (!tty_) {
        std::cerr << text << '\n';
        return;
    }
    lines_[port] = text;
    if (drawn_) std::cerr << "\x1b[" << lines_.size() << 'F';
    for (const std::string& l : lines_) std::cerr << "\x1b[2K" << l << '\n';
    std::cerr << std::flush;
    drawn_ = true;
}

void FleetTerminal::phase(std::size_t port, PortPhase phase, std::optional<std::size_t> row) {
    std::lock_guard<std::mutex> guard(mutex_);
    rows_[port] = row ? " (" + rowName(run_.identities(), *row) + ")" : std::string();
    // Forgetting the last position lets the new phase's first progress show even at a position
    // equal to the old one.
    lastPosition_[port] = -1;
    show(port, phaseText(phase) + rows_[port]);
}

void FleetTerminal::progress(std::size_t port, std::string_view text, int total, int position) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (position == lastPosition_[port]) return;
    lastPosition_[port] = position;
    // On a pipe only every 16th unit and the last are printed: with total 100, positions 16, 32,
    // 48, 64, 80, 96 and 100.
    if (!tty_ && position != total && position % 16 != 0) return;
    show(port, bar(total, position) + std::string(text) + rows_[port]);
}

void FleetTerminal::finished(const RadioResult& result) {
    std::lock_guard<std::mutex> guard(mutex_);
    results_.push_back(result);
    std::string line = outcomeWord(result.outcome);
    if (!result.detail.empty()) line += ": " + result.detail;
    show(result.port, line + rows_[result.port]);
    if (!reportPath_.empty())
        writeTextFile(reportPath_, fleetReportCsv(run_.identities(), run_.ports(), results_));
}

std::string FleetTerminal::writeReport(const std::vector<RadioResult>& results) {
    std::lock_guard<std::mutex> guard(mutex_);
    // An empty answer also stands for no report asked for.
    if (reportPath_.empty()) return {};
    return writeTextFile(reportPath_, fleetReportCsv(run_.identities(), run_.ports(), results));
}

void FleetTerminal::close() {
    std::lock_guard<std::mutex> guard(mutex_);
    // With drawn_ false the next show prints a new block below the old one instead of drawing over
    // it.
    drawn_ = false;
}

}  // namespace zid::cli
