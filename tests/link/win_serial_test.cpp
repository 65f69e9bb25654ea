// COM ports on Windows: their names, and what a port that cannot be opened says.
#include <gtest/gtest.h>

#include "core/link/serial_system.h"

namespace zid {
namespace {

// Port numbers become "COM" plus the decimal number with no padding, so 12 gives "COM12".
TEST(WindowsSerial, PortNumbersAreComNames) {
    EXPECT_EQ(defaultDevicePath(1), "COM1");
    EXPECT_EQ(defaultDevicePath(12), "COM12");
}

TEST(WindowsSerial, AMissingPortIsNamedAsWindowsShowsIt) {
    // The plain name, the "\\.\" device-namespace form and a lowercase name must all report the
    // port as "COM97".
    for (const char* name : {"COM97", "\\\\.\\COM97", "com97"}) {
        const DeviceOpenResult result = systemSerialProvider().open(name);
        EXPECT_EQ(result.device, nullptr) << name;
        EXPECT_EQ(formatText(LanguageTexts::builtinEnglish(), result.message),
                  "COM97 does not exist on this computer.")
            << name;
    }
}

TEST(WindowsSerial, TheListHoldsComPortsInNumberOrder) {
    int last = 0;
    for (const SerialPortInfo& port : listSerialPorts()) {
        // rfind at position 0 tests for the "COM" prefix; ASSERT stops this test so stoi never
        // parses a non-COM name.
        ASSERT_EQ(port.path.rfind("COM", 0), 0u) << port.path;
        const int number = std::stoi(port.path.substr(3));
        // Strictly increasing numbers mean numeric order with no duplicates, so COM2 comes before
        // COM10.
        EXPECT_GT(number, last) << port.path;
        last = number;
        // Every listed port must also have a non-empty description in English.
        EXPECT_FALSE(formatText(LanguageTexts::builtinEnglish(), port.description).empty())
            << port.path;
    }
}

}  // namespace
}  // namespace zid
