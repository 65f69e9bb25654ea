#pragma once
// The serial devices of the machine the program runs on: termios devices on Linux
// (posix_serial.cpp), COM ports through the Win32 communications calls on Windows
// (win_serial.cpp). Exactly one of them is built.
#include "core/link/serial_device.h"

namespace zid {

// The provider the program uses unless told otherwise.
SerialDeviceProvider& systemSerialProvider();

// The device path that stands for port number n ("COMn") on this platform.
std::string defaultDevicePath(int portNumber);

// The serial devices of this machine, each with a description a person recognises (USB
// adapters with vendor and product, the system's own name of the port where it has one).
std::vector<SerialPortInfo> listSerialPorts();

// Empty when the device may be opened as far as one can tell without opening it;
// otherwise why not (no permission, held by another program).
TextMessage portProblem(const std::string& device);

}  // namespace zid
