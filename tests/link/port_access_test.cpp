// Why a serial device cannot be used: its owning group, and the programs that hold it.
#include "core/link/port_access.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/link/serial_port.h"
#include "core/link/serial_system.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

namespace fs = std::filesystem;

// Words a message with the built-in English texts, so the expectations can compare whole
// sentences.
std::string english(const TextMessage& message) {
    return formatText(LanguageTexts::builtinEnglish(), message);
}

TEST(PortAccess, ThePermissionTextNamesTheOwningGroup) {
    test::TempDir dir;
    test::writeFile(dir.file("ttyUSB9"), {0});
    // A newly written file is expected to carry the process's effective group, which deviceGroup
    // should report by name.
    const group* own = ::getgrgid(::getegid());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(deviceGroup(dir.file("ttyUSB9")), own->gr_name);
    // A path that does not exist has no group and gives empty text.
    EXPECT_EQ(deviceGroup(dir.file("missing")), "");
    EXPECT_EQ(english(noPermissionMessage("/dev/ttyUSB0", "uucp")),
              "Permission denied for /dev/ttyUSB0. Join the group \"uucp\" that owns it:  sudo "
              "usermod -aG uucp $USER  then log out and in again (or install the package's udev "
              "rule).");
    // With the group root, the advice to join the group is left out.
    EXPECT_EQ(english(noPermissionMessage("/dev/ttyS0", "root")).find("Join"), std::string::npos);
}

// A proc tree of our own: pid 812 (ModemManager) has the device open, pid 900 a lock file.
TEST(PortAccess, HoldersAreFoundInProcAndLockFiles) {
    test::TempDir dir;
    const fs::path device = dir.file("ttyUSB0");
    test::writeFile(device, {0});
    const fs::path proc = dir.file("proc");
    // Builds a fake proc entry: comm holds the program name, and fd/3 is a symlink to the path the
    // process has open.
    auto process = [&](long pid, const std::string& name, const fs::path& open) {
        const fs::path p = proc / std::to_string(pid);
        fs::create_directories(p / "fd");
        test::writeFile(p / "comm", std::vector<std::uint8_t>(name.begin(), name.end()));
        fs::create_symlink(open, p / "fd" / "3");
    };
    // The comm text ends in a newline, which must not appear in the holder's name.
    process(812, "ModemManager\n", device);
    process(813, "bash", dir.file("other"));
    // The process's own pid points at the device too, but the asking program is skipped. The bash
    // entry is skipped because it points at another file.
    process(::getpid(), "me", device);  // the asking program itself is no holder
    EXPECT_EQ(portHolders(device, proc, {}), std::vector<std::string>{"ModemManager (pid 812)"});

    const fs::path locks = dir.file("lock");
    fs::create_directories(locks);
    // A lock file holds the pid padded with spaces and ending in a newline. Pid 900 does not have
    // the device open in proc, so only the lock directory names it.
    const std::string pid = "       900\n";
    test::writeFile(locks / "LCK..ttyUSB0", std::vector<std::uint8_t>(pid.begin(), pid.end()));
    process(900, "minicom", dir.file("elsewhere"));
    const auto holders = portHolders(device, proc, {locks});
    ASSERT_EQ(holders.size(), 2u);
    // Holders found in proc come first and lock-file holders after them.
    EXPECT_EQ(holders[1], "minicom (pid 900)");
    const std::string text = english(heldMessage(device.string(), holders));
    // rfind at position 0 checks only the start of the text, since the message goes on with more
    // about ModemManager.
    EXPECT_EQ(text.rfind(device.string() +
                             " is held by ModemManager (pid 812) and minicom (pid 900). Close that "
                             "program first. ModemManager takes new USB serial adapters",
                         0),
              0u)
        << text;
    // Without ModemManager among the holders, no extra sentence follows.
    EXPECT_EQ(english(heldMessage("/dev/ttyUSB0", {"minicom (pid 900)"})),
              "/dev/ttyUSB0 is held by minicom (pid 900). Close that program first.");
}

TEST(PortAccess, APseudoTerminalIsNeverReportedHeld) {
    // A real pseudo terminal is opened. Its slave side, held open here, must still yield neither
    // holders nor a problem text.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slave = ::ptsname(master);
    const int held = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_TRUE(portHolders(slave).empty());
    EXPECT_TRUE(portProblem(slave).empty());
    ::close(held);
    ::close(master);
}

// Why a port does not open is worded by whoever shows it, in the texts it speaks.
TEST(PortAccess, PortMessagesSpeakTheTextsTheyAreGiven) {
    // The marker texts word each message as its code and arguments between angle brackets, so the
    // tests see what was chosen rather than the English wording.
    const LanguageTexts& texts = test::markerTexts();
    test::TempDir dir;
    test::writeFile(dir.file("plain"), {0});
    const std::string plain = dir.file("plain").string();
    // A missing device and an unusable plain file give different codes. An empty group takes a
    // code without the group argument. Three holders split into all but the last, joined by
    // commas, and the last one. ModemManager selects codes of its own.
    const struct {
        TextMessage message;
        std::string worded;
    } cases[] = {
        {systemSerialProvider().open("/nonexistent/ttyZ").message, "<1840|/nonexistent/ttyZ>"},
        {systemSerialProvider().open(plain).message, "<1842|" + plain + ">"},
        {noPermissionMessage("/dev/ttyUSB0", "dialout"),
         "<1845|/dev/ttyUSB0|dialout|dialout>"},
        {noPermissionMessage("/dev/ttyUSB0", ""), "<1844|/dev/ttyUSB0>"},
        {heldMessage("/dev/ttyUSB0", {"minicom (pid 9)"}), "<1846|/dev/ttyUSB0|minicom (pid 9)>"},
        {heldMessage("/dev/ttyUSB0", {"a (pid 1)", "b (pid 2)", "c (pid 3)"}),
         "<1847|/dev/ttyUSB0|a (pid 1), b (pid 2)|c (pid 3)>"},
        {heldMessage("/dev/ttyUSB0", {"ModemManager (pid 8)"}),
         "<1848|/dev/ttyUSB0|ModemManager (pid 8)>"},
        {heldMessage("/dev/ttyUSB0", {"minicom (pid 9)", "ModemManager (pid 8)"}),
         "<1849|/dev/ttyUSB0|minicom (pid 9)|ModemManager (pid 8)>"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatText(texts, c.message), c.worded);

    // The port keeps what its device said, and says itself when the line settings fail.
    CSerialPort port;
    // Setting the path of a closed port only stores it.
    ASSERT_TRUE(port.setDevicePath("/nonexistent/ttyZ"));
    EXPECT_FALSE(port.open());
    // The failed open keeps the provider's message, so the port repeats the device's own error.
    EXPECT_EQ(formatText(texts, port.lastOpenError()), "<1840|/nonexistent/ttyZ>");
}

TEST(PortAccess, PortNumbersAreTheBuiltInPorts) {
    // Port number n maps to ttyS(n - 1).
    EXPECT_EQ(defaultDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(defaultDevicePath(3), "/dev/ttyS2");
}

}  // namespace
}  // namespace zid
