// Transfers over a line that damages one byte: a bit flipped, the byte lost or delivered
// twice, at positions swept across a whole read and a whole write, in either direction,
// on a line whose purge catches stale bytes and on one whose replies lag behind. Success
// must mean that file and radio are equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/features/configuration.h"
#include "core/fleet/fleet_run.h"
#include "core/link/transfer.h"
#include "core/link/verify.h"
#include "sim/sim_setup.h"
#include "tests/core/test_support.h"
#include "tests/link/link_support.h"

namespace zid {
namespace {

using sim::LineDamage;
using sim::LineDirection;
using sim::LineFault;

const ModelRecordBytes kRecord = defaultModelRecord();

struct Line {
    LineFault fault;
    bool lagging = false;
    bool fill = false;  // the radio answers uniform blocks and chunks in the fill form
};

std::unique_ptr<sim::SimRadio> radioOn(const Line& line) {
    sim::SimOptions options;
    options.faults.line = line.fault;
    options.faults.fillReplies = line.fill;
    return sim::sampleRadio(kRecord, options);
}

struct Link {
    explicit Link(sim::SimRadio& radio, bool lagging)
        : provider(test::simResponder(radio)), link(&provider) {
        provider.lagging = lagging;
        link.setDevicePath("memory");
        link.setWaitFunction([](std::uint32_t) {});
        ui.retries = 4;
    }
    test::ScriptedProvider provider;
    CRadioLink link;
    test::RecordingUi ui;
};

// The transfer copy holds exactly the radio's deck 1, head 1 and identification.
bool readEqualsRadio(const RadioImage& image, sim::SimRadio& radio) {
    auto main = radio.deckMain(0);
    std::copy(radio.identification().begin(), radio.identification().end(),
              main.begin() + layout::kModelRecord);
    const ImageCopy& read = image.transfer();
    return read.main == main && read.names == radio.headNames(0) &&
           std::equal(read.records.begin(), read.records.begin() + layout::kRecordMemoryTransferred,
                      radio.deckRecords(0).begin());
}

// The radio holds exactly what the working copy says was written.
bool radioHoldsWorking(const RadioImage& image, sim::SimRadio& radio) {
    const ImageCopy& sent = image.working();
    return radio.deckMain(0) == sent.main && radio.headNames(0) == sent.names &&
           std::equal(sent.records.begin(), sent.records.begin() + layout::kRecordMemoryTransferred,
                      radio.deckRecords(0).begin());
}

enum class Outcome { Success, Failure, FalseSuccess };

Outcome readOver(const Line& line, bool* radioChanged = nullptr) {
    auto radio = radioOn(line);
    const auto before = radio->deckMain(0);
    Link l(*radio, line.lagging);
    RadioImage image;
    const bool done = readRadio(l.link, image, test::texts(), l.ui) == TransferResult::Done;
    if (radioChanged) *radioChanged = radio->deckMain(0) != before;
    if (!done) return Outcome::Failure;
    return readEqualsRadio(image, *radio) ? Outcome::Success : Outcome::FalseSuccess;
}

// Writes a new configuration over the sample, then reads it back as zid-cli does.
Outcome writeOver(const Line& line) {
    auto radio = radioOn(line);
    Link l(*radio, line.lagging);
    RadioImage image;
    test::makeNew(image, kRecord);
    if (writeRadio(l.link, image, test::texts(), l.ui) != TransferResult::Done)
        return Outcome::Failure;
    if (!verifyWrite(l.link, image, test::texts(), l.ui).passed()) return Outcome::Failure;
    return radioHoldsWorking(image, *radio) ? Outcome::Success : Outcome::FalseSuccess;
}

// Where a clean read of the sample puts its bytes: the radio's replies (ACK to PROGRAM,
// identification, ACK; then per block 'W', 128 bytes, checksum, ACK; per record 18 bytes;
// per chunk 'X', address, 32 bytes, ACK) and the PC's requests (PROGRAM, 0x02, sel, ACK;
// then per block 'R', sel, number, ACK).
constexpr long kFirstChunkReply = 12 + 131 * 128 + 9 * 18;
constexpr long kFirstBlockRequest = 10;

// A read with one damaged byte, with and without the second look.
struct Pair {
    Outcome verified, plain;
};
Pair readBoth(const LineFault& fault) {
    Pair p{};
    for (bool verify : {true, false}) {
        Line line;
        line.fault = fault;
        auto radio = radioOn(line);
        Link l(*radio, false);
        RadioImage image;
        const bool done = readRadio(l.link, image, test::texts(), l.ui,
                                    ReadOptions{.verify = verify}) == TransferResult::Done;
        const Outcome o = !done                            ? Outcome::Failure
                          : readEqualsRadio(image, *radio) ? Outcome::Success
                                                           : Outcome::FalseSuccess;
        (verify ? p.verified : p.plain) = o;
    }
    return p;
}

TEST(VerifiedRead, ReadsAgainWhatNoChecksumCovers) {
    struct Case {
        const char* what;
        LineFault fault;
    };
    const Case cases[] = {
        // Chunk 10, data byte 5, bit 2: a name byte the frame cannot show.
        {"name chunk data",
         {LineDirection::FromRadio, LineDamage::Flip, kFirstChunkReply + 36 * 10 + 3 + 5, 2}},
        // Block 5's number 0x385 becomes 0x384: block 4 comes back with a good checksum.
        {"block number",
         {LineDirection::ToRadio, LineDamage::Flip, kFirstBlockRequest + 5 * 5 + 3, 0}},
        // Identification byte 9 (an option byte the model check does not look at).
        {"identification", {LineDirection::FromRadio, LineDamage::Flip, 10, 1}},
        // Record 2, data byte 3.
        {"record", {LineDirection::FromRadio, LineDamage::Flip, 12 + 131 * 128 + 2 * 18 + 4, 4}},
    };
    for (const Case& c : cases) {
        const Pair p = readBoth(c.fault);
        EXPECT_EQ(p.plain, Outcome::FalseSuccess) << c.what << ": the damage goes unseen";
        EXPECT_EQ(p.verified, Outcome::Success) << c.what;
    }
}

TEST(VerifiedRead, APieceThatNeverReadsTheSameFails) {
    Line clean;
    auto radio = radioOn(clean);
    auto sim = test::simResponder(*radio);
    int reads = 0;
    // Chunk 3 comes back with its first byte different every time.
    test::ScriptedProvider provider([&](const std::uint8_t* data, std::size_t count, int speed) {
        auto reply = sim(data, count, speed);
        if (count == 5 && data[0] == 'S' && data[2] == 0x00 && data[3] == 0x60 && reply.size() > 3)
            reply[3] = static_cast<std::uint8_t>(reply[3] ^ ++reads);
        return reply;
    });
    CRadioLink link(&provider);
    link.setDevicePath("memory");
    link.setWaitFunction([](std::uint32_t) {});
    test::RecordingUi ui;
    ui.retries = 1;
    RadioImage image;
    EXPECT_EQ(readRadio(link, image, test::texts(), ui), TransferResult::Stopped);
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"#209", "#209"}));
    EXPECT_EQ(provider.written.back(), 'E');
    // The first read, then kMaxRereads more in each of the two tries of the second look.
    EXPECT_EQ(reads, 1 + 2 * kMaxRereads);
}

