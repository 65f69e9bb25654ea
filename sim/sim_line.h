#pragma once
// A serial line inside the program: the program's end is a SerialDevice, the radio's end
// is read and written by the simulated radio's server. Serves the built-in simulated ports
// where the system has no pseudo-terminals.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "core/link/serial_device.h"

namespace zid::sim {

class MemoryLine : public std::enable_shared_from_this<MemoryLine> {
  public:
    // The program's end; the line lives as long as any device on it.
    std::unique_ptr<SerialDevice> openDevice();

    // The radio's end: what the program sent (at most `max` bytes, waiting at most `wait`
    // for the first), and the radio's answer.
    std::size_t receive(std::uint8_t* data, std::size_t max, std::chrono::milliseconds wait);
    void send(const std::uint8_t* data, std::size_t count);
    // The speed the program last set, as a UART on the line would run.
    int speed() const;

  private:
    friend class MemoryLineDevice;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::uint8_t> toRadio_;
    std::deque<std::uint8_t> toProgram_;
    int speed_ = 9600;
};

}  // namespace zid::sim
