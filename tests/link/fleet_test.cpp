// Writing one configuration to many simulated radios at once, each on its own
// pseudo-terminal, each radio with its own identity.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/channels/channel_cells.h"
#include "core/channels/channel_csv.h"
#include "core/features/configuration.h"
#include "core/features/settings_text.h"
#include "core/fleet/fleet_report.h"
#include "core/fleet/fleet_run.h"
#include "core/link/serial_system.h"
#include "core/link/transfer.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

// The built-in English texts, used throughout this file except where a test checks message numbers
// with marker texts.
const LanguageTexts& words() {
    return LanguageTexts::builtinEnglish();
}

// Setting addresses as applySetting and listSettings name them; the tests also use them as column
// headers in identity files.
const std::string kText = "Optional Features: Power On Text";
const std::string kSquelch = "Optional Features: Squelch Level";
const std::string kGroup = "Group 1: Group Name";

// The template: a new VHF configuration with one channel, so that group 1 is in use.
void makeTemplate(RadioImage& image, const ModelRecordBytes& r = defaultModelRecord()) {
    // The group text size of 6 gives group names six characters, as the cell test further down
    // reads back from the name record.
    test::makeNew(image, r);
    ChannelCells(image, words()).setCellText("150.0", 0, 0, ChannelColumn::Receive, false);
    FeatureContext context{image, words()};
    EXPECT_EQ(applySetting(context, "Optional Features: Group Text Size", "6").status,
              SetStatus::Applied);
    // The snapshot is taken last, after both edits.
    image.takeSnapshot();
}

// Simulated radios on lines of this system (pseudo-terminals, or lines in memory where the
// system has none), unpaced; also the provider that opens their ports.
struct Radios : SerialDeviceProvider {
    // Each model record gets its own SimServer and radio. A server without a path gets the name
    // "line1", "line2" and so on, counted from 1, so ports[i] always names servers[i].
    explicit Radios(const std::vector<ModelRecordBytes>& ids) {
        for (const auto& id : ids) {
            servers.push_back(std::make_unique<sim::SimServer>(sim::radioFromRecord(id, {})));
            std::string error;
            EXPECT_TRUE(servers.back()->start(&error)) << error;
            const std::string& path = servers.back()->path();
            ports.push_back(path.empty() ? "line" + std::to_string(ports.size() + 1) : path);
        }
    }
    // A path matching a simulated port opens that server's line, with code 0 and no error. Any
    // other path, or a server that gives no line, goes to the system provider, which is how
    // "/nonexistent/ttyZ" gets a real open error.
    DeviceOpenResult open(const std::string& path) override {
        for (std::size_t i = 0; i < ports.size(); ++i)
            if (ports[i] == path)
                if (auto line = servers[i]->openLine()) return {std::move(line), 0, {}};
        return systemSerialProvider().open(path);
    }
    sim::SimRadio& radio(std::size_t i) { return servers[i]->radio(); }
    // The tests stop the servers once a run has returned, before they inspect the radios.
    void stop() {
        for (auto& s : servers) s->stop();
    }
    std::vector<std::unique_ptr<sim::SimServer>> servers;
    std::vector<std::string> ports;
};

// Parses against a copy of the template, so the template itself is left as it was; an empty string
// from parseIdentities means the file was accepted.
IdentityTable identities(const RadioImage& templ, const std::string& csv) {
    RadioImage copy = templ;
    const FeatureContext context{copy, words()};
    IdentityTable table;
    EXPECT_EQ(parseIdentities(csv, context, table), "");
    return table;
}

// What a radio holds after a write of the template with one row: worked out without the link.
ImageCopy expectedImage(const RadioImage& templ, const IdentityTable& table, std::size_t row) {
    RadioImage image = templ;
    FeatureContext context{image, words()};
    EXPECT_FALSE(applyIdentityRow(context, table, row));
    image.stampVersion();
    // A write keeps only the low half of the two option bytes of the model record.
    image.mainByte(0x3EE6) &= 0x0F;
    image.mainByte(0x3EE9) &= 0x0F;
    return image.working();
}