TEST(VerifiedRead, ProgressOnlyMovesOnAndEndsFull) {
    Line line;
    line.fill = true;  // uniform blocks in the fill form: they are read again
    auto radio = radioOn(line);
    Link l(*radio, false);
    RadioImage image;
    ASSERT_EQ(readRadio(l.link, image, test::texts(), l.ui), TransferResult::Done);
    const auto& pos = l.ui.positions;
    const auto& tot = l.ui.totals;
    int totalChanges = 0;
    for (std::size_t i = 1; i < pos.size(); ++i) {
        EXPECT_GE(pos[i], pos[i - 1]) << i;
        EXPECT_GE(tot[i], tot[i - 1]) << i;
        totalChanges += tot[i] != tot[i - 1];
    }
    EXPECT_EQ(totalChanges, 1);  // once the blocks to read again are known
    EXPECT_GT(tot.back(), 256);
    EXPECT_EQ(pos.back(), tot.back());
    EXPECT_EQ(l.ui.texts.back(),
              "#165 " + std::to_string(tot.back()) + " / " + std::to_string(tot.back()));
}

struct Tally {
    long tried = 0, failed = 0, falseSuccesses = 0;
    long radioChanged = 0;  // reads after which the radio held other bytes than before
    std::vector<std::string> examples;
    void add(Outcome o, const Line& line) {
        ++tried;
        if (o == Outcome::Failure) ++failed;
        if (o != Outcome::FalseSuccess) return;
        ++falseSuccesses;
        if (examples.size() < 10) {
            char text[120];
            std::snprintf(
                text, sizeof text, "%s byte %ld %s%s%s",
                line.fault.direction == LineDirection::ToRadio ? "to radio" : "from radio",
                line.fault.position,
                line.fault.damage == LineDamage::Flip   ? "flip bit "
                : line.fault.damage == LineDamage::Drop ? "dropped"
                                                        : "twice",
                line.fault.damage == LineDamage::Flip ? std::to_string(line.fault.bit).c_str() : "",
                line.lagging ? " (lagging)" : "");
            examples.emplace_back(text);
        }
    }
};

// Every damage at positions `stride` apart (ZID_LINE_SWEEP_STRIDE=N sets it, 1 for every
// position), the start shifted with each pass so that over the passes every offset in a
// frame is met.
Tally sweep(const std::function<Outcome(const Line&)>& run, long toRadio, long fromRadio) {
    const char* given = std::getenv("ZID_LINE_SWEEP_STRIDE");
    const long chosen = given ? std::max(1L, std::atol(given)) : 0;
    Tally tally;
    int pass = 0;
    for (LineDirection direction : {LineDirection::ToRadio, LineDirection::FromRadio}) {
        const long bytes = direction == LineDirection::ToRadio ? toRadio : fromRadio;
        const long stride = chosen ? chosen : direction == LineDirection::ToRadio ? 23 : 173;
        for (LineDamage damage : {LineDamage::Flip, LineDamage::Drop, LineDamage::Duplicate}) {
            for (bool lagging : {false, true}) {
                ++pass;
                for (long at = pass % stride; at < bytes; at += stride) {
                    Line line;
                    line.fault = {direction, damage, at, static_cast<int>((at / stride) % 8)};
                    line.lagging = lagging;
                    line.fill = (at / stride) % 2 == 1;
                    tally.add(run(line), line);
                }
            }
        }
    }
    return tally;
}

