#pragma once
// Records every byte that crosses the serial line, with a timestamp and its direction,
// so a failing transfer can be examined afterwards.
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "core/link/serial_device.h"

namespace zid {

class TraceLog {
  public:
    explicit TraceLog(const std::string& path);
    bool ok() const { return out_.good(); }
    void bytes(const char* direction, const std::uint8_t* data, std::size_t count);
    void note(const std::string& text);

  private:
    std::ofstream out_;
    std::chrono::steady_clock::time_point start_;
};

// Wraps a provider so that every device it opens is traced.
class TracingProvider : public SerialDeviceProvider {
  public:
    TracingProvider(SerialDeviceProvider& inner, std::shared_ptr<TraceLog> log)
        : inner_(inner), log_(std::move(log)) {}
    DeviceOpenResult open(const std::string& path) override;

  private:
    SerialDeviceProvider& inner_;
    std::shared_ptr<TraceLog> log_;
};

}  // namespace zid
