/*
 * Joins a program-side SerialDevice to the simulated radio through two byte queues under one
 * mutex: the device's writes fill toRadio_, which receive drains, and send fills toProgram_, which
 * the device's read drains. One condition variable is notified after every append, waking waiters
 * at both ends, each rechecking its own predicate.
 */
#include "sim/sim_line.h"

#include <algorithm>

namespace zid::sim {

class MemoryLineDevice : public SerialDevice {
  public:
    explicit MemoryLineDevice(std::shared_ptr<MemoryLine> line) : line_(std::move(line)) {}

    bool configure(const LineSettings& settings) override {
        std::lock_guard<std::mutex> guard(line_->mutex_);
        line_->speed_ = settings.speed;
        return true;
    }
    // The line has no modem lines, so setting them always succeeds.
    bool setModemLines(bool, bool) override { return true; }
    bool purgeInput() override {
        std::lock_guard<std::mutex> guard(line_->mutex_);
        // Only the program's incoming queue is purged; bytes already sent toward the radio remain.
        line_->toProgram_.clear();
        return true;
    }
    bool write(const std::uint8_t* data, std::size_t count) override {
        {
            std::lock_guard<std::mutex> guard(line_->mutex_);
            line_->toRadio_.insert(line_->toRadio_.end(), data, data + count);
        }
        line_->changed_.notify_all();
        return true;
    }
    std::size_t read(std::uint8_t* data, std::size_t count,
                     std::chrono::milliseconds limit) override {
        std::unique_lock<std::mutex> lock(line_->mutex_);
        auto& queue = line_->toProgram_;
        // Waits for the whole count, up to limit; on timeout it returns whatever is queued,
        // possibly 0.
        line_->changed_.wait_for(lock, limit, [&] { return queue.size() >= count; });
        const std::size_t n = std::min(count, queue.size());
        std::copy_n(queue.begin(), n, data);
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    bool isRs232() override { return true; }

  private:
    std::shared_ptr<MemoryLine> line_;
};

std::unique_ptr<SerialDevice> MemoryLine::openDevice() {
    // shared_from_this needs the MemoryLine itself to be owned by a shared_ptr; each device then
    // keeps the line alive.
    return std::make_unique<MemoryLineDevice>(shared_from_this());
}

std::size_t MemoryLine::receive(std::uint8_t* data, std::size_t max,
                                std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Unlike the device's read, any one byte ends the wait.
    changed_.wait_for(lock, wait, [&] { return !toRadio_.empty(); });
    const std::size_t n = std::min(max, toRadio_.size());
    std::copy_n(toRadio_.begin(), n, data);
    toRadio_.erase(toRadio_.begin(), toRadio_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

void MemoryLine::send(const std::uint8_t* data, std::size_t count) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        toProgram_.insert(toProgram_.end(), data, data + count);
    }
    changed_.notify_all();
}

int MemoryLine::speed() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return speed_;
}

}  // namespace zid::sim