void report(const char* what, const Tally& t) {
    std::printf("%s: %ld positions tried, %ld failures reported, %ld false successes\n", what,
                t.tried, t.failed, t.falseSuccesses);
    // A request byte damaged into a write command ('R' 0x52 -> 'Z' 0x5A) is obeyed by the
    // radio; the read then still equals the radio, which is what is held to.
    if (t.radioChanged) std::printf("  radio changed by the damaged line: %ld\n", t.radioChanged);
    for (const auto& e : t.examples) std::printf("  false success: %s\n", e.c_str());
}

TEST(LineFaults, NoReadSucceedsUnlessTheFileIsTheRadio) {
    // A verified read's bytes on a clean line, in each direction.
    Line clean;
    auto radio = radioOn(clean);
    {
        Link l(*radio, false);
        RadioImage image;
        ASSERT_EQ(readRadio(l.link, image, test::texts(), l.ui), TransferResult::Done);
        ASSERT_TRUE(readEqualsRadio(image, *radio));
    }
    long changed = 0;
    Tally t = sweep(
        [&](const Line& line) {
            bool radioChanged = false;
            const Outcome o = readOver(line, &radioChanged);
            changed += radioChanged;
            return o;
        },
        radio->counters().lineBytesIn, radio->counters().lineBytesOut);
    t.radioChanged = changed;
    report("read", t);
    EXPECT_EQ(t.falseSuccesses, 0);
    EXPECT_GT(t.tried - t.failed, t.tried / 2);  // most damage is read over, not given up on
}

TEST(LineFaults, NoWriteSucceedsUnlessTheRadioHoldsTheFile) {
    Line clean;
    auto radio = radioOn(clean);
    {
        Link l(*radio, false);
        RadioImage image;
        test::makeNew(image, kRecord);
        ASSERT_EQ(writeRadio(l.link, image, test::texts(), l.ui), TransferResult::Done);
        ASSERT_TRUE(verifyWrite(l.link, image, test::texts(), l.ui).passed());
    }
    const Tally t = sweep([](const Line& line) { return writeOver(line); },
                          radio->counters().lineBytesIn, radio->counters().lineBytesOut);
    report("write", t);
    EXPECT_EQ(t.falseSuccesses, 0);
}

// A fleet write (with its read-back, the default) over a damaged line: a radio reported
// written holds what a clean run of the same fleet write leaves in a radio.
TEST(LineFaults, NoFleetWriteSucceedsUnlessTheRadioHoldsTheFile) {
    RadioImage templ;
    test::makeNew(templ, kRecord);
    templ.takeSnapshot();
    auto fleetOver = [&](const Line& line, std::unique_ptr<sim::SimRadio>& radio) {
        radio = radioOn(line);
        test::ScriptedProvider provider(test::simResponder(*radio));
        provider.lagging = line.lagging;
        FleetOptions options;
        options.retries = 2;
        FleetRun run(templ, test::texts(), provider, {"memory"}, {}, options);
        FleetObserver quiet;
        const auto results = run.run(quiet);
        return results.size() == 1 && results[0].outcome == RadioOutcome::Written;
    };
    std::unique_ptr<sim::SimRadio> reference;
    ASSERT_TRUE(fleetOver(Line{}, reference));
    const long toRadio = reference->counters().lineBytesIn;
    const long fromRadio = reference->counters().lineBytesOut;
    Tally t;
    // A sample of positions: the fleet write is the write above, run by a port's thread.
    for (LineDirection direction : {LineDirection::ToRadio, LineDirection::FromRadio}) {
        const long bytes = direction == LineDirection::ToRadio ? toRadio : fromRadio;
        for (int n = 1; n <= 8; ++n) {
            Line line;
            line.fault = {direction, static_cast<LineDamage>(n % 3), bytes * n / 9, n % 8};
            line.lagging = n % 2 == 0;
            std::unique_ptr<sim::SimRadio> radio;
            const bool written = fleetOver(line, radio);
            const bool same = radio->deckMain(0) == reference->deckMain(0) &&
                              radio->headNames(0) == reference->headNames(0) &&
                              radio->deckRecords(0) == reference->deckRecords(0);
            t.add(!written ? Outcome::Failure
                  : same   ? Outcome::Success
                           : Outcome::FalseSuccess,
                  line);
        }
    }
    report("fleet write", t);
    EXPECT_EQ(t.falseSuccesses, 0);
}

}  // namespace
}  // namespace zid
