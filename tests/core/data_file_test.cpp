#include "files/data_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "channels/channel_store.h"
#include "features/configuration.h"
#include "test_support.h"

namespace zid {
namespace {

using namespace layout;
using test::readFile;
using test::writeFile;

class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeNew(image, test::record("Q0130", 7, 0x50, 4));
        ChannelStore store(image);
        store.createChannel(0, 0);
        store.setChannelFrequency(0, 0, false, "480.0");
        image.takeSnapshot();
    }
    std::vector<std::uint8_t> savedBytes() {
        const auto path = dir.file("a.dat");
        EXPECT_EQ(saveDataFile(image, path).result, SaveResult::Written);
        return readFile(path);
    }
    RadioImage image;
    test::TempDir dir;
};

TEST_F(DataFileTest, SaveThenLoadGivesTheSameImage) {
    const auto bytes = savedBytes();
    ASSERT_EQ(bytes.size(), kDataFileSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "VRT58M\xFF\xFF\xFF\xFFV2.10Q0130", 20), 0);
    EXPECT_EQ(bytes[20], 7);
    EXPECT_EQ(bytes[63], 0xFF);
    EXPECT_EQ(std::memcmp(bytes.data() + 64 + kVersionStamp, "V2.10", 5), 0);

    RadioImage loaded;
    std::string version;
    ASSERT_EQ(loadDataFile(loaded, dir.file("a.dat"), &version), LoadResult::Loaded);
    EXPECT_EQ(version, "V2.10");
    EXPECT_EQ(loaded.transfer(), image.working());
    loaded.copyTransferToWorking();
    acceptTransferredImage(loaded);
    EXPECT_EQ(loaded.working(), image.working());
}

TEST_F(DataFileTest, OldV01FilesHaveA50ByteHeader) {
    auto bytes = savedBytes();
    std::memcpy(bytes.data() + 10, "V01  ", 5);
    bytes.erase(bytes.begin() + 50, bytes.begin() + 64);
    writeFile(dir.file("old.dat"), bytes);
    RadioImage loaded;
    ASSERT_EQ(loadDataFile(loaded, dir.file("old.dat")), LoadResult::Loaded);
    EXPECT_EQ(loaded.transfer(), image.working());
}

TEST_F(DataFileTest, RefusedFilesLeaveTheImageAlone) {
    auto good = savedBytes();
    auto badMagic = good;
    badMagic[3] = 'X';
    auto unknownModel = good;
    unknownModel[19] = '9';
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"bad magic", badMagic},
        {"unknown model", unknownModel},
        {"empty", {}},
        {"garbage", {1, 2, 3, 4, 5}},
        {"header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)}};
    for (const auto& [what, bytes] : cases) {
        writeFile(dir.file("bad.dat"), bytes);
        RadioImage loaded;
        loaded.transfer().main[100] = 0x42;
        const ImageCopy before = loaded.transfer();
        EXPECT_EQ(loadDataFile(loaded, dir.file("bad.dat")), LoadResult::NotDataFile) << what;
        EXPECT_EQ(loaded.transfer(), before) << what;
    }
    RadioImage loaded;
    EXPECT_EQ(loadDataFile(loaded, dir.file("missing.dat")), LoadResult::CannotOpen);
    EXPECT_EQ(loadDataFile(loaded, dir.path()),
              LoadResult::NotDataFile);  // a folder reads as nothing
}

TEST_F(DataFileTest, ShortFilesTakeTheBlankFillAndLongFilesTheirLayout) {
    auto bytes = savedBytes();
    bytes.resize(64 + 100);
    writeFile(dir.file("short.dat"), bytes);
    RadioImage loaded;
    loaded.transfer().main.fill(0x11);  // stale bytes of an earlier configuration
    loaded.transfer().names.fill(0x11);
    ASSERT_EQ(loadDataFile(loaded, dir.file("short.dat")), LoadResult::Loaded);
    EXPECT_EQ(loaded.transfer().main[99], image.working().main[99]);
    EXPECT_EQ(loaded.transfer().main[100], 0xFF);
    EXPECT_TRUE(allBytesAre(loaded.transfer().names, 0xFF));

    bytes = savedBytes();
    bytes.resize(bytes.size() + 5000, 0x77);
    writeFile(dir.file("long.dat"), bytes);
    ASSERT_EQ(loadDataFile(loaded, dir.file("long.dat")), LoadResult::Loaded);
    EXPECT_EQ(loaded.transfer(), image.working());
}

TEST_F(DataFileTest, AFailedSaveKeepsTheExistingFile) {
    const auto path = dir.file("keep.dat");
    writeFile(path, {'o', 'l', 'd'});
    // Let the child's writes fail part-way with EFBIG, as a full disk would.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveOutcome outcome = saveDataFile(image, path);
        _exit(outcome.result == SaveResult::WriteError && outcome.systemError == EFBIG ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}),
              1);  // no temporary left

    const SaveOutcome noFolder = saveDataFile(image, dir.file("no/such/folder.dat"));
    EXPECT_EQ(noFolder.result, SaveResult::CannotCreate);
    EXPECT_EQ(noFolder.systemError, ENOENT);
    EXPECT_FALSE(systemErrorText(noFolder.systemError).empty());
    EXPECT_EQ(saveDataFile(image, dir.path()).result, SaveResult::CannotCreate);
}

TEST_F(DataFileTest, SaveReplacesTheFileALinkPointsAt) {
    const auto target = dir.file("target.dat");
    writeFile(target, {'x'});
    std::filesystem::create_symlink(target, dir.file("link.dat"));
    ASSERT_EQ(saveDataFile(image, dir.file("link.dat")).result, SaveResult::Written);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dat")));
    EXPECT_EQ(readFile(target).size(), kDataFileSize);
}

}  // namespace
}  // namespace zid
