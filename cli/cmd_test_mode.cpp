// zid-cli test-mode: the radio's test mode from a terminal. The transmitter is keyed only
// for an explicit --transmit time and is switched off on every way out, Ctrl+C included.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <regex>
#include <thread>

#include "cli/capacity_option.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/link_setup.h"
#include "cli/terminal_ui.h"
#include "core/link/stop_signals.h"
#include "core/link/test_mode.h"
#include "sim/sim_port.h"

namespace zid::cli {

namespace {

// Signals that would end or stop the program only mark a request while test mode runs, so
// the transmitter is switched off and End sent first.
bool interrupted() {
    return StopSignals::caught() != 0;
}

struct Nudge {
    int item = 0;
    int point = 0;  // 0-based
    int count = 0;
};

struct TestOptions {
    LinkOptions link;
    int channel = 0;     // 1-based, 0 = leave
    int signalling = 0;  // 1-based, 0 = leave
    std::string spacing;
    std::string noiseBlanker;
    int level = -1;
    std::vector<std::string> nudges;
    int transmitSeconds = 0;
};

// "ITEM[:POINT]=+N" with ITEM 0..15 and POINT 1-based.
std::optional<Nudge> parseNudge(const std::string& text) {
    static const std::regex form(R"(^(\d{1,2})(?::(\d))?=([+-]\d{1,3})$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    Nudge n{std::stoi(m[1]), m[2].matched ? std::stoi(m[2]) - 1 : 0, std::stoi(m[3])};
    if (n.item >= kAlignmentItemCount || n.point < 0 ||
        n.point >= alignmentItems()[static_cast<std::size_t>(n.item)].points)
        return std::nullopt;
    return n;
}

// printf into a string: the report is printed only once the radio is safe.
template <typename... Args>
void appendFormatted(std::string& out, const char* format, Args... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, format, args...);
    out.resize(at + static_cast<std::size_t>(n));
}

std::string report(const TestModeSession& s, const LanguageTexts& texts) {
    std::string out;
    appendFormatted(out, "channel %d  RX %s  TX %s  signalling %d\n", s.channel() + 1,
                    testFrequencyText(s.image(), s.channel(), 0).c_str(),
                    testFrequencyText(s.image(), s.channel(), 1).c_str(), s.signalling() + 1);
    appendFormatted(out, "%-4s %-28s %-14s %s\n", "item", "name", "point", "value");
    for (int item : s.visibleItems()) {
        const auto& entry = alignmentItems()[static_cast<std::size_t>(item)];
        for (int p = 0; p < entry.points; ++p) {
            const std::string point =
                std::to_string(p + 1) + "/" + std::to_string(entry.points) +
                (entry.points > 1 ? " " + alignmentPointName(texts, item, p) : std::string());
            appendFormatted(out, "%-4d %-28s %-14s %d\n", item,
                            alignmentItemName(texts, item).c_str(), point.c_str(),
                            s.value(item, p));
        }
    }
    return out;
}

// Keys the transmitter for `seconds`, polling the link meanwhile so a cable pulled or a
// radio switched off is noticed at the next poll rather than at the end.
bool keyFor(TestModeSession& s, int seconds) {
    if (!s.setTransmit(true)) return false;
    std::cerr << "Transmitting for " << seconds << " s (Ctrl+C stops)\n";
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    auto nextPoll = Clock::now() + std::chrono::milliseconds(kLinkPollMs);
    while (!interrupted() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (Clock::now() < nextPoll) continue;
        nextPoll += std::chrono::milliseconds(kLinkPollMs);
        const bool held = s.pollLink([] {
            error("the link to the radio failed while transmitting; switching the transmitter off");
        });
        if (!held) return false;
    }
    return s.setTransmit(false) && !interrupted();
}

// The test channels the window's channel edit accepts, as "1, 2, 6".
std::string channelsInUse(const RadioImage& image) {
    std::string list;
    for (int ch = 0; ch < layout::kTestChannelCount; ++ch)
        if (testChannelInUse(image, ch))
            list += (list.empty() ? "" : ", ") + std::to_string(ch + 1);
    return list.empty() ? "none" : list;
}

// The steps after start, in the order a technician would take them.
int runSteps(TestModeSession& s, const TestOptions& o, const std::vector<Nudge>& nudges) {
    const bool selectable = spacingSelectable(s.image());
    if ((!o.spacing.empty() && !selectable) || (!o.noiseBlanker.empty() && selectable)) {
        error(selectable ? "this model has no noise blanker setting; use --spacing"
                         : "this model's spacing is fixed; use --noise-blanker");
        return kExitUsage;
    }
    const auto visible = s.visibleItems();
    for (const Nudge& n : nudges)
        if (std::find(visible.begin(), visible.end(), n.item) == visible.end()) {
            error("alignment item " + std::to_string(n.item) + " is not offered for this radio");
            return kExitUsage;
        }
    bool ok = true;
    if (ok && o.channel > 0) ok = s.selectChannel(o.channel - 1);
    if (ok && o.signalling > 0) ok = s.selectSignalling(o.signalling - 1);
    if (ok && !o.spacing.empty()) ok = s.setSpacing(o.spacing == "narrow");
    if (ok && !o.noiseBlanker.empty()) ok = s.setSpacing(o.noiseBlanker == "on");
    if (ok && o.level >= 0) ok = s.setLevel(o.level);
    for (const Nudge& n : nudges) {
        if (!ok || interrupted()) break;
        ok = s.tuneSelect(n.item, n.point) && s.nudge(n.item, n.point, n.count) &&
             s.tuneFinish(n.item, n.point, true);
    }
    if (ok && !interrupted() && o.transmitSeconds > 0) ok = keyFor(s, o.transmitSeconds);
    return !ok || interrupted() ? kExitLink : kExitOk;
}

int runTestMode(TestOptions o) {
    std::vector<Nudge> nudges;
    for (const auto& text : o.nudges) {
        const auto n = parseNudge(text);
        if (!n) {
            error("--nudge " + text + ": expected ITEM[:POINT]=+N or -N (item 0 to 15)");
            return kExitUsage;
        }
        nudges.push_back(*n);
    }
    RadioImage image(capacityFlags(o.link.largeCapacity));
    int loaded = kExitOk;
    if (!loadConfiguration(image, o.link.file, loaded)) return loaded;
    if (hasSecondBand(image)) {
        error("test mode is not available for a radio with a second deck");
        return kExitRefused;
    }
    if (o.channel > 0 && !testChannelInUse(image, o.channel - 1)) {
        error("--channel " + std::to_string(o.channel) +
              ": this test channel is not in use; channels in use: " + channelsInUse(image));
        return kExitRefused;
    }
    // Unless told otherwise, the simulated radio holds the configuration it is tested against.
    if (o.link.port == sim::kSimPortName && o.link.simFile.empty() && o.link.simRecord.empty())
        o.link.simFile = o.link.file;
    LinkSetup setup;
    if (const int code = setUp(o.link, currentModelRecord(image), setup); code != kExitOk)
        return code;
    std::string result;
    {
        StopSignals stopSignals(nullptr, true);
        TerminalUi ui(o.link.retries, o.link.yes);
        TestModeSession session(*setup.link, image, setup.texts, ui);
        if (!session.openPort()) return kExitLink;
        if (!session.start()) return kExitLink;
        const int code = runSteps(session, o, nudges);
        session.leave();
        if (session.mayTransmit()) {
            // Transmit off was never confirmed: only the user can make sure now.
            error("the transmitter may still be on: switch the radio off");
            return kExitLink;
        }
        const int signal = StopSignals::caught();
        if (signal != 0 && StopSignals::isPause(signal)) {
            // Stopped (Ctrl+Z): the radio was left first. Keying again unseen on continue
            // would surprise whoever stands by the radio, so the command ends then.
            std::cerr << "Stopped: transmitter off, test mode ended\n";
            stopSignals.endAsSignalled();
            std::cerr.clear();  // a write refused to a background job must not mute the rest
            error("test mode was ended when the program was stopped; run it again to go on");
            return kExitLink;
        }
        if (signal != 0) {
            std::cerr << "Interrupted: transmitter off, test mode ended\n";
            return kExitLink;
        }
        if (code != kExitOk) return code;
        result = report(session, setup.texts);
    }
#ifdef SIGPIPE
    // The radio is safe now: a reader of the report that has gone away changes nothing
    // about the result.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::fputs(result.c_str(), stdout);
    std::fflush(stdout);
    return kExitOk;
}

}  // namespace

void addTestModeCommand(CLI::App& app, int& exitCode) {
    auto o = std::make_shared<TestOptions>();
    CLI::App* cmd = app.add_subcommand(
        "test-mode", "Run the radio's test mode against a data file holding its configuration");
    cmd->footer(
        "While transmitting, the link is checked every second with a read that changes "
        "nothing in the radio; a radio that stops answering is noticed within about 2 s, the "
        "transmitter is then switched off if the radio still hears it, and when that is not "
        "confirmed the radio must be switched off.\n"
        "The transmitter is switched off and test mode ended before the program ends on any "
        "signal that can be caught (Ctrl+C, SIGTERM, SIGHUP for a closed terminal, SIGQUIT, "
        "SIGPIPE, SIGUSR1, SIGALRM, ...). Ctrl+Z (SIGTSTP) also switches it off and ends test "
        "mode before the program stops; when continued, it exits 3. SIGKILL or a power "
        "loss of this computer cannot be handled (nor SIGSTOP): switch the radio off then.");
    addLinkOptions(cmd, o->link);
    cmd->add_option("file", o->link.file, "Data file of the radio's configuration")->required();
    cmd->add_option("--channel", o->channel, "Test channel 1 to 16, one in use")
        ->check(CLI::Range(1, 16));
    cmd->add_option("--signalling", o->signalling, "Test signalling 1 to 9")
        ->check(CLI::Range(1, kSignallingCount));
    cmd->add_option("--spacing", o->spacing, "wide or narrow")
        ->check(CLI::IsMember({"wide", "narrow"}));
    cmd->add_option("--noise-blanker", o->noiseBlanker, "off or on (low-band models)")
        ->check(CLI::IsMember({"off", "on"}));
    cmd->add_option("--level", o->level, "Audio level 0 to 255")->check(CLI::Range(0, 255));
    cmd->add_option("--nudge", o->nudges,
                    "Nudge an alignment item: ITEM[:POINT]=+N or -N (repeatable)");
    cmd->add_option("--transmit", o->transmitSeconds,
                    "Key the transmitter for this many seconds (1 to 600), then off")
        ->check(CLI::Range(1, 600));
    cmd->callback([o, &exitCode] { exitCode = runTestMode(*o); });
}

}  // namespace zid::cli