// Looks for the text as a run of bytes anywhere in main memory, with no terminator, so "TRUCK01"
// would also be found inside "TRUCK010".
bool holds(const std::array<std::uint8_t, layout::kMainSize>& memory, const std::string& text) {
    return std::search(memory.begin(), memory.end(), text.begin(), text.end()) != memory.end();
}

// Records what the ports said, with the time of every progress step.
class Watcher : public FleetObserver {
  public:
    // Ports report from their own threads, so every record is made under the mutex. Each progress
    // step keeps its time, which the tests use to show that ports overlapped.
    void progress(std::size_t port, std::string_view, int, int position) override {
        std::lock_guard<std::mutex> guard(mutex);
        steps[port].push_back({std::chrono::steady_clock::now(), position});
    }
    void phase(std::size_t port, PortPhase phase, std::optional<std::size_t>) override {
        std::lock_guard<std::mutex> guard(mutex);
        phases[port].push_back(phase);
    }
    std::mutex mutex;
    std::map<std::size_t, std::vector<std::pair<std::chrono::steady_clock::time_point, int>>> steps;
    std::map<std::size_t, std::vector<PortPhase>> phases;
};

// Asserts that checkFleet finds nothing to refuse before the run is built; the table and options
// are then moved into the run.
std::vector<RadioResult> runFleet(const RadioImage& templ, Radios& radios, IdentityTable table,
                                  FleetOptions options, FleetObserver& observer) {
    EXPECT_FALSE(checkFleet(templ, words(), radios.ports, table, options));
    FleetRun run(templ, words(), radios, radios.ports, std::move(table), std::move(options));
    return run.run(observer);
}

// Two writes run at once on two threads, each with its own link, port and UI, through one
// provider. Each UI ends at position 192, so neither transfer's progress reached the other's UI.
TEST(Fleet, TwoTransfersAtOnceEachWithItsOwnUi) {
    RadioImage a, b;
    makeTemplate(a);
    makeTemplate(b);
    FeatureContext second{b, words()};
    ASSERT_EQ(applySetting(second, kText, "SECOND").status, SetStatus::Applied);
    Radios radios({defaultModelRecord(), defaultModelRecord()});
    CRadioLink linkA(&radios), linkB(&radios);
    linkA.setDevicePath(radios.ports[0]);
    linkB.setDevicePath(radios.ports[1]);
    test::RecordingUi uiA, uiB;
    TransferResult ra{}, rb{};
    std::thread ta([&] { ra = writeRadio(linkA, a, test::texts(), uiA); });
    std::thread tb([&] { rb = writeRadio(linkB, b, test::texts(), uiB); });
    ta.join();
    tb.join();
    radios.stop();
    EXPECT_EQ(ra, TransferResult::Done);
    EXPECT_EQ(rb, TransferResult::Done);
    // Radio 0 is compared on its main deck only; radio 1 is also compared on its head names.
    EXPECT_EQ(radios.radio(0).deckMain(0), a.working().main);
    EXPECT_EQ(radios.radio(1).deckMain(0), b.working().main);
    EXPECT_EQ(radios.radio(1).headNames(0), b.working().names);
    EXPECT_EQ(uiA.positions.back(), 192);
    EXPECT_EQ(uiB.positions.back(), 192);
}

