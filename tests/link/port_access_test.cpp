// Why a serial device cannot be used: its owning group, and the programs that hold it.
#include "core/link/port_access.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/link/serial_system.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

namespace fs = std::filesystem;

TEST(PortAccess, ThePermissionTextNamesTheOwningGroup) {
    test::TempDir dir;
    test::writeFile(dir.file("ttyUSB9"), {0});
    const group* own = ::getgrgid(::getegid());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(deviceGroup(dir.file("ttyUSB9")), own->gr_name);
    EXPECT_EQ(deviceGroup(dir.file("missing")), "");
    EXPECT_EQ(noPermissionText("/dev/ttyUSB0", "uucp"),
              "Permission denied for /dev/ttyUSB0. Join the group \"uucp\" that owns it:  sudo "
              "usermod -aG uucp $USER  then log out and in again (or install the package's udev "
              "rule).");
    EXPECT_EQ(noPermissionText("/dev/ttyS0", "root").find("Join"), std::string::npos);
}

// A proc tree of our own: pid 812 (ModemManager) has the device open, pid 900 a lock file.
TEST(PortAccess, HoldersAreFoundInProcAndLockFiles) {
    test::TempDir dir;
    const fs::path device = dir.file("ttyUSB0");
    test::writeFile(device, {0});
    const fs::path proc = dir.file("proc");
    auto process = [&](long pid, const std::string& name, const fs::path& open) {
        const fs::path p = proc / std::to_string(pid);
        fs::create_directories(p / "fd");
        test::writeFile(p / "comm", std::vector<std::uint8_t>(name.begin(), name.end()));
        fs::create_symlink(open, p / "fd" / "3");
    };
    process(812, "ModemManager\n", device);
    process(813, "bash", dir.file("other"));
    process(::getpid(), "me", device);  // the asking program itself is no holder
    EXPECT_EQ(portHolders(device, proc, {}), std::vector<std::string>{"ModemManager (pid 812)"});

    const fs::path locks = dir.file("lock");
    fs::create_directories(locks);
    const std::string pid = "       900\n";
    test::writeFile(locks / "LCK..ttyUSB0", std::vector<std::uint8_t>(pid.begin(), pid.end()));
    process(900, "minicom", dir.file("elsewhere"));
    const auto holders = portHolders(device, proc, {locks});
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[1], "minicom (pid 900)");
    const std::string text = heldText(device.string(), holders);
    EXPECT_EQ(text.rfind(device.string() +
                             " is held by ModemManager (pid 812) and minicom (pid 900). Close that "
                             "program first. ModemManager takes new USB serial adapters",
                         0),
              0u)
        << text;
    EXPECT_EQ(heldText("/dev/ttyUSB0", {"minicom (pid 900)"}),
              "/dev/ttyUSB0 is held by minicom (pid 900). Close that program first.");
}

TEST(PortAccess, APseudoTerminalIsNeverReportedHeld) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    const int held = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_TRUE(portHolders(slave).empty());
    EXPECT_EQ(portProblem(slave), "");
    ::close(held);
    ::close(master);
}

TEST(PortAccess, PortNumbersAreTheBuiltInPorts) {
    EXPECT_EQ(defaultDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(defaultDevicePath(3), "/dev/ttyS2");
}

}  // namespace
}  // namespace zid
