#pragma once
// Puts a SimRadio on a line served by a thread of its own, with the timing of a real line
// when asked: 11 bits a character at the line speed, and a turnaround latency. The line is a
// pseudo-terminal (sim_server_pty.cpp) or, on Windows, a line in memory
// (sim_server_memory.cpp).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/link/serial_device.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"

namespace zid::sim {

class SimServer {
  public:
    explicit SimServer(std::unique_ptr<SimRadio> radio);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Opens the line and starts serving; false with a reason when it cannot.
    bool start(std::string* error = nullptr);
    void stop();
    // The path a program opens as its serial port (a pseudo-terminal).
    const std::string& path() const { return path_; }
    // The program's end of a line in memory; nullptr where the line is opened by its path.
    std::unique_ptr<SerialDevice> openLine();
    // The radio, for inspection once the server is stopped (or under lock()).
    SimRadio& radio() { return *radio_; }
    // Puts another radio on the line, as on a production line; nullptr leaves the line
    // silent, as when the radio is unplugged. Returns the radio taken off. The line's
    // timing stays that of the radio the server started with.
    std::unique_ptr<SimRadio> swapRadio(std::unique_ptr<SimRadio> radio);
    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }

  private:
    void serve();
    int lineSpeed() const;
    // Up to size bytes from the program, waiting a short while for them; 0 when none came.
    long readLine(std::uint8_t* data, std::size_t size);
    // Bytes to the program; how many were taken, or 0 or less when none.
    long writeLine(const std::uint8_t* data, std::size_t size);

    std::unique_ptr<SimRadio> radio_;
    SimOptions options_;  // the line's timing
    int master_ = -1;
    int slave_ = -1;  // held open so the line stays up between the program's opens
    std::string path_;
    std::shared_ptr<MemoryLine> line_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::mutex mutex_;
};

}  // namespace zid::sim