TEST(Fleet, EveryRadioHoldsTheTemplateAndItsOwnRow) {
    RadioImage templ;
    makeTemplate(templ);
    // Runs with 2 and then 4 radios, one row each. Row i holds TRUCK0(i+1), squelch i+3 and
    // FLEET(i+1); for i = 0 that is "TRUCK01,3,FLEET1".
    for (std::size_t n : {2u, 4u}) {
        std::string csv = kText + "," + kSquelch + "," + kGroup + "\n";
        for (std::size_t i = 0; i < n; ++i)
            csv += "TRUCK0" + std::to_string(i + 1) + "," + std::to_string(i + 3) + ",FLEET" +
                   std::to_string(i + 1) + "\n";
        IdentityTable table = identities(templ, csv);
        Radios radios(std::vector<ModelRecordBytes>(n, defaultModelRecord()));
        Watcher watcher;
        const auto results = runFleet(templ, radios, table, {}, watcher);
        radios.stop();
        ASSERT_EQ(results.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(results[i].port, i);
            EXPECT_EQ(results[i].outcome, RadioOutcome::Written) << results[i].detail;
            EXPECT_EQ(results[i].row, i);
            EXPECT_EQ(results[i].model, "LX-120");
            const ImageCopy expected = expectedImage(templ, table, i);
            EXPECT_EQ(radios.radio(i).deckMain(0), expected.main);
            // Record memory is compared only over the first kRecordMemoryTransferred bytes.
            EXPECT_TRUE(std::equal(expected.records.begin(),
                                   expected.records.begin() + layout::kRecordMemoryTransferred,
                                   radios.radio(i).deckRecords(0).begin()));
            EXPECT_EQ(radios.radio(i).headNames(0), expected.names);
            // Its own row and no other's.
            const std::string own = "TRUCK0" + std::to_string(i + 1);
            EXPECT_TRUE(holds(radios.radio(i).deckMain(0), own));
            // Radio 0 must not hold TRUCK02; every other radio must not hold TRUCK01.
            EXPECT_FALSE(holds(radios.radio(i).deckMain(0), i ? "TRUCK01" : "TRUCK02"));
            EXPECT_EQ(radios.radio(i).counters().ends, 2);  // the write, then its read-back
            EXPECT_EQ(results[i].detail, formatText(words(), msg::kVerified));
        }
        // The ports ran side by side: each started before the other finished.
        const auto& first = watcher.steps[0];
        const auto& second = watcher.steps[1];
        EXPECT_LT(first.front().first, second.back().first);
        EXPECT_LT(second.front().first, first.back().first);
    }
}

TEST(Fleet, AnotherModelIsSkippedAndARefusedRowStopsOnlyItsRadio) {
    RadioImage templ;
    makeTemplate(templ);
    // Row 2 (line 3) holds a squelch level the window refuses.
    IdentityTable table =
        identities(templ, kText + "," + kSquelch + "\nCAR1,4\nCAR2,150\nCAR3,5\nCAR4,6\nCAR5,7\n");
    // Ports take rows in order, including the skipped port: CAR1 goes to port 0, CAR2 (refused) to
    // port 1, CAR3 to port 2 with its other model, CAR4 to port 3, and CAR5 is left over.
    Radios radios({defaultModelRecord(), defaultModelRecord(), test::record("Q0130", 8),
                   defaultModelRecord()});
    Watcher watcher;
    const auto results = runFleet(templ, radios, table, {}, watcher);
    radios.stop();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].outcome, RadioOutcome::Written);
    EXPECT_EQ(results[1].outcome, RadioOutcome::Refused);
    EXPECT_NE(results[1].detail.find("line 3, column \"" + kSquelch + "\""), std::string::npos)
        << results[1].detail;
    // The row was refused before the link sent anything to this radio.
    EXPECT_EQ(radios.radio(1).counters().bytesReceived, 0);  // nothing was sent
    EXPECT_EQ(results[2].outcome, RadioOutcome::Skipped);
    EXPECT_EQ(results[2].model, "LX-130");
    // The other model gets no block writes, only the one end command.
    EXPECT_EQ(radios.radio(2).counters().blockWrites, 0);
    EXPECT_EQ(radios.radio(2).counters().ends, 1);
    EXPECT_EQ(results[3].outcome, RadioOutcome::Written);
    EXPECT_TRUE(holds(radios.radio(3).deckMain(0), "CAR4"));

    // The report: every row's fate, and a row no port took is not done.
    const std::string report = fleetReportCsv(table, radios.ports, results);
    std::vector<CsvRecord> lines;
    std::string problem;
    ASSERT_TRUE(parseCsv(LanguageTexts::builtinEnglish(), report, lines, problem, 100)) << problem;
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].fields, (std::vector<std::string>{kText, kSquelch, "sent to", "result",
                                                         "detail", "radio model", "seconds"}));
    const std::vector<std::pair<std::string, std::string>> fates = {{radios.ports[0], "written"},
                                                                    {radios.ports[1], "refused"},
                                                                    {radios.ports[2], "skipped"},
                                                                    {radios.ports[3], "written"},
                                                                    {"", "not done"}};
    for (std::size_t i = 0; i < fates.size(); ++i) {
        EXPECT_EQ(lines[i + 1].fields[0], "CAR" + std::to_string(i + 1));
        EXPECT_EQ(lines[i + 1].fields[2], fates[i].first) << i;
        EXPECT_EQ(lines[i + 1].fields[3], fates[i].second) << i;
    }

    // The report resumes the run: the written rows are done, the others go out again.
    RadioImage copy = templ;
    IdentityTable again;
    // Reading the report back keeps only the two setting columns as settings, and marks rows whose
    // result was "written" as done.
    ASSERT_EQ(parseIdentities(report, FeatureContext{copy, words()}, again), "");
    ASSERT_EQ(again.rows.size(), 5u);
    EXPECT_EQ(again.settings, (std::vector<std::string>{kText, kSquelch}));
    const bool done[] = {true, false, false, true, false};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(again.rows[i].done, done[i]) << i;
    Radios next({defaultModelRecord()});
    // With one radio and one port, the resumed run takes the first row not done, CAR2, which is
    // refused again.
    const auto resumed = runFleet(templ, next, again, {}, watcher);
    next.stop();
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].row, 1u);  // line 3 again, still refused
    EXPECT_EQ(resumed[0].outcome, RadioOutcome::Refused);
}

