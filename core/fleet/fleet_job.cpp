// One port of a fleet run: its own link, its own transfer UI, radio after radio.
#include <chrono>
#include <ctime>
#include <thread>

#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "core/files/file_system.h"
#include "core/fleet/fleet_shared.h"
#include "core/link/prewrite_check.h"
#include "core/link/transfer.h"
#include "core/link/verify.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

namespace {

using Clock = std::chrono::steady_clock;

// Returns the text up to its first line break; with none, find gives npos and substr keeps the
// whole text, so "Write older radio?\nIt may differ" becomes "Write older radio?".
std::string firstLine(std::string_view text) {
    const auto end = text.find('\n');
    return std::string(text.substr(0, end));
}

// A message box's text on one line: its line breaks become "; ".
std::string oneLine(std::string_view text) {
    // A break is added only when something is already written and the last character is not a
    // space, so leading breaks vanish and "A\n\nB" gives "A; B": the first break leaves out ending
    // in a space, which drops the second.
    std::string out;
    for (char c : text) {
        if (c != '\n')
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += "; ";
    }
    return out;
}

// Looks up the model from the first five bytes of the ten-byte id; empty when no model matches or
// the model has no name.
std::string radioModel(const std::uint8_t (&id)[10]) {
    const auto index = findModel(std::string_view(reinterpret_cast<const char*>(id), 5));
    return index ? modelName(*index).value_or("") : std::string();
}

class PortJob;

// Serves one transfer of a port: no one to ask, so failures are retried a given number of
// times and the older-radio notice is answered as the run was told.
class PortUi : public TransferUi {
  public:
    // Each transfer builds its own PortUi, so every read, write and verify starts with the full
    // retry budget from the options.
    PortUi(FleetRun::Shared& s, std::size_t port, std::string& model)
        : s_(s), port_(port), model_(model), retriesLeft_(s.options.retries) {}
    void progress(std::string_view text, int total, int position) override {
        s_.observer->progress(port_, text, total, position);
    }
    bool askRetry(std::string_view question, std::string_view) override {
        // The question is kept even when a retry is granted, so once the budget is spent problem
        // holds the text of the last failure.
        problem = oneLine(question);
        // Stop is checked before the budget, so a stopped run never retries and spends nothing;
        // with retries 3 the first three failures return true, the fourth false.
        if (s_.stop || retriesLeft_ <= 0) return false;
        --retriesLeft_;
        return true;
    }
    bool askOkCancel(std::string_view question, std::string_view, DefaultAnswer) override {
        // Without yes the notice is answered no, and the first line of its question becomes the
        // problem that notDone reports.
        if (!s_.options.yes)
            problem = formatText(s_.texts, msg::kNotConfirmed, {firstLine(question)});
        return s_.options.yes;
    }
    // A message after a failure says what it left behind: both are kept.
    void message(std::string_view text, std::string_view, MessageIcon) override {
        problem = problem.empty() ? oneLine(text) : problem + "; " + oneLine(text);
    }
    void wait(int ms) override {
        // Polls the stop flag every 10 ms, so a stop cuts the wait short; a zero or negative ms
        // returns at once.
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until && !s_.stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bool stopRequested() override { return s_.stop; }
    bool acceptRadio(const std::uint8_t (&id)[10]) override {
        // model_ refers to the result's model, so the result names the radio even when the
        // transfer ends later.
        model_ = radioModel(id);
        // Returning false refuses the radio; notDone reads this flag to report the radio as
        // Skipped rather than Failed.
        otherModel = !sameModelRecord(id, currentModelRecord(s_.templ));
        return !otherModel;
    }

    bool otherModel = false;
    std::string problem;

  private:
    FleetRun::Shared& s_;
    std::size_t port_;
    std::string& model_;
    int retriesLeft_;
};

class PortJob {
  public:
    // The link is built on the run's shared provider but bound to this port's own device path.
    PortJob(FleetRun::Shared& s, std::size_t port) : s_(s), port_(port), link_(&s.provider) {
        link_.setDevicePath(s.ports[port]);
    }

    // Without continuous mode the port handles one radio with the row FleetRun::run handed it;
    // when rows are in use but none was left, a NoRow result is recorded without opening the link.
    // Finished is reported in every case.
    void run(std::optional<std::size_t> firstRow) {
        if (!s_.options.continuous) {
            if (s_.usesRows() && !firstRow) {
                RadioResult r = start(std::nullopt);
                r.outcome = RadioOutcome::NoRow;
                r.detail = formatText(s_.texts, msg::kNoRowLeft);
                finish(r, Clock::now());
            } else {
                programOne(firstRow, Clock::now());
            }
        } else {
            runContinuous();
        }
        s_.observer->phase(port_, PortPhase::Finished, std::nullopt);
    }

