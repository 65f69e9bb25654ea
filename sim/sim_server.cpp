#include "sim/sim_server.h"

#include <chrono>

namespace zid::sim {

namespace {

// Sleeps until `when` and spins the last stretch: a plain sleep wakes late by tens of
// microseconds, which adds up over the thousands of characters of a transfer.
void waitUntil(std::chrono::steady_clock::time_point when) {
    const auto spin = std::chrono::microseconds(300);
    if (std::chrono::steady_clock::now() + spin < when) std::this_thread::sleep_until(when - spin);
    while (std::chrono::steady_clock::now() < when) {
    }
}

}  // namespace

SimServer::SimServer(std::unique_ptr<SimRadio> radio)
    : radio_(std::move(radio)), options_(radio_ ? radio_->options() : SimOptions{}) {}

std::unique_ptr<SimRadio> SimServer::swapRadio(std::unique_ptr<SimRadio> radio) {
    std::lock_guard<std::mutex> guard(mutex_);
    std::swap(radio, radio_);
    return radio;
}

SimServer::~SimServer() {
    stop();
}

void SimServer::serve() {
    using clock = std::chrono::steady_clock;
    const SimOptions& options = options_;
    clock::time_point wireIn{};   // when the last byte from the program has fully arrived
    clock::time_point wireOut{};  // when the last byte to the program has fully left
    std::uint8_t buffer[512];
    std::vector<std::uint8_t> out;
    while (running_) {
        const long n = readLine(buffer, sizeof buffer);
        if (n <= 0) continue;
        const auto readAt = clock::now();
        const int speed = lineSpeed();
        const auto byteTime = std::chrono::microseconds(speed > 0 ? 11'000'000 / speed : 0);
        // The bytes read together arrived one after another on the line; the radio answers
        // once the last of them is in.
        out.clear();
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (radio_)
                for (long i = 0; i < n; ++i) radio_->receive(buffer[i], speed, out);
        }
        if (options.pace) {
            wireIn = std::max(wireIn, readAt) + byteTime * n;
            if (!out.empty()) waitUntil(wireIn);
        }
        if (out.empty()) continue;
        if (options.latencyMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(options.latencyMs));
        if (!options.pace) {
            std::size_t done = 0;
            while (done < out.size() && running_) {
                const long w = writeLine(out.data() + done, out.size() - done);
                if (w > 0)
                    done += static_cast<std::size_t>(w);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            continue;
        }
        // The reply's bytes follow one another on the line from its start; a late wake-up
        // for one byte must not delay the ones after it.
        wireOut = std::max(wireOut, clock::now());
        for (std::uint8_t b : out) {
            wireOut += byteTime;
            waitUntil(wireOut);
            while (writeLine(&b, 1) != 1 && running_)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace zid::sim
