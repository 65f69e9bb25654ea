// A simulated radio's line on a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "sim/sim_server.h"

namespace zid::sim {

namespace {

// Maps termios speed constants to bit rates. Any other speed gives 0, and serve then uses a zero
// byte time.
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

}  // namespace

bool SimServer::start(std::string* error) {
    // Closes whichever descriptors were opened and reports the call that failed with errno's text.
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
    // running_ is set before the thread starts, so serve does not exit at once.
    running_ = true;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SimServer::stop() {
    if (running_.exchange(false) && thread_.joinable()) thread_.join();
    if (thread_.joinable()) thread_.join();
    // The descriptors are closed only after the thread is joined, so serve never uses a closed
    // descriptor.
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
}

int SimServer::lineSpeed() const {
    termios t{};
    // The speed comes from the slave's settings, which the program changes when it configures the
    // port; start sets 9600.
    if (::tcgetattr(slave_, &t) != 0) return 0;
    return speedValue(::cfgetospeed(&t));
}

long SimServer::readLine(std::uint8_t* data, std::size_t size) {
    pollfd p{master_, POLLIN, 0};
    // The 20 ms poll bound lets serve recheck running_.
    if (::poll(&p, 1, 20) <= 0) return 0;
    const ssize_t n = ::read(master_, data, size);
    // On errors other than EAGAIN or EINTR it sleeps 5 ms so the loop does not spin. The negative
    // count makes serve skip the round.
    if (n < 0 && errno != EAGAIN && errno != EINTR)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return n;
}

long SimServer::writeLine(const std::uint8_t* data, std::size_t size) {
    // The master is non-blocking, so the write may take part of the data or fail; serve retries.
    return ::write(master_, data, size);
}

std::unique_ptr<SerialDevice> SimServer::openLine() {
    return nullptr;  // the program opens the pseudo-terminal by its path
}

}  // namespace zid::sim