// Holds every port at the fifth block until all are there, then stops the run.
class StopInTheMiddle : public FleetObserver {
  public:
    // Every port blocks when it reaches position 5. The last to arrive sets the stop flag and
    // wakes the others; for it the wait predicate is already true, so it returns at once. The wait
    // gives up after 10 seconds.
    StopInTheMiddle(std::size_t ports, std::atomic<bool>*& flag) : ports_(ports), flag_(flag) {}
    void progress(std::size_t port, std::string_view, int, int position) override {
        if (position != 5) return;
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.insert(port);
        if (arrived_.size() == ports_) {
            flag_->store(true);
            cv_.notify_all();
        }
        cv_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_.size() == ports_; });
    }

  private:
    std::size_t ports_;
    // A reference to the caller's pointer, so that pointer variable must outlive the observer.
    std::atomic<bool>*& flag_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::set<std::size_t> arrived_;
};

// What became of each radio, and why a run cannot start, in the language the run was given.
TEST(Fleet, ResultsAndRefusalsSpeakTheTexts) {
    // With marker texts each message formats as its number and arguments in angle brackets, nested
    // when one message carries another, so these checks cover which message was used and its
    // arguments.
    const LanguageTexts& texts = test::markerTexts();
    RadioImage templ;
    makeTemplate(templ);
    // Three refusals: no ports, a port given twice, and a kept setting that does not exist.
    EXPECT_EQ(checkFleet(templ, texts, {}, {}, {}), "<1831>");
    EXPECT_EQ(checkFleet(templ, texts, {"a", "b", "a"}, {}, {}), "<1832|a>");
    FleetOptions keep;
    keep.keepIdentity = {"Nothing: Here"};
    EXPECT_EQ(checkFleet(templ, texts, {"a"}, {}, keep), "<1833|Nothing: Here>");

    Radios radios({defaultModelRecord(), test::record("Q0130", 8)});
    test::TempDir backups;
    FleetOptions options;
    options.keepIdentity = {kText};
    options.backupFolder = backups.path();
    options.verify = true;
    // No identity rows; the power-on text is kept from each radio, backups are written, and the
    // write is verified. The second radio is another model and is skipped.
    FleetRun run(templ, texts, radios, radios.ports, {}, options);
    Watcher watcher;
    const auto results = run.run(watcher);
    radios.stop();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, RadioOutcome::Written) << results[0].detail;
    EXPECT_EQ(results[0].detail, "<1827>");
    ASSERT_EQ(results[0].notes.size(), 1u);
    // rfind with position 0 returning 0 means the note starts with that prefix.
    EXPECT_EQ(results[0].notes[0].rfind("<1835|" + backups.path().string(), 0), 0u);
    EXPECT_EQ(results[1].outcome, RadioOutcome::Skipped);
    EXPECT_EQ(results[1].detail, "<1821|LX-130>");

    // A port that does not open says why, in the same texts.
    FleetOptions waiting;
    // Continuous mode with a port that cannot open: the single result carries the system's open
    // error wrapped in the fleet's message, and that error differs on Windows.
    waiting.continuous = true;
    waiting.pollInterval = std::chrono::milliseconds(10);
    FleetRun missing(templ, texts, radios, {"/nonexistent/ttyZ"}, {}, waiting);
    const auto refused = missing.run(watcher);
    ASSERT_EQ(refused.size(), 1u);
