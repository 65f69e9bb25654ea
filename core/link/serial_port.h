#pragma once
// The serial port the radio is cabled to: open by number or path, line settings, read
// time limit, and the byte-level write and exact-count read the protocol is built on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/serial_device.h"

namespace zid {

class CSerialPort {
  public:
    explicit CSerialPort(SerialDeviceProvider* provider = nullptr);
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Port number 1 to 20 ("COMn"); a non-zero number replaces the stored one and the
    // device path that goes with it; an open port is reopened.
    bool setPortNumber(std::uint8_t number);
    std::uint8_t portNumber() const { return portNumber_; }
    // On this platform a port is a device path; setting one keeps the number.
    bool setDevicePath(std::string path);
    const std::string& devicePath() const { return devicePath_; }
    void setProvider(SerialDeviceProvider* provider) { provider_ = provider; }

    bool setOpenState(bool open);
    bool isOpen() const { return open_; }
    bool open();
    bool close();
    // Why the last open failed, for the user; empty when it did not fail or did not say.
    const TextMessage& lastOpenError() const { return lastOpenError_; }

    bool setReceiveBufferSize(std::uint16_t size);
    bool setTransmitBufferSize(std::uint16_t size);
    bool setLineSettings(std::string_view modeText);
    std::string lineSettings() const { return lineSettings_; }
    bool setReadTimeLimit(std::uint32_t ms);
    std::uint32_t readTimeLimit() const { return readTimeLimit_; }
    void setReadTimePerByte(std::uint32_t ms) { readTimePerByte_ = ms; }

    // Every write first discards what arrived unasked.
    bool writeBytes(const std::uint8_t* data, std::uint16_t count);
    bool writeText(std::string_view text);
    bool writeByte(std::uint8_t byte);
    // Exactly count bytes within the read time limit, or failure.
    bool readBytes(std::uint8_t* data, std::uint16_t count);

    bool isRs232();
    std::uint32_t closeDelay() const { return closeDelay_; }
    void setCloseDelay(std::uint32_t flag) { closeDelay_ = flag; }

    static void busyWait(std::uint32_t ms);
    // The short waits the protocol requires; tests that need no real time replace them.
    void setWaitFunction(std::function<void(std::uint32_t)> wait) { wait_ = std::move(wait); }
    void wait(std::uint32_t ms) {
        if (wait_)
            wait_(ms);
        else
            busyWait(ms);
    }
    // Keeps the user interface alive during long transfers; set by whoever shows it.
    void setMessagePump(std::function<void()> pump) { pump_ = std::move(pump); }
    void messagePump() {
        if (pump_) pump_();
    }

  protected:
    bool applyLineSettings();
    bool applyTimeLimits() { return true; }  // read limits are applied per read

  private:
    SerialDeviceProvider* provider_;
    std::unique_ptr<SerialDevice> device_;
    std::uint32_t closeDelay_ = 0;
    bool open_ = false;
    std::uint8_t portNumber_ = 1;
    std::string devicePath_;
    std::uint16_t receiveBufferSize_ = 512;
    std::uint16_t transmitBufferSize_ = 512;
    std::vector<std::uint8_t> receiveBuffer_;
    std::vector<std::uint8_t> transmitBuffer_;
    std::string lineSettings_ = "9600,N,8,2";
    std::uint32_t readTimeLimit_ = 1000;
    std::uint32_t readTimePerByte_ = 0;
    TextMessage lastOpenError_;
    std::function<void()> pump_;
    std::function<void(std::uint32_t)> wait_;
};

}  // namespace zid