  private:
    enum class Probe { Found, None, CannotOpen };

    // A blank result for this port; its outcome stays Failed unless a caller sets another.
    RadioResult start(std::optional<std::size_t> row) const {
        RadioResult r;
        r.port = port_;
        r.row = row;
        return r;
    }

    // Seconds run from began; the result is stored under the shared mutex before the observer
    // hears of it.
    void finish(RadioResult& r, Clock::time_point began) {
        r.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        s_.record(r);
        s_.observer->finished(r);
    }

    // The outcome of a transfer that did not complete.
    void notDone(RadioResult& r, const PortUi& ui, int what) {
        // The step's text, such as that of reading or writing, names where the transfer ended.
        const std::string step(s_.texts.text(what));
        // Another model comes first because refusing the radio also ends the transfer; then a
        // stop; anything else is a failure with the last problem, or the generic text when none
        // was given.
        if (ui.otherModel) {
            r.outcome = RadioOutcome::Skipped;
            r.detail = formatText(s_.texts, msg::kOtherModel, {r.model});
        } else if (s_.stop) {
            r.outcome = RadioOutcome::Stopped;
            r.detail = formatText(s_.texts, msg::kStoppedWhile, {step});
        } else {
            r.outcome = RadioOutcome::Failed;
            r.detail = formatText(
                s_.texts, msg::kNamedProblem,
                {step, ui.problem.empty() ? formatText(s_.texts, msg::kFailed) : ui.problem});
        }
    }

    // Returns whether the radio was reached (false: refused before anything was sent).
    bool programOne(std::optional<std::size_t> row, Clock::time_point began) {
        // Each radio works on its own copy of the template, so identity edits never reach the
        // shared template or another port.
        RadioResult r = start(row);
        RadioImage image = s_.templ;
        FeatureContext context{image, s_.texts};
        if (row) {
            // A refused row ends before any link traffic; returning false lets continuous mode
            // give the same radio its next row.
            if (auto refusal = applyIdentityRow(context, s_.identities, *row, s_.options.yes)) {
                r.outcome = RadioOutcome::Refused;
                r.detail = *refusal;
                finish(r, began);
                return false;
            }
        }
        r.outcome = write(r, image, context);
        finish(r, began);
        return true;
    }

    // With kept settings, the radio is read first, backed up, and its values copied into the
    // image; then come the pre-write check, the write, and the read-back when verify is on. Each
    // step has its own PortUi and so its own retries.
    RadioOutcome write(RadioResult& r, RadioImage& image, FeatureContext& context) {
        const std::optional<std::size_t> row = r.row;
        if (!s_.options.keepIdentity.empty()) {
            s_.observer->phase(port_, PortPhase::Reading, row);
            RadioImage read(s_.templ.flags());
            PortUi ui(s_, port_, r.model);
            if (readRadio(link_, read, s_.texts, ui, ReadOptions{.verify = s_.options.verify}) !=
                TransferResult::Done) {
                notDone(r, ui, msg::kReading);
                return r.outcome;
            }
            // The backup is made before the kept settings are applied, so a read is saved even
            // when its identity is then refused.
            backUp(r, read);
            adoptTransferCopy(read, ImageSource::Radio);
            const FeatureContext radio{read, s_.texts};
            if (auto refusal = applyKeptIdentity(context, radio, s_.options.keepIdentity)) {
                r.detail = *refusal;
                return RadioOutcome::Refused;
            }
        }
        // The template passed; its identity may not have.
        if (const auto refusal = preWriteCheck(image, s_.texts)) {
            r.detail = oneLine(refusal->text);
            return RadioOutcome::Refused;
        }
        s_.observer->phase(port_, PortPhase::Writing, row);
        PortUi ui(s_, port_, r.model);
        if (writeRadio(link_, image, s_.texts, ui) != TransferResult::Done) {
            notDone(r, ui, msg::kWriting);
            return r.outcome;
        }
        if (s_.options.verify) {
            s_.observer->phase(port_, PortPhase::Verifying, row);
            PortUi check(s_, port_, r.model);
            const VerifyReport report = verifyWrite(link_, image, s_.texts, check);
            if (report.result != TransferResult::Done) {
                notDone(r, check, msg::kVerifying);
                return r.outcome;
            }
            if (!report.passed()) {
                r.detail = oneLine(verifyFailureText(s_.texts, report, 3));
                return RadioOutcome::Failed;
            }
            // Detail is set only when verified; without verify a written radio has an empty
            // detail.
            r.detail = formatText(s_.texts, msg::kVerified);
        }
        return RadioOutcome::Written;
    }

