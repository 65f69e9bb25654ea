/*
 * Converts stored settings to and from their text form: the model record split over two
 * colon-separated hex strings, the COM port, the close delay and the window placement. A
 * MemorySettingsStore stands in for the settings backend, so the startup read and the exit write
 * can be compared through its key-value map.
 */
#include "core/files/settings.h"

#include <gtest/gtest.h>

#include "tests/core/test_support.h"

namespace zid {
namespace {

TEST(Settings, ModelRecordNeedsTenValidBytes) {
    struct Case {
        const char* lastModel;
        const char* lastModel2;
        bool accepted;
    };
    const Case cases[] = {
        {"51:30:31:33:30:06:F0:40", "04:F0", true},
        {"51:30:31:33:30:06:f0:40", "4:F0", true},
        {"51:30:31:33:30:06:F0", "04:F0", false},        // 7 numbers
        {"51:30:31:33:30:06:F0:40:00", "04:F0", false},  // 9 numbers
        {"51:30:31:33:30:06:F0:40", "04", false},
        {"51:30:31:34:30:06:F0:40", "04:F0", false},   // Q0140 is no model
        {"51:30:31:33:30:00:F0:40", "04:F0", false},   // type 0
        {"51:30:31:33:30:06:1F0:40", "04:F0", false},  // not a byte
        {"51:30:31:33:30:06:F0:zz", "04:F0", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        // A record is accepted only with eight hex bytes in the first string and two in the
        // second; hex case and leading zeros do not matter.
        const auto record = parseModelRecord(c.lastModel, c.lastModel2);
        EXPECT_EQ(record.has_value(), c.accepted) << c.lastModel << " " << c.lastModel2;
        if (record) {
            EXPECT_EQ(formatLastModel(*record).substr(0, 14), "51:30:31:33:30");
            EXPECT_EQ(formatLastModel2(*record), "04:F0");
        }
    }
}

TEST(Settings, PortDelayAndPlacement) {
    // Ports 1 to 20 are kept; a missing, zero, negative or larger value reads as port 1.
    const std::pair<std::optional<long>, int> ports[] = {{std::nullopt, 1}, {0, 1}, {21, 1},
                                                         {20, 20},          {3, 3}, {-4, 1}};
    for (auto [stored, port] : ports) EXPECT_EQ(parseComPort(stored), port);
    // Only a stored 1 turns the close delay on; any other value or a missing one leaves it off.
    EXPECT_TRUE(parseCloseDelay(1));
    EXPECT_FALSE(parseCloseDelay(2));
    EXPECT_FALSE(parseCloseDelay(std::nullopt));

    const WindowPlacement p{2, 1, -1, -1, -8, -8, 10, 20, 810, 620};
    EXPECT_EQ(formatWindowPlacement(p), "2:1:-1:-1:-8:-8:10:20:810:620");
    EXPECT_EQ(parseWindowPlacement(formatWindowPlacement(p)), p);
    // A placement needs exactly ten numeric fields.
    EXPECT_FALSE(parseWindowPlacement("1:2:3:4:5:6:7:8:9"));
    EXPECT_FALSE(parseWindowPlacement("1:2:3:4:5:6:7:8:9:x"));
}

TEST(Settings, StartupReadsDefaultsAndExitWritesEverything) {
    MemorySettingsStore store;
    // With an empty store, the last file path falls back to the folder passed in.
    AppSettings read = readStartupSettings(store, "/home/user/Documents/");
    EXPECT_EQ(read.modelRecord, defaultModelRecord());
    EXPECT_FALSE(read.modelRecordFromStore);
    EXPECT_EQ(read.comPort, 1);
    EXPECT_EQ(read.lastFilePath, "/home/user/Documents/");
    EXPECT_FALSE(readWindowPlacement(store));

    AppSettings changed = read;
    changed.modelRecord = test::record("Q0110", 2, 0x10, 0xFF, 0xF1, 0xF0);
    changed.comPort = 0x107;  // only the low 8 bits are kept
    changed.comCloseDelay = true;
    changed.lastFilePath = "/data/radios/";
    writeExitSettings(store, changed);
    writeWindowPlacement(store, WindowPlacement{0, 3, 0, 0, 0, 0, 1, 2, 3, 4});
    EXPECT_EQ(store.values["Backup/LastModel"], "51:30:31:31:30:02:F1:10");
    EXPECT_EQ(store.values["Backup/ComPort"], "7");

    read = readStartupSettings(store, "/elsewhere/");
    EXPECT_EQ(read.modelRecord, changed.modelRecord);
    EXPECT_TRUE(read.modelRecordFromStore);
    EXPECT_EQ(read.comPort, 7);
    EXPECT_TRUE(read.comCloseDelay);
    EXPECT_EQ(read.lastFilePath, "/data/radios/");
    EXPECT_EQ(readWindowPlacement(store)->showState, 3);

    // Non-numeric stored values fall back to their defaults rather than failing the read.
    store.values["Backup/ComCloseDelay"] = "yes";
    store.values["Backup/ComPort"] = "COM3";
    read = readStartupSettings(store, "/elsewhere/");
    EXPECT_FALSE(read.comCloseDelay);
    EXPECT_EQ(read.comPort, 1);
}

}  // namespace
}  // namespace zid