#ifdef _WIN32
    EXPECT_EQ(refused[0].detail, "<1829|<1850|/nonexistent/ttyZ>>");
#else
    EXPECT_EQ(refused[0].detail, "<1829|<1840|/nonexistent/ttyZ>>");
#endif
}

// All three ports stop together at block 5. Each radio gets exactly one end command, is back in
// normal mode, and has fewer block writes than the 128 of a full write.
TEST(Fleet, StoppingInTheMiddleSendsEndOnEveryPort) {
    RadioImage templ;
    makeTemplate(templ);
    Radios radios(std::vector<ModelRecordBytes>(3, defaultModelRecord()));
    FleetRun run(templ, words(), radios, radios.ports, {}, {});
    std::atomic<bool>* flag = &run.stopFlag();
    StopInTheMiddle observer(3, flag);
    const auto results = run.run(observer);
    radios.stop();
    ASSERT_EQ(results.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].outcome, RadioOutcome::Stopped);
        EXPECT_EQ(radios.radio(i).counters().ends, 1);
        EXPECT_EQ(radios.radio(i).mode(), sim::SimMode::Normal);
        EXPECT_LT(radios.radio(i).counters().blockWrites, 128);
    }
}

TEST(Fleet, KeptIdentityComesFromEachRadioWhichIsBackedUp) {
    RadioImage templ;
    makeTemplate(templ);
    Radios radios({defaultModelRecord(), defaultModelRecord()});
    // Each radio already holds its own power-on text.
    for (std::size_t i = 0; i < 2; ++i) {
        RadioImage own;
        makeTemplate(own);
        FeatureContext context{own, words()};
        ASSERT_EQ(applySetting(context, kText, "UNIT" + std::to_string(i + 7)).status,
                  SetStatus::Applied);
        radios.radio(i).load(own.working());
    }
    test::TempDir backups;
    FleetOptions options;
    options.keepIdentity = {kText};
    options.backupFolder = backups.path();
    options.verify = true;
    Watcher watcher;
    const auto results = runFleet(templ, radios, {}, options, watcher);
    radios.stop();
    ASSERT_EQ(results.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(results[i].outcome, RadioOutcome::Written) << results[i].detail;
        EXPECT_EQ(results[i].detail, "verified");
        EXPECT_TRUE(holds(radios.radio(i).deckMain(0), "UNIT" + std::to_string(i + 7)));
        ASSERT_EQ(results[i].notes.size(), 1u);
        EXPECT_EQ(results[i].notes[0].rfind("backup: " + backups.path().string(), 0), 0u);
    }
    // The notes name different files, and the folder holds exactly two entries.
    EXPECT_NE(results[0].notes, results[1].notes);  // two backups, not one overwritten
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backups.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// An identity file as a spreadsheet saves it: the byte order mark, empty cells after the
// last column, rows of nothing but commas. Only the real rows are radios, and a blank cell
// keeps the template's value.
// A cell is read as `set` reads a value: the quoted form `settings` prints gives blanks at
// its edges, a broken one is refused with the file. A row that would cut stored names at the
// save is refused unless allowed, and the other settings a row moved are said.
TEST(Fleet, IdentityCellsAreReadAsSetReadsThem) {
    RadioImage templ;
    makeTemplate(templ);
    // The template's text sizes: 6 for groups, 2 for channels.
    ChannelCells(templ, words()).setCellText("AB", 0, 0, ChannelColumn::Name, false);
    const std::string groupSize = "Optional Features: Group Text Size";
    // In CSV form, row 1's first cell `""" NORTH"""` decodes to `" NORTH"`, the quoted form, which
    // set reads as " NORTH" with its leading blank; the empty second cell keeps the template's
    // size. Row 2 decodes to `""` with a group size of 8.
    const std::string csv = kGroup + "," + groupSize + "\n\"\"\" NORTH\"\"\",\n\"\"\"\"\"\",8\n";
    IdentityTable table = identities(templ, csv);
    ASSERT_EQ(table.rows.size(), 2u);
    {
        RadioImage image = templ;
        FeatureContext context{image, words()};
        ASSERT_FALSE(applyIdentityRow(context, table, 0));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.nameRecord(0).data()), 6),
                  " NORTH");
    }
    RadioImage image = templ;
    FeatureContext context{image, words()};
    // A group size of 8 moves the channel text size from 2 to None, which would cut "AB"; the row
    // is refused unless the caller allows it.
    const auto refusal = applyIdentityRow(context, table, 1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, "line 3: the identity would cut 1 channel name when saved");
    image = templ;
    std::vector<MovedSetting> moved;
    // Allowed this time (true), the row applies and reports the one setting it moved.
    ASSERT_FALSE(applyIdentityRow(context, table, 1, true, &moved));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(movedSettingText(moved[0]), "Optional Features: Channel Text Size = None (was 2)");

    IdentityTable broken;
    RadioImage copy = templ;
    EXPECT_NE(
        parseIdentities(kGroup + "\n\"\"\"A\"\" B\"\"\"\n", FeatureContext{copy, words()}, broken)
            .find("line 2, column \"Group 1: Group Name\""),
        std::string::npos);
}

