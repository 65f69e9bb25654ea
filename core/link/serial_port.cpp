/*
 * Implements the serial port: turning mode text such as "9600,N,8,2" into LineSettings, opening a
 * device for the stored path through the provider, and the byte-level writes and exact-count
 * reads. open() gets the device, sizes the buffers, applies the line settings and then raises DTR
 * with RTS low. Changing the path or port number reopens a port that is open, and changing the
 * line settings reconfigures it. Each write first purges unread input, and each read waits
 * readTimeLimit_ plus readTimePerByte_ for every byte asked for.
 */
#include "core/link/serial_port.h"

#include <cctype>
#include <chrono>
#include <thread>

#include "core/link/serial_system.h"
#include "core/text/message_ids.h"

namespace zid {

namespace {

// The speeds a UART of either system is set to by number.
bool isLineSpeed(int speed) {
    for (int known : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        if (speed == known) return true;
    return false;
}

}  // namespace

// Spaces are dropped and fields are split on commas; an empty field keeps its default. For
// example, "9600, e,8" gives 9600 with parity 'E', 8 data bits and the default 2 stop bits, while
// "9600,N,8,2,1" fails because it has five fields.
std::optional<LineSettings> LineSettings::parse(std::string_view text) {
    LineSettings s;
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == ' ') continue;
        if (c == ',') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    // parts always holds at least one entry after the final push, so this rejects only an empty
    // speed field, as in "" or ",N".
    if (parts.empty() || parts[0].empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        s.speed = std::stoi(parts[0], &used);
        // stoi stops at the first character it cannot use, so "9600x" sets used to 4 of 5 and is
        // rejected. Text that is not a number at all makes stoi throw, which the catch below turns
        // into nullopt.
        if (used != parts[0].size() || !isLineSpeed(s.speed)) return std::nullopt;
        if (parts.size() > 1 && !parts[1].empty()) {
            const char p = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
            if (std::string_view("NEOMS").find(p) == std::string_view::npos || parts[1].size() != 1)
                return std::nullopt;
            s.parity = p;
        }
        if (parts.size() > 2 && !parts[2].empty()) {
            s.dataBits = std::stoi(parts[2], &used);
            if (used != parts[2].size() || s.dataBits < 5 || s.dataBits > 8) return std::nullopt;
        }
        if (parts.size() > 3 && !parts[3].empty()) {
            if (parts[3] == "1")
                s.stopBits = 1;
            else if (parts[3] == "2" || parts[3] == "1.5")
                s.stopBits = 2;
            else
                return std::nullopt;
        }
        if (parts.size() > 4) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return s;
}

// A null provider means the system provider. The path starts as the one for port 1, matching
// portNumber_.
CSerialPort::CSerialPort(SerialDeviceProvider* provider)
    : provider_(provider ? provider : &systemSerialProvider()),
      devicePath_(defaultDevicePath(1)),
      receiveBuffer_(512),
      transmitBuffer_(512) {}

CSerialPort::~CSerialPort() = default;

bool CSerialPort::setPortNumber(std::uint8_t number) {
    // A zero number keeps the stored number and path but still reopens a port that is open.
    if (number != 0) {
        portNumber_ = number;
        devicePath_ = defaultDevicePath(number);
    }
    if (!open_) return true;
    close();
    return open();
}

bool CSerialPort::setDevicePath(std::string path) {
    devicePath_ = std::move(path);
    if (!open_) return true;
    close();
    return open();
}

bool CSerialPort::setOpenState(bool open) {
    if (open == open_) return true;
    return open ? this->open() : close();
}

bool CSerialPort::open() {
    lastOpenError_ = {};
    DeviceOpenResult result = provider_->open(devicePath_);
    if (!result.device) {
        lastOpenError_ = result.message;
        return false;
    }
    device_ = std::move(result.device);
    open_ = true;
    // The device is held and open_ is already true before these steps, so a failure here or below
    // returns false with the port still marked open.
    if (!setReceiveBufferSize(receiveBufferSize_) || !setTransmitBufferSize(transmitBufferSize_))
        return false;
    if (!applyLineSettings()) {
        lastOpenError_ = {msg::kLineSettingsRefused, {lineSettings_, devicePath_}};
        return false;
    }
    return device_->setModemLines(true, false);
}

// Returns whether a device was held, so closing an already closed port returns false.
// setOpenState(false) returns true earlier in that case.
bool CSerialPort::close() {
    open_ = false;
    const bool had = device_ != nullptr;
    device_.reset();
    return had;
}

bool CSerialPort::setReceiveBufferSize(std::uint16_t size) {
    receiveBufferSize_ = size;
    receiveBuffer_.assign(size, 0);
    return true;  // the driver's queues size themselves here
}

bool CSerialPort::setTransmitBufferSize(std::uint16_t size) {
    transmitBufferSize_ = size;
    transmitBuffer_.assign(size, 0);
    return true;
}

bool CSerialPort::setLineSettings(std::string_view modeText) {
    lineSettings_.clear();
    for (char c : modeText)
        if (c != ' ') lineSettings_ += c;
    return open_ ? applyLineSettings() : true;
}

bool CSerialPort::applyLineSettings() {
    if (!device_) return false;
    const auto settings = LineSettings::parse(lineSettings_);
    if (!settings) return false;
    // DTR is raised and RTS lowered both before and after configure, so the lines end in that
    // state whatever configure leaves.
    if (!device_->setModemLines(true, false)) return false;
    if (!device_->configure(*settings)) return false;
    return device_->setModemLines(true, false);
}

bool CSerialPort::setReadTimeLimit(std::uint32_t ms) {
    readTimeLimit_ = ms;
    return open_ ? applyTimeLimits() : true;
}

bool CSerialPort::writeBytes(const std::uint8_t* data, std::uint16_t count) {
    if (!device_) return false;
    // Purging here means a reply read after this write holds only bytes that arrived after it.
    device_->purgeInput();
    return device_->write(data, count);
}

bool CSerialPort::writeText(std::string_view text) {
    return writeBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                      static_cast<std::uint16_t>(text.size()));
}

bool CSerialPort::writeByte(std::uint8_t byte) {
    return writeBytes(&byte, 1);
}

bool CSerialPort::readBytes(std::uint8_t* data, std::uint16_t count) {
    if (!device_) return false;
    // The limit covers the whole request. For example, a 1000 ms limit with 2 ms per byte and 32
    // bytes allows 1064 ms. The product is computed in 64 bits.
    const auto limit = std::chrono::milliseconds(
        readTimeLimit_ + static_cast<std::uint64_t>(readTimePerByte_) * count);
    return device_->read(data, count, limit) >= count;
}

bool CSerialPort::isRs232() {
    wait(10);
    const bool result = device_ && device_->isRs232();
    wait(10);
    wait(10);
    return result;
}

void CSerialPort::busyWait(std::uint32_t ms) {
    // A sleep serves here: like the tick-counter spin it never dispatches messages.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace zid
