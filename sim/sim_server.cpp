#include "sim_server.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zid::sim {

namespace {

int speedValue(speed_t s) {
    switch (s) {
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return 0;
    }
}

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

bool SimServer::start(std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
        master_ = slave_ = -1;
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return fail("grantpt");
    const char* name = ::ptsname(master_);
    if (!name) return fail("ptsname");
    path_ = name;
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return fail("open");
    // Raw from the start, so nothing the radio sends is echoed back to it.
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(slave_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    running_ = true;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SimServer::stop() {
    if (running_.exchange(false) && thread_.joinable()) thread_.join();
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
}

int SimServer::lineSpeed() const {
    termios t{};
    if (::tcgetattr(slave_, &t) != 0) return 0;
    return speedValue(::cfgetospeed(&t));
}

void SimServer::serve() {
    using clock = std::chrono::steady_clock;
    const SimOptions& options = options_;
    clock::time_point wireIn{};   // when the last byte from the program has fully arrived
    clock::time_point wireOut{};  // when the last byte to the program has fully left
    std::uint8_t buffer[512];
    std::vector<std::uint8_t> out;
    while (running_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const auto readAt = clock::now();
        const int speed = lineSpeed();
        const auto byteTime = std::chrono::microseconds(speed > 0 ? 11'000'000 / speed : 0);
        // The bytes read together arrived one after another on the line; the radio answers
        // once the last of them is in.
        out.clear();
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (radio_)
                for (ssize_t i = 0; i < n; ++i) radio_->receive(buffer[i], speed, out);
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
                const ssize_t w = ::write(master_, out.data() + done, out.size() - done);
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
            while (::write(master_, &b, 1) != 1 && running_)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace zid::sim