TEST(Fleet, IdentitiesAreReadAsSpreadsheetsSaveThem) {
    RadioImage templ;
    makeTemplate(templ);
    FeatureContext templContext{templ, words()};
    ASSERT_EQ(applySetting(templContext, kText, "BASE").status, SetStatus::Applied);
    // Rows 2 to 5: an identity, only commas, a blank text with a squelch, only a comma.
    const std::string csv =
        "\xEF\xBB\xBF" + kText + "," + kSquelch + ",,\r\nTRUCK01,5,,\r\n,,,\r\n,7,,\r\n,\r\n";
    IdentityTable table = identities(templ, csv);
    ASSERT_EQ(table.settings, (std::vector<std::string>{kText, kSquelch}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 2);
    EXPECT_EQ(table.rows[1].line, 4);
    RadioImage image = templ;
    FeatureContext context{image, words()};
    ASSERT_FALSE(applyIdentityRow(context, table, 1));
    auto valueOf = [&](const std::string& address) {
        for (const SettingLine& line : listSettings(context))
            if (line.address == address) return line.value;
        return std::string("(missing)");
    };
    EXPECT_EQ(valueOf(kSquelch), "7");
    // The template's text, not the row's blank.
    EXPECT_EQ(valueOf(kText), "BASE");
}

// Port and option problems are checked by checkFleet; problems in the file itself are checked by
// parseIdentities.
TEST(Fleet, ChecksBeforeAnythingStarts) {
    RadioImage templ;
    makeTemplate(templ);
    IdentityTable table = identities(templ, kText + "\nA\n");
    FleetOptions keepText;
    keepText.keepIdentity = {kText};
    FleetOptions keepNothing;
    keepNothing.keepIdentity = {"Optional Features: No Such Thing"};
    const struct {
        std::vector<std::string> ports;
        const FleetOptions& options;
        std::string problem;
    } cases[] = {
        {{"a", "a"}, {}, "the port a is given twice"},
        {{}, {}, "no port to write to"},
        {{"a"}, keepText, "both kept from the radio and a column"},
        {{"a"}, keepNothing, "no setting \"Optional Features: No Such Thing\""},
    };
    for (const auto& c : cases) {
        const auto problem = checkFleet(templ, words(), c.ports, table, c.options);
        ASSERT_TRUE(problem) << c.problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }

    const struct {
        std::string csv, problem;
    } files[] = {
        {"Optional Features: Nothing\nA\n", "no setting \"Optional Features: Nothing\""},
        {kText + "," + kText + "\nA,B\n", "given twice"},
        {kText + "\nA,B\n", "line 2 has 2 cells; the header has 1"},
    };
    for (const auto& f : files) {
        IdentityTable t;
        RadioImage copy = templ;
        EXPECT_NE(parseIdentities(f.csv, FeatureContext{copy, words()}, t).find(f.problem),
                  std::string::npos)
            << f.csv;
    }
}

}  // namespace
}  // namespace zid

