#include "sim_port.h"

namespace zid::sim {

DeviceOpenResult SimAwareProvider::open(const std::string& path) {
    if (path != kSimPortName) return inner_.open(path);
    if (!server_) {
        std::unique_ptr<SimRadio> radio = makeRadio_ ? makeRadio_() : nullptr;
        if (!radio) return DeviceOpenResult{nullptr, 0, "no simulated radio was set up"};
        server_ = std::make_unique<SimServer>(std::move(radio));
        std::string error;
        if (!server_->start(&error)) {
            server_.reset();
            return DeviceOpenResult{nullptr, 0, "cannot start the simulated radio: " + error};
        }
    }
    return inner_.open(server_->path());
}

}  // namespace zid::sim
