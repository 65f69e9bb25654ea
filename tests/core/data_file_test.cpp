#include "files/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
    LoadReport report;
    ASSERT_EQ(loadDataFile(loaded, dir.file("a.dat"), &report), LoadResult::Loaded);
    EXPECT_EQ(report.version, "V2.10");
    EXPECT_EQ(report.warning, "");
    EXPECT_EQ(loaded.transfer(), image.working());
    loaded.copyTransferToWorking();
    adoptTransferCopy(loaded, ImageSource::DataFile);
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
        {"garbage", {1, 2, 3, 4, 5}}};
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

// A file cut before the end of its main image is refused, naming its length and the
// length of a whole file; one cut later loads, 0xFF where it ends, with a warning.
TEST_F(DataFileTest, TruncatedFilesAtEachBoundary) {
    // Bytes that differ from the fill everywhere, so that every cut shows.
    for (std::size_t i = 0; i < kRecordMemorySize; ++i)
        image.working().records[i] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0; i < kNameSize; ++i)
        image.working().names[i] = static_cast<std::uint8_t>(0x20 + i % 90);
    const auto whole = savedBytes();
    auto old = whole;  // the same configuration in a V01 file, 14 bytes shorter
    std::memcpy(old.data() + 10, "V01  ", 5);
    old.erase(old.begin() + 50, old.begin() + 64);
    const struct {
        const char* what;
        const std::vector<std::uint8_t>& file;
        std::size_t length;
        bool loads;
        std::size_t expected;
    } cases[] = {
        {"in the model record", whole, 20, false, 24800},
        {"in the header's padding", whole, 63, false, 24800},
        {"after the header", whole, 64, false, 24800},
        {"one byte short of the main image", whole, 64 + 16383, false, 24800},
        {"after the main image", whole, 64 + 16384, true, 24800},
        {"in the record memory", whole, 64 + 16384 + 100, true, 24800},
        {"in the name memory", whole, 64 + 16384 + 160 + 5000, true, 24800},
        {"one byte short", whole, 24799, true, 24800},
        {"V01 one byte short of the main image", old, 50 + 16383, false, 24786},
        {"V01 after the main image", old, 50 + 16384, true, 24786},
    };
    for (const auto& c : cases) {
        const auto path = dir.file("cut.dat");
        writeFile(path, std::vector<std::uint8_t>(c.file.begin(), c.file.begin() + c.length));
        RadioImage loaded;
        loaded.transfer().main.fill(0x11);  // stale bytes of an earlier configuration
        loaded.transfer().records.fill(0x11);
        loaded.transfer().names.fill(0x11);
        const ImageCopy before = loaded.transfer();
        LoadReport report;
        const LoadResult result = loadDataFile(loaded, path, &report);
        const std::string named = path.string() + " is cut short: " + std::to_string(c.length) +
                                  " bytes where a data file has " + std::to_string(c.expected);
        if (!c.loads) {
            EXPECT_EQ(result, LoadResult::NotDataFile) << c.what;
            EXPECT_EQ(loaded.transfer(), before) << c.what;
            EXPECT_EQ(report.problem, named) << c.what;
            continue;
        }
        ASSERT_EQ(result, LoadResult::Loaded) << c.what;
        EXPECT_EQ(report.warning.rfind(named, 0), 0u) << c.what << ": " << report.warning;
        const ImageCopy& w = image.working();
        EXPECT_EQ(loaded.transfer().main, w.main) << c.what;
        // Byte by byte: what the file holds, 0xFF after its end.
        const std::size_t header = c.expected == 24800 ? 64 : 50;
        for (std::size_t i = 0; i < kRecordMemorySize; ++i)
            ASSERT_EQ(loaded.transfer().records[i],
                      header + kMainSize + i < c.length ? w.records[i] : 0xFF)
                << c.what << " record byte " << i;
        for (std::size_t i = 0; i < kNameSize; ++i)
            ASSERT_EQ(loaded.transfer().names[i],
                      header + kMainSize + kRecordMemorySize + i < c.length ? w.names[i] : 0xFF)
                << c.what << " name byte " << i;
    }
}

