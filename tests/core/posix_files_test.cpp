// Files on POSIX systems: what a failing disk, a killed program, permissions and links do
// to a save, and the folder of the backups.
#include "core/files/data_file.h"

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

#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "tests/core/data_file_fixture.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;
using test::readFile;
using test::writeFile;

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

TEST(Backups, TheTerminalsFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/zid-xdg", 1);
    EXPECT_EQ(defaultBackupFolder(), "/tmp/zid-xdg/zid/backups");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as XDG says
    EXPECT_EQ(defaultBackupFolder().string().find("/.local/share/zid/backups") != std::string::npos,
              true);
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace zid
