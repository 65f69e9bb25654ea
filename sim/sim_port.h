#pragma once
// The port names "sim", "sim2", "sim3", ...: simulated radios started in-process, each on
// a line of its own (a pseudo-terminal, or a line in memory on Windows).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/link/serial_device.h"
#include "sim/sim_radio.h"
#include "sim/sim_server.h"

namespace zid::sim {

inline constexpr char kSimPortName[] = "sim";

// "sim", or "sim" followed by a number from 2 to 99.
bool isSimPortName(const std::string& path);

// Opens a simulated port name as a simulated radio (made on first use of that name by
// `makeRadio`) and every other path through `inner`. Safe to open from several threads.
class SimAwareProvider : public SerialDeviceProvider {
  public:
    using RadioMaker = std::function<std::unique_ptr<SimRadio>()>;
    SimAwareProvider(SerialDeviceProvider& inner, RadioMaker makeRadio)
        : inner_(inner), makeRadio_(std::move(makeRadio)) {}
    DeviceOpenResult open(const std::string& path) override;
    // The server behind a simulated port name, once opened.
    SimServer* server(const std::string& name = kSimPortName);

  private:
    SerialDeviceProvider& inner_;
    RadioMaker makeRadio_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<SimServer>> servers_;
};

}  // namespace zid::sim
