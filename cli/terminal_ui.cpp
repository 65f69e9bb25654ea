/*
 * Answers a transfer's questions on stderr without waiting for input: a retry is granted while
 * retries remain, an OK/Cancel only with --yes, and each message is flattened to one line. Before
 * any of them, a progress bar left open on a terminal is ended with a newline, so the text starts
 * on a line of its own.
 */
#include "cli/terminal_ui.h"

#include <iostream>
#include <string>

#include "cli/console.h"

namespace zid::cli {

namespace {
// One line for a message box: its line breaks become " / ".
std::string oneLine(std::string_view text) {
    // Example: "A\n\nB\n" gives "A / B"; a run of breaks makes one separator and none leads or
    // trails.
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            if (!out.empty() && out.substr(out.size() > 3 ? out.size() - 3 : 0) != " / ")
                out += " / ";
        } else {
            out += c;
        }
    }
    while (out.size() >= 3 && out.substr(out.size() - 3) == " / ") out.resize(out.size() - 3);
    return out;
}
}  // namespace

void TerminalUi::progress(std::string_view text, int total, int position) {
    // A repeated position draws nothing.
    if (position == lastPosition_) return;
    lastPosition_ = position;
    const bool tty = stderrIsTerminal();
    // On a pipe, only every 16th unit and the last, so logs stay short.
    if (!tty && position != total && position % 16 != 0) return;
    constexpr int kWidth = 40;
    const int filled = total > 0 ? position * kWidth / total : 0;
    std::cerr << (tty ? "\r" : "") << '[' << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << text
              << (tty ? "" : "\n") << std::flush;
    // Only a terminal bar is left without its newline, so only then must endProgressLine add one.
    progressShown_ = tty;
}

void TerminalUi::endProgressLine() {
    if (progressShown_) std::cerr << '\n';
    progressShown_ = false;
}

bool TerminalUi::askRetry(std::string_view question, std::string_view caption) {
    endProgressLine();
    const bool retry = retriesLeft_ > 0;
    std::cerr << caption << ": " << oneLine(question) << (retry ? " -- retrying" : " -- cancelled")
              << '\n';
    // With 3 retries, the first three failures retry and the fourth cancels.
    if (retry) --retriesLeft_;
    return retry;
}

bool TerminalUi::askOkCancel(std::string_view question, std::string_view caption, DefaultAnswer) {
    endProgressLine();
    std::cerr << caption << ": " << oneLine(question)
              << (yes_ ? " -- OK (--yes)" : " -- cancelled (use --yes to go on)") << '\n';
    // Once any question is refused, declined_ stays set for cancelledByQuestion.
    if (!yes_) declined_ = true;
    return yes_;
}

void TerminalUi::message(std::string_view text, std::string_view caption, MessageIcon) {
    endProgressLine();
    std::cerr << caption << ": " << oneLine(text) << '\n';
}

}  // namespace zid::cli
