#pragma once
// The platform layer under the serial port: one open device, and a provider that opens
// devices by path. The POSIX implementation is posix_serial.h; tests substitute their own.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/numbered_text.h"

namespace zid {

// Speed, parity, data bits and stop bits, as in the mode text "9600,N,8,2".
struct LineSettings {
    int speed = 9600;
    char parity = 'N';  // N, E, O, M, S
    int dataBits = 8;
    int stopBits = 2;  // 1 or 2 (1.5 is taken as 2)
    static std::optional<LineSettings> parse(std::string_view modeText);
};

class SerialDevice {
  public:
    virtual ~SerialDevice() = default;
    virtual bool configure(const LineSettings& settings) = 0;
    // Devices without modem lines (a pseudo-terminal) accept this and do nothing.
    virtual bool setModemLines(bool dtr, bool rts) = 0;
    // Discards whatever has arrived and not been read.
    virtual bool purgeInput() = 0;
    virtual bool write(const std::uint8_t* data, std::size_t count) = 0;
    // Reads up to count bytes, waiting at most `limit` in all; returns the number read.
    virtual std::size_t read(std::uint8_t* data, std::size_t count,
                             std::chrono::milliseconds limit) = 0;
    virtual bool isRs232() = 0;
};

struct DeviceOpenResult {
    std::unique_ptr<SerialDevice> device;
    int error = 0;        // errno when the device did not open
    TextMessage message;  // what to tell the user when it did not
};

class SerialDeviceProvider {
  public:
    virtual ~SerialDeviceProvider() = default;
    virtual DeviceOpenResult open(const std::string& path) = 0;
};

// A serial device of this machine, with a description a person recognises.
struct SerialPortInfo {
    std::string path;
    TextMessage description;
};

}  // namespace zid