    void backUp(RadioResult& r, const RadioImage& read) {
        // Saves are serialized because two reads within one second could otherwise take the same
        // backup name from std::time.
        std::lock_guard<std::mutex> guard(s_.backupMutex);
        const BackupOutcome backup =
            saveBackup(read.transfer(), s_.options.backupFolder, std::time(nullptr));
        if (backup.saved)
            r.notes.push_back(formatText(s_.texts, msg::kBackupMade, {pathToUtf8(backup.path)}));
        // The backup notes are added whether or not the save succeeded.
        for (const std::string& note : backupNotes(s_.texts, backup)) r.notes.push_back(note);
    }

    // Sleeps, unless the run is stopped first; false when it is.
    bool pause() {
        // Polls every 10 ms; a stop that arrives as the interval ends still returns false, so the
        // caller leaves.
        const auto until = Clock::now() + s_.options.pollInterval;
        while (Clock::now() < until) {
            if (s_.stop) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !s_.stop;
    }

    // Whether a radio answers on the port, and who it is; End when it entered programming.
    Probe probe(std::uint8_t (&id)[10]) {
        // Each probe reopens the link. End is sent only after programming mode was entered, and
        // the link is closed whatever was found, leaving it free for the next transfer.
        link_.close();
        if (!link_.open()) {
            problem_ = formatText(s_.texts, link_.lastOpenError());
            return Probe::CannotOpen;
        }
        bool found = false;
        // A zero return counts as success for both calls; a radio that enters programming mode but
        // fails identify counts as None.
        if (link_.enterProgrammingMode() == 0) {
            found = link_.identify(unitSelector(0), id) == 0;
            link_.end();
        }
        link_.close();
        return found ? Probe::Found : Probe::None;
    }

    // Per radio: check that rows remain, wait for a radio, check its model, program it, then wait
    // until it is taken away. Ends on stop, when the rows run out, or when the port cannot be
    // opened.
    void runContinuous() {
        while (!s_.stop) {
            if (s_.usesRows() && !s_.rowsLeft(s_.ports[port_])) return;
            s_.observer->phase(port_, PortPhase::Waiting, std::nullopt);
            std::uint8_t id[10];
            Probe found = Probe::None;
            // Keeps probing until a radio answers or the port fails to open; a stop or the last
            // row going to other ports ends the port.
            while ((found = probe(id)) == Probe::None)
                if (!pause() || (s_.usesRows() && !s_.rowsLeft(s_.ports[port_]))) return;
            // Timing starts once a radio is found, so the wait for it is not counted.
            const auto began = Clock::now();
            // A port that cannot be opened ends for good with one Failed result rather than
            // retrying.
            if (found == Probe::CannotOpen) {
                RadioResult r = start(std::nullopt);
                r.detail = problem_.empty()
                               ? formatText(s_.texts, msg::kPortNotOpened)
                               : formatText(s_.texts, msg::kPortNotOpenedBecause, {problem_});
                finish(r, began);
                return;
            }
            // The model is checked from the probe's id before any row is taken, so a skipped radio
            // uses up no row.
            if (!sameModelRecord(id, currentModelRecord(s_.templ))) {
                RadioResult r = start(std::nullopt);
                r.model = radioModel(id);
                r.outcome = RadioOutcome::Skipped;
                r.detail = formatText(s_.texts, msg::kOtherModel, {r.model});
                finish(r, began);
            } else {
                // A refused row leaves the radio untouched: it takes the next row.
                bool reached = false;
                while (!reached && !s_.stop) {
                    std::optional<std::size_t> row;
                    // With rows in use and none left, the port ends even though a radio is on the
                    // line; without rows, row stays empty and the template is written unchanged.
                    if (s_.usesRows() && !(row = s_.takeRow(s_.ports[port_]))) return;
                    // A refused row stays taken; later rows share the same began, so their seconds
                    // include the refusals before them.
                    reached = programOne(row, began);
                }
            }
            // Also runs after a skip, so a radio of another model is not reported again on every
            // probe.
            waitForRemoval();
        }
    }

    // The radio just done stays on the line until it is taken away; it must not be
    // programmed again as the next one.
    void waitForRemoval() {
        s_.observer->phase(port_, PortPhase::Removing, std::nullopt);
        std::uint8_t id[10];
        // Ends as soon as the probe finds no radio or cannot open the port.
        while (!s_.stop && probe(id) == Probe::Found)
            if (!pause()) return;
    }

    FleetRun::Shared& s_;
    std::size_t port_;
    CRadioLink link_;
    std::string problem_;
};

}  // namespace

// The job, and with it the port's link, lives only for this call on the port's thread.
void runPort(FleetRun::Shared& shared, std::size_t port, std::optional<std::size_t> firstRow) {
    PortJob(shared, port).run(firstRow);
}

}  // namespace zid
