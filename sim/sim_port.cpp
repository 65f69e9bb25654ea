/*
 * Recognises simulated port names and opens them: SimAwareProvider keeps one SimServer per name,
 * made from makeRadio_ on the first open and reused afterwards, and passes every other path to the
 * inner provider. A server offering an in-memory line returns it directly; otherwise its
 * pseudo-terminal path is opened through the inner provider.
 */
#include "sim/sim_port.h"

#include <algorithm>
#include <cctype>

#include "core/text/message_ids.h"

namespace zid::sim {

bool isSimPortName(const std::string& path) {
    if (path == kSimPortName) return true;
    const std::string digits = path.substr(std::min(path.size(), std::size_t{3}));
    // Beyond the bare name, only the name followed by a number from 2 to 99 without a leading zero
    // is a port.
    if (path.rfind(kSimPortName, 0) != 0 || digits.empty() || digits.size() > 2 ||
        digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c) != 0; }))
        return false;
    return std::stoi(digits) >= 2;
}

SimServer* SimAwareProvider::server(const std::string& name) {
    std::lock_guard<std::mutex> guard(mutex_);
    const auto it = servers_.find(name);
    return it == servers_.end() ? nullptr : it->second.get();
}

DeviceOpenResult SimAwareProvider::open(const std::string& path) {
    if (!isSimPortName(path)) return inner_.open(path);
    std::string ptyPath;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        std::unique_ptr<SimServer>& server = servers_[path];
        if (!server) {
            std::unique_ptr<SimRadio> radio = makeRadio_ ? makeRadio_() : nullptr;
            if (!radio) {
                // The empty slot servers_[path] inserted is erased, so a later open of the same
                // name tries again.
                servers_.erase(path);
                return DeviceOpenResult{nullptr, 0, {msg::kNoSimulatedRadio, {}}};
            }
            server = std::make_unique<SimServer>(std::move(radio));
            std::string error;
            if (!server->start(&error)) {
                servers_.erase(path);
                return DeviceOpenResult{nullptr, 0, {msg::kSimulatorFailed, {error}}};
            }
        }
        if (auto line = server->openLine()) return DeviceOpenResult{std::move(line), 0, {}};
        ptyPath = server->path();
    }
    // The pseudo-terminal is opened after the lock is released.
    return inner_.open(ptyPath);
}

}  // namespace zid::sim
