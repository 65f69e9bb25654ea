/*
 * Records serial traffic in a file: TraceLog writes timestamped lines, and TracingProvider wraps
 * each device it opens in a TracingDevice that logs line settings, writes and reads before or
 * after forwarding each call to the wrapped device. One TraceLog is shared by the provider and
 * every device it wraps, so all opened ports write into the same file in call order.
 */
#include "core/link/trace_device.h"

#include <cstdio>

#include "core/files/file_system.h"
#include "core/text/numbered_text.h"

namespace zid {

TraceLog::TraceLog(const std::string& path)
    : out_(pathFromUtf8(path)), start_(std::chrono::steady_clock::now()) {}

// Empty reads and writes leave no line. The stamp is seconds since the log was created, with
// microsecond digits: 1.5 s after creation gives "  1.500000 PC> 02 1F".
void TraceLog::bytes(const char* direction, const std::uint8_t* data, std::size_t count) {
    if (count == 0) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start_);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.6f ", static_cast<double>(us.count()) / 1e6);
    out_ << stamp << direction;
    char hex[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", data[i]);
        out_ << hex;
    }
    out_ << '\n';
    // Each line is flushed at once, so the file holds everything written so far even when the
    // program ends abruptly.
    out_.flush();
}

void TraceLog::note(const std::string& text) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start_);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.6f ", static_cast<double>(us.count()) / 1e6);
    out_ << stamp << "-- " << text << '\n';
    out_.flush();
}

namespace {

class TracingDevice : public SerialDevice {
  public:
    TracingDevice(std::unique_ptr<SerialDevice> inner, std::shared_ptr<TraceLog> log)
        : inner_(std::move(inner)), log_(std::move(log)) {}
    // The settings are logged before forwarding, so they appear even when the device rejects them.
    bool configure(const LineSettings& s) override {
        log_->note("line " + std::to_string(s.speed) + "," + s.parity + "," +
                   std::to_string(s.dataBits) + "," + std::to_string(s.stopBits));
        return inner_->configure(s);
    }
    bool setModemLines(bool dtr, bool rts) override { return inner_->setModemLines(dtr, rts); }
    bool purgeInput() override { return inner_->purgeInput(); }
    bool write(const std::uint8_t* data, std::size_t count) override {
        log_->bytes("PC>", data, count);
        return inner_->write(data, count);
    }
    std::size_t read(std::uint8_t* data, std::size_t count,
                     std::chrono::milliseconds limit) override {
        const std::size_t got = inner_->read(data, count, limit);
        // Only the bytes actually received are logged; a short read adds a note such as "read 3 of
        // 8 bytes in 500 ms".
        log_->bytes("<RX", data, got);
        if (got < count)
            log_->note("read " + std::to_string(got) + " of " + std::to_string(count) +
                       " bytes in " + std::to_string(limit.count()) + " ms");
        return got;
    }
    bool isRs232() override { return inner_->isRs232(); }

  private:
    std::unique_ptr<SerialDevice> inner_;
    std::shared_ptr<TraceLog> log_;
};

}  // namespace

DeviceOpenResult TracingProvider::open(const std::string& path) {
    DeviceOpenResult result = inner_.open(path);
    if (result.device) {
        log_->note("open " + path);
        result.device = std::make_unique<TracingDevice>(std::move(result.device), log_);
    } else {
        // The failure text is formatted with the built-in English texts whatever language the user
        // chose; the result is returned unchanged.
        log_->note("cannot open " + path + ": " +
                   formatText(LanguageTexts::builtinEnglish(), result.message));
    }
    return result;
}

}  // namespace zid