TEST_F(DataFileTest, LongerFilesLoadTheirLayout) {
    auto bytes = savedBytes();
    bytes.resize(bytes.size() + 5000, 0x77);
    writeFile(dir.file("long.dat"), bytes);
    RadioImage loaded;
    LoadReport report;
    ASSERT_EQ(loadDataFile(loaded, dir.file("long.dat"), &report), LoadResult::Loaded);
    EXPECT_EQ(loaded.transfer(), image.working());
    EXPECT_EQ(report.warning, "");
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

TEST_F(DataFileTest, SaveKeepsTheFilesPermissions) {
    const auto path = dir.file("mode.dat");
    writeFile(path, {'o', 'l', 'd'});
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(path).size(), kDataFileSize);

    // A new file takes the user's file-creation mask.
    const mode_t mask = ::umask(027);
    ASSERT_EQ(saveDataFile(image, dir.file("new.dat")).result, SaveResult::Written);
    ::umask(mask);
    ASSERT_EQ(::stat(dir.file("new.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Runs `body` in a child process as a user who may not create files in the test folder
// (root passes every permission check, so it becomes "nobody"); the child's exit code.
template <typename Body>
int runUnprivileged(const std::filesystem::path& folder, const std::filesystem::path& file,
                    Body body) {
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    ::chmod(folder.c_str(), 0555);
    if (root) {
        ::chmod(folder.parent_path().c_str(), 0755);
        EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ::chmod(folder.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DataFileTest, AFolderThatTakesNoNewFileIsSavedInPlace) {
    test::TempDir outer;
    const auto folder = outer.file("locked");
    std::filesystem::create_directory(folder);
    const auto path = folder / "radio.dat";
    writeFile(path, std::vector<std::uint8_t>(100, 0x42));
    ::chmod(path.c_str(), 0666);
    const int code = runUnprivileged(folder, path, [&] {
        // The folder really is closed to new files for this user...
        const int probe = ::open((folder / "probe").c_str(), O_CREAT | O_WRONLY, 0644);
        if (probe >= 0) return 98;
        const SaveOutcome saved = saveDataFile(image, path);
        if (saved.result != SaveResult::Written) return 1;
        // ...and a file that does not exist yet cannot be made there.
        const SaveOutcome fresh = saveDataFile(image, folder / "fresh.dat");
        return fresh.result == SaveResult::CannotCreate && fresh.systemError == EACCES ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    const auto bytes = readFile(path);
    ASSERT_EQ(bytes.size(), kDataFileSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "VRT58M", 6), 0);
    EXPECT_EQ(bytes[64 + 0x1800], image.working().main[0x1800]);
}

TEST_F(DataFileTest, StaleTemporariesAreRemovedAndRunningOnesKept) {
    const auto stale = dir.file(".zidsave-a.dat.Ab12Cd");
    const auto running = dir.file(".zidsave-b.dat.Ef34Gh");
    const auto foreign = dir.file(".zidsave-notes");  // not ours to judge: a folder
    writeFile(stale, {1, 2, 3});
    writeFile(running, {4, 5, 6});
    std::filesystem::create_directory(foreign);
    writeFile(dir.file("other.txt"), {7});
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a save in progress holds it

    ASSERT_EQ(saveDataFile(image, dir.file("a.dat")).result, SaveResult::Written);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(foreign));
    EXPECT_TRUE(std::filesystem::exists(dir.file("other.txt")));
    ::close(held);
    ASSERT_EQ(saveDataFile(image, dir.file("a.dat")).result, SaveResult::Written);
    EXPECT_FALSE(std::filesystem::exists(running));
}

// Killed at any moment of a save, the file is the old one or the new one, never a mix.
TEST_F(DataFileTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    const auto path = dir.file("k.dat");
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    auto before = readFile(path);
    int sawNew = 0;
    for (int round = 0; round < 20; ++round) {
        // Each round saves other bytes, so the file on disk is either the last round's or this
        // one's.
        image.working().main[0x10] = static_cast<std::uint8_t>(round);
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(done[0]);
            for (bool told = false;; told = true) {
                saveDataFile(image, path);
                if (!told) (void)!::write(done[1], "s", 1);
            }
        }
        ::close(done[1]);
        // Every other round waits for one finished save, so a loaded machine still shows both
        // outcomes; the kill itself then lands somewhere inside a later save.
        if (round % 2 == 1) {
            pollfd waitFor{done[0], POLLIN, 0};
            ASSERT_EQ(::poll(&waitFor, 1, 10000), 1) << "round " << round;
        }
        ::usleep(static_cast<useconds_t>(100 + round * 150));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ::close(done[0]);
        const auto bytes = readFile(path);
        ASSERT_EQ(bytes.size(), kDataFileSize) << "round " << round;
        auto expectedNew = before;
        expectedNew[64 + 0x10] = static_cast<std::uint8_t>(round);
        const bool isNew = bytes == expectedNew;
        ASSERT_TRUE(isNew || bytes == before) << "round " << round;
        sawNew += isNew ? 1 : 0;
        before = bytes;
    }
    EXPECT_GE(sawNew, 10);
    // The last killed save may have left its temporary; the next save clears it.
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace zid
