// The simulated radio's line in memory, as the built-in ports use it where the system has
// no pseudo-terminals: what the port sees of it must be what it sees of a real line.
#include "sim/sim_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/link/radio_link.h"

namespace zid {
namespace {

using namespace std::chrono_literals;

// A provider that hands out the program's end of one line.
struct LineProvider : SerialDeviceProvider {
    std::shared_ptr<sim::MemoryLine> line = std::make_shared<sim::MemoryLine>();
    DeviceOpenResult open(const std::string&) override { return {line->openDevice(), 0, {}}; }
};

TEST(MemoryLine, CarriesBothWaysAtTheSpeedTheProgramSets) {
    LineProvider provider;
    CSerialPort port(&provider);
    port.setLineSettings("19200,N,8,2");
    ASSERT_TRUE(port.open());
    EXPECT_EQ(provider.line->speed(), 19200);
    ASSERT_TRUE(port.writeText("PROGRAM"));
    std::uint8_t got[16] = {};
    ASSERT_EQ(provider.line->receive(got, sizeof got, 100ms), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 7), "PROGRAM");
    const std::uint8_t ack = 0x06;
    provider.line->send(&ack, 1);
    std::uint8_t reply = 0;
    ASSERT_TRUE(port.readBytes(&reply, 1));
    EXPECT_EQ(reply, 0x06);
    port.setLineSettings("4800,N,8,2");
    EXPECT_EQ(provider.line->speed(), 4800);
}

TEST(MemoryLine, AWriteDiscardsWhatCameUnasked) {
    LineProvider provider;
    CSerialPort port(&provider);
    ASSERT_TRUE(port.open());
    const std::uint8_t stray[] = {0x55, 0xAA};
    provider.line->send(stray, 2);
    ASSERT_TRUE(port.writeByte(0x45));
    const std::uint8_t answer = 0x06;
    provider.line->send(&answer, 1);
    std::uint8_t got[2] = {};
    port.setReadTimeLimit(50);
    EXPECT_FALSE(port.readBytes(got, 2));  // only the answer is there
    provider.line->send(&answer, 1);
    ASSERT_TRUE(port.readBytes(got, 1));
    EXPECT_EQ(got[0], 0x06);
}

TEST(MemoryLine, AShortReadFailsOnlyOnceTheLimitHasRunOut) {
    LineProvider provider;
    CSerialPort port(&provider);
    ASSERT_TRUE(port.open());
    const std::uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    provider.line->send(nine, 9);
    port.setReadTimeLimit(200);
    std::uint8_t got[10] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port.readBytes(got, 10));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 190ms);
    // The tenth byte arriving while the read waits completes it.
    provider.line->send(nine, 9);
    std::thread late([&] {
        std::this_thread::sleep_for(50ms);
        provider.line->send(nine, 1);
    });
    EXPECT_TRUE(port.readBytes(got, 10));
    late.join();
    EXPECT_EQ(got[9], 1);
}

}  // namespace
}  // namespace zid