namespace zid {
namespace {

// The operator of a production line: takes each radio away once its port says so, and
// puts a fresh one on once the port waits for the next.
class Operator : public FleetObserver {
  public:
    // Removing swaps the radio out and keeps it in taken; the next Waiting on that port plugs in a
    // fresh default radio. The unplugged flag stops a radio being swapped in when a port waits
    // with its first radio still on.
    explicit Operator(Radios& radios) : radios_(radios), unplugged_(radios.ports.size()) {}
    void phase(std::size_t port, PortPhase phase, std::optional<std::size_t>) override {
        std::lock_guard<std::mutex> guard(mutex_);
        if (phase == PortPhase::Removing) {
            taken.push_back(radios_.servers[port]->swapRadio(nullptr));
            unplugged_[port] = true;
        } else if (phase == PortPhase::Waiting && unplugged_[port]) {
            radios_.servers[port]->swapRadio(sim::radioFromRecord(defaultModelRecord(), {}));
            unplugged_[port] = false;
        }
    }
    std::vector<std::unique_ptr<sim::SimRadio>> taken;

  private:
    Radios& radios_;
    std::vector<bool> unplugged_;
    std::mutex mutex_;
};

// Two ports, three rows, continuous: ports keep taking new radios until every row has been
// written.
TEST(Fleet, ContinuousTakesRadioAfterRadioUntilTheRowsRunOut) {
    RadioImage templ;
    makeTemplate(templ);
    IdentityTable table = identities(templ, kText + "\nVAN1\nVAN2\nVAN3\n");
    Radios radios({defaultModelRecord(), defaultModelRecord()});
    Operator line(radios);
    FleetOptions options;
    options.continuous = true;
    options.pollInterval = std::chrono::milliseconds(10);
    const auto results = runFleet(templ, radios, table, options, line);
    radios.stop();
    ASSERT_EQ(results.size(), 3u);
    std::set<std::size_t> rows;
    for (const RadioResult& r : results) {
        EXPECT_EQ(r.outcome, RadioOutcome::Written) << r.detail;
        // value_or(99) puts a row that does not exist into the set, so a result without a row
        // fails the comparison.
        rows.insert(r.row.value_or(99));
    }
    EXPECT_EQ(rows, (std::set<std::size_t>{0, 1, 2}));
    // Three radios were taken away, each written once with its own row.
    ASSERT_EQ(line.taken.size(), 3u);
    std::set<std::string> held;
    for (const auto& radio : line.taken) {
        // 128 block writes: each radio taken away was written in full, and between them the three
        // hold the three names.
        EXPECT_EQ(radio->counters().blockWrites, 128);
        for (const char* name : {"VAN1", "VAN2", "VAN3"})
            if (holds(radio->deckMain(0), name)) held.insert(name);
    }
    EXPECT_EQ(held.size(), 3u);
}

}  // namespace
}  // namespace zid
