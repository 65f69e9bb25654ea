#pragma once
// Serial devices through termios: real ports, USB adapters and pseudo-terminals.
#include "link/serial_device.h"

namespace zid {

class PosixSerialProvider : public SerialDeviceProvider {
  public:
    DeviceOpenResult open(const std::string& path) override;
};

// The provider the program uses unless told otherwise.
SerialDeviceProvider& posixSerialProvider();

// The device path that stands for port number n ("COMn") on this platform.
std::string defaultDevicePath(int portNumber);

// The serial devices of this machine: USB adapters with vendor, product and serial
// number, and built-in ports that answer as such.
std::vector<SerialPortInfo> listSerialPorts();

}  // namespace zid
