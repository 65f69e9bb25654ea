#pragma once
// The port name "sim": a simulated radio started in-process on a pseudo-terminal.
#include <functional>
#include <memory>
#include <string>

#include "link/serial_device.h"
#include "sim_radio.h"
#include "sim_server.h"

namespace zid::sim {

inline constexpr char kSimPortName[] = "sim";

// Opens "sim" as a simulated radio (made on first use by `makeRadio`) and every other
// path through `inner`.
class SimAwareProvider : public SerialDeviceProvider {
  public:
    using RadioMaker = std::function<std::unique_ptr<SimRadio>()>;
    SimAwareProvider(SerialDeviceProvider& inner, RadioMaker makeRadio)
        : inner_(inner), makeRadio_(std::move(makeRadio)) {}
    DeviceOpenResult open(const std::string& path) override;
    SimServer* server() { return server_.get(); }

  private:
    SerialDeviceProvider& inner_;
    RadioMaker makeRadio_;
    std::unique_ptr<SimServer> server_;
};

}  // namespace zid::sim
