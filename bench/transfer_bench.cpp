// Transfer speed against the wire: a full read and a full write with zid-sim on a
// pseudo-terminal, paced at a real line speed, and the same unpaced.
//
//   zid-transfer-bench            paced at 9600 and 19200, then unpaced
//   zid-transfer-bench --quick    unpaced only
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/features/configuration.h"
#include "core/link/transfer.h"
#include "core/link/verify.h"
#include "core/text/language.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"

namespace {

using namespace zid;
using clock_type = std::chrono::steady_clock;

class QuietUi : public TransferUi {
  public:
    void progress(std::string_view, int, int) override {}
    bool askRetry(std::string_view q, std::string_view) override {
        std::fprintf(stderr, "unexpected question: %.*s\n", static_cast<int>(q.size()), q.data());
        return false;
    }
    bool askOkCancel(std::string_view, std::string_view, DefaultAnswer) override { return true; }
    void message(std::string_view, std::string_view, MessageIcon) override {}
};

struct Run {
    double seconds = 0;
    long bytes = 0;
    bool ok = false;
};

enum class Kind { Read, VerifiedRead, Write, VerifiedWrite };
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Read:
            return "read";
        case Kind::VerifiedRead:
            return "read+verify";
        case Kind::Write:
            return "write";
        case Kind::VerifiedWrite:
            return "write+verify";
    }
    return "";
}

// One read or write against a fresh simulated radio holding the sample configuration.
Run transfer(Kind kind, const sim::SimOptions& options, const LanguageTexts& texts) {
    RadioImage image;
    setModelRecord(image, defaultModelRecord());
    buildNewConfiguration(image);
    sim::SimServer server(sim::sampleRadio(defaultModelRecord(), options));
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "cannot start the simulated radio: %s\n", error.c_str());
        return {};
    }
    CRadioLink link;
    link.setDevicePath(server.path());
    QuietUi ui;
    const auto start = clock_type::now();
    TransferResult result = TransferResult::Stopped;
    if (kind == Kind::Write || kind == Kind::VerifiedWrite) {
        result = writeRadio(link, image, texts, ui);
        if (result == TransferResult::Done && kind == Kind::VerifiedWrite)
            result = verifyWrite(link, image, texts, ui).passed() ? TransferResult::Done
                                                                  : TransferResult::Stopped;
    } else {
        result =
            readRadio(link, image, texts, ui, ReadOptions{.verify = kind == Kind::VerifiedRead});
    }
    Run run;
    run.seconds = std::chrono::duration<double>(clock_type::now() - start).count();
    server.stop();
    run.ok = result == TransferResult::Done;
    run.bytes = server.radio().counters().bytesReceived + server.radio().counters().bytesSent;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool fastOnly = argc > 1 && std::strcmp(argv[1], "--19200") == 0;
    const LanguageTexts texts = LanguageTexts::placeholder();
    const Kind kinds[] = {Kind::Read, Kind::VerifiedRead, Kind::Write, Kind::VerifiedWrite};
    // "plain": against the wire time of the same transfer without its check (read or write).
    std::printf("%-26s %10s %10s %10s %10s %8s %8s\n", "transfer", "bytes", "time s", "wire s",
                "waits s", "ratio", "plain");
    if (!quick) {
        for (int speed : {9600, 19200}) {
            if (fastOnly && speed != 19200) continue;
            sim::SimOptions options;
            options.radioSpeed = speed;
            options.pace = true;
            // Required waits: 50 ms before identification; at 19200 the 9600 attempt's 500 ms.
            const double waits = 0.050 + (speed == 9600 ? 0.0 : 0.500);
            double plainWire = 0;
            // The read again with a radio that answers uniform blocks and chunks in the fill
            // form: the second look then costs little for the many blocks of 0xFF.
            for (bool fill : {false, true}) {
                options.faults.fillReplies = fill;
                for (Kind kind : kinds) {
                    if (fill && kind != Kind::Read && kind != Kind::VerifiedRead) continue;
                    // The better of two runs: the machine is shared, and a stall elsewhere is
                    // not ours.
                    Run run = transfer(kind, options, texts);
                    const Run again = transfer(kind, options, texts);
                    if (again.ok && (!run.ok || again.seconds < run.seconds)) run = again;
                    const double wire = static_cast<double>(run.bytes) * 11.0 / speed;
                    if (kind == Kind::Read || kind == Kind::Write) plainWire = wire;
                    std::printf("%-26s %10ld %10.3f %10.3f %10.3f %8.4f %8.4f%s\n",
                                (std::string(kindName(kind)) + (fill ? " fill" : "") + " paced " +
                                 std::to_string(speed))
                                    .c_str(),
                                run.bytes, run.seconds, wire, waits, run.seconds / (wire + waits),
                                run.seconds / (plainWire + waits), run.ok ? "" : "  FAILED");
                }
            }
        }
    }
    // Unpaced: the program's own cost per frame.
    sim::SimOptions unpaced;
    double total = 0;
    for (Kind kind : kinds) {
        const Run run = transfer(kind, unpaced, texts);
        // Frames: 128 blocks, 9 records, 256 chunks, plus mode entry, identification and End.
        const int frames = 128 + 9 + 256 + 3;
        if (kind == Kind::Read || kind == Kind::Write) total += run.seconds;
        std::printf("%-26s %10ld %10.3f   %.3f ms per plain frame%s\n",
                    (std::string(kindName(kind)) + " unpaced").c_str(), run.bytes, run.seconds,
                    run.seconds * 1000.0 / frames, run.ok ? "" : "  FAILED");
    }
    std::printf("read + write unpaced: %.3f s\n", total);
    return 0;
}
