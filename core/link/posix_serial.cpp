/*
 * Provides serial access through termios. PosixSerialProvider::open opens a path without blocking
 * and turns each failure into a message using the port_access helpers. It then claims the port
 * exclusively and refuses it while another process holds it. On success a PosixSerialDevice owns
 * the descriptor until it is destroyed; it is configured raw, and reads and writes use poll with
 * time limits. listSerialPorts walks sysfs on its own to describe USB adapters, working built-in
 * UARTs and other tty drivers.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/link/port_access.h"
#include "core/link/serial_system.h"
#include "core/text/message_ids.h"

#if __has_include(<linux/serial.h>)
#include <linux/serial.h>
// Makes TIOCGSERIAL and serial_struct available for the built-in UART probe in listSerialPorts.
#define ZID_HAVE_LINUX_SERIAL 1
#endif

namespace zid {

namespace {

// Only these rates are accepted; any other value, such as 14400, gives B0, which configure treats
// as a failure.
speed_t speedConstant(int speed) {
    switch (speed) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

class PosixSerialDevice : public SerialDevice {
  public:
    explicit PosixSerialDevice(int fd) : fd_(fd) {}
    // Exclusive mode is released before closing, so the next program can open the port normally.
    ~PosixSerialDevice() override {
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }

    bool configure(const LineSettings& s) override {
        termios t{};
        // The current attributes are the starting point; cfmakeraw then turns off echo, line
        // editing and character translation, so bytes pass unchanged.
        if (::tcgetattr(fd_, &t) != 0) return false;
        ::cfmakeraw(&t);
        const speed_t speed = speedConstant(s.speed);
        if (speed == B0) return false;
        ::cfsetispeed(&t, speed);
        ::cfsetospeed(&t, speed);
        // The size, parity, stop-bit and hardware flow bits are cleared before being set; CLOCAL
        // ignores carrier detect and CREAD enables the receiver.
        t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        t.c_cflag |= CLOCAL | CREAD;
        // Any data bit count other than 5, 6 or 7 becomes 8.
        switch (s.dataBits) {
            case 5:
                t.c_cflag |= CS5;
                break;
            case 6:
                t.c_cflag |= CS6;
                break;
            case 7:
                t.c_cflag |= CS7;
                break;
            default:
                t.c_cflag |= CS8;
                break;
        }
        // Parity other than 'E' or 'O' means none; a stop bit value other than 2 means one.
        if (s.parity == 'E') t.c_cflag |= PARENB;
        if (s.parity == 'O') t.c_cflag |= PARENB | PARODD;
        if (s.stopBits == 2) t.c_cflag |= CSTOPB;
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        // With VMIN and VTIME both zero, read returns at once with whatever is queued, so all
        // timing comes from the poll loop in read.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        return ::tcsetattr(fd_, TCSANOW, &t) == 0;
    }

    bool setModemLines(bool dtr, bool rts) override {
        int lines = 0;
        // A device without modem lines (a pseudo-terminal) refuses the query: nothing to set.
        if (::ioctl(fd_, TIOCMGET, &lines) != 0) return true;
        // Only DTR and RTS change; the other modem bits read above are written back as they were.
        lines = dtr ? (lines | TIOCM_DTR) : (lines & ~TIOCM_DTR);
        lines = rts ? (lines | TIOCM_RTS) : (lines & ~TIOCM_RTS);
        return ::ioctl(fd_, TIOCMSET, &lines) == 0;
    }

    bool purgeInput() override { return ::tcflush(fd_, TCIFLUSH) == 0; }

    bool write(const std::uint8_t* data, std::size_t count) override {
        // The ten-second bound covers the whole buffer. A zero return is handled like EAGAIN and
        // waited out in 50 ms polls.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count > 0) {
            const ssize_t n = ::write(fd_, data, count);
            if (n > 0) {
                data += n;
                count -= static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            // Output queue full: wait for room, but never without a bound.
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 50);
        }
        return true;
    }

    // Returns how many bytes arrived before the limit, which may be fewer than count or zero.
    // Errors other than EAGAIN and EINTR, and POLLERR or POLLNVAL, end the loop early with what
    // has been read.
    std::size_t read(std::uint8_t* data, std::size_t count,
                     std::chrono::milliseconds limit) override {
        using clock = std::chrono::steady_clock;
        const auto deadline = clock::now() + limit;
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::read(fd_, data + got, count - got);
            if (n > 0) {
                got += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) break;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(1, left.count())));
            if (ready < 0 && errno != EINTR) break;
            if (ready > 0 && (p.revents & (POLLERR | POLLNVAL))) break;
            if (ready > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) {
                // The other end is gone; wait out the limit as a silent line would.
                ::poll(nullptr, 0, static_cast<int>(std::max<long long>(0, left.count())));
                break;
            }
        }
        return got;
    }

    bool isRs232() override {
        termios t{};
        return ::tcgetattr(fd_, &t) == 0;  // any terminal device will carry the protocol
    }

  private:
    int fd_;
};

// Returns the first line of a sysfs attribute, or an empty string when the file is missing or
// unreadable.
std::string readSysfs(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string value;
    std::getline(in, value);
    return value;
}

}  // namespace

namespace {

class PosixSerialProvider : public SerialDeviceProvider {
  public:
    DeviceOpenResult open(const std::string& path) override;
};

}  // namespace

DeviceOpenResult PosixSerialProvider::open(const std::string& path) {
    DeviceOpenResult result;
    // O_NONBLOCK stops the open from waiting for carrier detect and stays set for the poll loops;
    // O_NOCTTY keeps the port from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        if (errno == EACCES || errno == EPERM) {
            result.message = noPermissionMessage(path, deviceGroup(path));
        } else if (errno == EBUSY) {
            // Another program opened it for itself alone.
            const auto holders = portHolders(path);
            result.message = holders.empty() ? TextMessage{msg::kPortInUse, {path}}
                                             : heldMessage(path, holders);
        } else if (errno == ENOENT) {
            result.message = {msg::kPortMissing, {path}};
        } else {
            result.message = {msg::kPortFailed, {path, std::string(std::strerror(errno))}};
        }
        return result;
    }
    // A regular file or another non-terminal opens fine but cannot take termios settings, so it is
    // closed and refused with ENOTTY.
    if (!::isatty(fd)) {
        ::close(fd);
        result.error = ENOTTY;
        result.message = {msg::kNotSerialDevice, {path}};
        return result;
    }
    // Without sharing: a second program opening the port is refused.
    if (::ioctl(fd, TIOCEXCL) != 0 && errno == EBUSY) {
        ::close(fd);
        // A TIOCEXCL failure with any other errno is ignored, and the open goes on without
        // exclusive mode.
        result.error = EBUSY;
        result.message = {msg::kPortInUse, {path}};
        return result;
    }
    // A program that shares the port (ModemManager probing it) would mix its bytes in.
    if (const auto holders = portHolders(path); !holders.empty()) {
        ::close(fd);
        result.error = EBUSY;
        result.message = heldMessage(path, holders);
        return result;
    }
    // portHolders leaves out the calling process, so the descriptor just opened never counts as a
    // holder of the port.
    result.device = std::make_unique<PosixSerialDevice>(fd);
    return result;
}

// One provider, built on first use, is shared by every caller.
SerialDeviceProvider& systemSerialProvider() {
    static PosixSerialProvider provider;
    return provider;
}

std::string defaultDevicePath(int portNumber) {
    // Port numbers count from 1: 3 gives /dev/ttyS2, and 0 or a negative number is taken as 1,
    // giving /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(std::max(portNumber, 1) - 1);
}

std::vector<SerialPortInfo> listSerialPorts() {
    namespace fs = std::filesystem;
    std::vector<SerialPortInfo> ports;
    std::error_code ec;
    // If /sys/class/tty cannot be opened, ec is set, the loop runs no times and an empty list is
    // returned.
    for (const auto& entry : fs::directory_iterator("/sys/class/tty", ec)) {
        const fs::path device = entry.path() / "device";
        // Entries without a device link have no backing device and are skipped.
        if (!fs::exists(device, ec)) continue;
        const std::string name = entry.path().filename().string();
        const fs::path devPath = fs::path("/dev") / name;
        const std::string driver = fs::read_symlink(device / "driver", ec).filename().string();
        SerialPortInfo info{devPath.string(), {}};
        // USB adapters: climb to the USB device that carries idVendor.
        fs::path usb = fs::canonical(device, ec);
        // canonical gives an empty path on error. Otherwise the walk climbs until a directory
        // holds idVendor or the root is reached.
        while (!usb.empty() && usb != usb.root_path() && !fs::exists(usb / "idVendor", ec))
            usb = usb.parent_path();
        if (!usb.empty() && fs::exists(usb / "idVendor", ec)) {
            const std::string vendor = readSysfs(usb / "idVendor");
            const std::string product = readSysfs(usb / "idProduct");
            std::string adapter = readSysfs(usb / "manufacturer");
            const std::string productName = readSysfs(usb / "product");
            if (!productName.empty()) adapter += (adapter.empty() ? "" : " ") + productName;
            const std::string serial = readSysfs(usb / "serial");
            // Four message forms cover an adapter with or without a name and with or without a
            // serial number; the name joins manufacturer and product with a space when both exist.
            if (adapter.empty())
                info.description = serial.empty()
                                       ? TextMessage{msg::kUsbAdapterUnnamed, {vendor, product}}
                                       : TextMessage{msg::kUsbAdapterUnnamedSerial,
                                                     {vendor, product, serial}};
            else
                info.description =
                    serial.empty() ? TextMessage{msg::kUsbAdapter, {adapter, vendor, product}}
                                   : TextMessage{msg::kUsbAdapterSerial,
                                                 {adapter, vendor, product, serial}};
        } else if (driver == "serial8250") {
            // Most of these are placeholders without hardware; only ones with a real UART count.
            const int fd = ::open(devPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            // Without linux/serial.h, present stays false and every serial8250 port is left out.
            bool present = false;
#ifdef ZID_HAVE_LINUX_SERIAL
            if (fd >= 0) {
                serial_struct ss{};
                // A port whose UART type the kernel reports as PORT_UNKNOWN counts as absent.
                present = ::ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
            }
#endif
            if (fd >= 0) ::close(fd);
            if (!present) continue;
            info.description = {msg::kBuiltInPort, {}};
        } else {
            info.description = driver.empty() ? TextMessage{msg::kSerialPort, {}}
                                              : TextMessage{msg::kSerialPortOf, {driver}};
        }
        ports.push_back(info);
    }
    // The comparison is on path strings, so /dev/ttyS10 sorts before /dev/ttyS2.
    std::sort(ports.begin(), ports.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    return ports;
}

}  // namespace zid
