// A simulated radio's line in memory, for systems without pseudo-terminals.
#include "sim/sim_server.h"

namespace zid::sim {

// The memory line needs no setup, so start always succeeds and leaves the error untouched.
bool SimServer::start(std::string*) {
    line_ = std::make_shared<MemoryLine>();
    running_ = true;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SimServer::stop() {
    if (running_.exchange(false) && thread_.joinable()) thread_.join();
    // Joining again covers a thread still joinable after running_ was already false.
    if (thread_.joinable()) thread_.join();
}

int SimServer::lineSpeed() const {
    return line_ ? line_->speed() : 0;
}

long SimServer::readLine(std::uint8_t* data, std::size_t size) {
    // The 20 ms wait bounds each read, so serve rechecks running_ regularly.
    return static_cast<long>(line_->receive(data, size, std::chrono::milliseconds(20)));
}

long SimServer::writeLine(const std::uint8_t* data, std::size_t size) {
    // Every byte is reported as taken.
    line_->send(data, size);
    return static_cast<long>(size);
}

std::unique_ptr<SerialDevice> SimServer::openLine() {
    return line_ ? line_->openDevice() : nullptr;
}

}  // namespace zid::sim
