// Files on POSIX systems: what a failing disk, a killed program, permissions and links do
// to a save, and the folder of the backups.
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
#include "core/channels/csv_report.h"
#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/text/language.h"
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

// A folder the test makes closed to new files (0555, run as "nobody" when root), with a
// file in it that the unprivileged user may write.
struct LockedFolder {
    LockedFolder() {
        std::filesystem::create_directory(folder);
        ::chmod(outer.path().c_str(), 0755);
    }
    ~LockedFolder() { ::chmod(folder.c_str(), 0755); }
    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        writeFile(folder / name, bytes);
        ::chmod((folder / name).c_str(), 0666);
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown((folder / name).c_str(), kNobody, kNobody), 0);
        }
    }
    // Forks a child that runs body as the unprivileged user in the closed folder.
    template <typename Body>
    pid_t start(Body body) {
        ::chmod(folder.c_str(), 0555);
        const pid_t pid = fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(99);
            // The folder really is closed to new files for this user.
            if (::open((folder / "probe").c_str(), O_CREAT | O_WRONLY, 0644) >= 0) _exit(98);
            _exit(body());
        }
        return pid;
    }
    static constexpr uid_t kNobody = 65534;
    test::TempDir outer;
    std::filesystem::path folder = outer.file("locked");
};

int exitCodeOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DataFileTest, AFolderThatTakesNoNewFileIsSavedInPlaceOverAFileOfTheSameLength) {
    LockedFolder locked;
    const std::vector<std::uint8_t> old(kDataFileSize, 0x42), shorter(100, 0x42);
    locked.put("radio.dat", old);
    locked.put("short.dat", shorter);
    const pid_t pid = locked.start([&] {
        if (saveDataFile(image, locked.folder / "radio.dat").result != SaveResult::Written)
            return 1;
        // Of another length, a save in place could leave a mix of two lengths: refused.
        if (saveDataFile(image, locked.folder / "short.dat").result != SaveResult::NotSafeInPlace)
            return 2;
        // A file that does not exist yet cannot be made there.
        const SaveOutcome fresh = saveDataFile(image, locked.folder / "fresh.dat");
        return fresh.result == SaveResult::CannotCreate && fresh.systemError == EACCES ? 0 : 3;
    });
    EXPECT_EQ(exitCodeOf(pid), 0);
    const auto bytes = readFile(locked.folder / "radio.dat");
    ASSERT_EQ(bytes.size(), kDataFileSize);
    EXPECT_EQ(std::memcmp(bytes.data(), "VRT58M", 6), 0);
    EXPECT_EQ(bytes[64 + 0x1800], image.working().main[0x1800]);
    EXPECT_EQ(readFile(locked.folder / "short.dat"), shorter);
    EXPECT_NE(saveProblemText(LanguageTexts::builtinEnglish(), locked.folder / "short.dat",
                              {SaveResult::NotSafeInPlace, 0})
                  .find("not be safe"),
              std::string::npos);
}

// In place, the file is never cut first: a write that fails part-way (as on a full disk)
// leaves a file of the whole length.
TEST_F(DataFileTest, ASaveInPlaceThatFailsPartWayLeavesTheWholeLength) {
    LockedFolder locked;
    locked.put("radio.dat", std::vector<std::uint8_t>(kDataFileSize, 0x42));
    const pid_t pid = locked.start([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveOutcome outcome = saveDataFile(image, locked.folder / "radio.dat");
        return outcome.result == SaveResult::WriteError && outcome.systemError == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(exitCodeOf(pid), 0);
    const auto bytes = readFile(locked.folder / "radio.dat");
    ASSERT_EQ(bytes.size(), kDataFileSize);
    EXPECT_EQ(bytes[kDataFileSize - 1], 0x42);
}

// Killed at any moment of a save in place, every byte is the old file's or the new one's and
// the length is whole.
TEST_F(DataFileTest, AKilledSaveInPlaceNeverLeavesAShorterFile) {
    LockedFolder locked;
    const auto path = locked.folder / "k.dat";
    ASSERT_EQ(saveDataFile(image, dir.file("old.dat")).result, SaveResult::Written);
    const auto old = readFile(dir.file("old.dat"));
    locked.put("k.dat", old);
    // Every byte of the new file differs from the old one's.
    RadioImage other = image;
    auto flip = [](auto& memory) {
        for (auto& b : memory) b = static_cast<std::uint8_t>(b ^ 0x5A);
    };
    flip(other.working().main);
    flip(other.working().records);
    flip(other.working().names);
    ASSERT_EQ(saveDataFile(other, dir.file("new.dat"), false).result, SaveResult::Written);
    const auto fresh = readFile(dir.file("new.dat"));
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = locked.start([&] {
            for (int i = 0;; ++i) saveDataFile(i % 2 ? other : image, path, false);
            return 0;
        });
        ::usleep(static_cast<useconds_t>(200 + round * 300));
        ::kill(pid, SIGKILL);
        exitCodeOf(pid);
        const auto bytes = readFile(path);
        ASSERT_EQ(bytes.size(), kDataFileSize) << "round " << round;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            ASSERT_TRUE(bytes[i] == old[i] || bytes[i] == fresh[i])
                << "round " << round << " byte " << i;
        ::chmod(locked.folder.c_str(), 0755);
    }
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

// A link is followed to the file it names; a link to nothing is refused with nothing made;
// a pipe is written through and stays a pipe.
TEST_F(DataFileTest, LinksDevicesAndPipesAreWrittenThroughNotReplaced) {
    namespace fs = std::filesystem;
    fs::create_symlink(dir.file("missing/x.dat"), dir.file("dangling.dat"));
    fs::create_symlink(dir.file("nothing.dat"), dir.file("dangling2.dat"));
    for (const char* name : {"dangling.dat", "dangling2.dat"}) {
        const SaveOutcome outcome = saveDataFile(image, dir.file(name));
        EXPECT_EQ(outcome.result, SaveResult::DanglingLink) << name;
        EXPECT_TRUE(fs::is_symlink(dir.file(name))) << name;
        EXPECT_EQ(checkDataFileWritable(dir.file(name)), ENOENT) << name;
    }
    EXPECT_FALSE(fs::exists(dir.file("nothing.dat")));
    EXPECT_EQ(saveProblemText(LanguageTexts::builtinEnglish(), dir.file("dangling2.dat"),
                              {SaveResult::DanglingLink, ENOENT}),
              "it is a link to " + dir.file("nothing.dat").string() + ", which does not exist");

    const auto fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, dir.file("to-pipe"));
    // Nobody reads: refused at once rather than waiting for a reader.
    const SaveOutcome unread = saveDataFile(image, fifo);
    EXPECT_EQ(unread.result, SaveResult::CannotCreate);
    EXPECT_EQ(unread.systemError, ENXIO);
    for (const char* name : {"pipe", "to-pipe"}) {
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ::fcntl(reader, F_SETPIPE_SZ, 1 << 16);
        ASSERT_EQ(saveDataFile(image, dir.file(name), false).result, SaveResult::Written) << name;
        std::vector<std::uint8_t> got(kDataFileSize + 1);
        EXPECT_EQ(::read(reader, got.data(), got.size()), static_cast<ssize_t>(kDataFileSize));
        ::close(reader);
        EXPECT_EQ(std::memcmp(got.data(), "VRT58M", 6), 0);
        EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
        EXPECT_TRUE(fs::is_symlink(dir.file("to-pipe")));
    }
}

// /dev/stdout is a link to the descriptor: a shell's "> file" or ">> file" behind it gets
// the bytes in the file it opened, which stays that file.
TEST_F(DataFileTest, ALinkToAnOpenDescriptorWritesThroughIt) {
    const auto file = dir.file("log.csv");
    writeFile(file, {'h', 'e', 'a', 'd', '\n'});
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ::stat(file.c_str(), &before);
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(fd), dir.file("out"));
    const std::vector<std::uint8_t> body{'b', 'o', 'd', 'y'};
    EXPECT_EQ(replaceFileContents(dir.file("out"), body).result, SaveResult::Written);
    ::close(fd);
    EXPECT_EQ(readFile(file),
              (std::vector<std::uint8_t>{'h', 'e', 'a', 'd', '\n', 'b', 'o', 'd', 'y'}));
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// Pipes given as inputs are refused at once, never waited on.
TEST_F(DataFileTest, APipeAsInputIsRefusedWithoutWaiting) {
    const auto fifo = dir.file("in.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RadioImage loaded;
    LoadReport report;
    EXPECT_EQ(loadDataFile(loaded, fifo, LanguageTexts::builtinEnglish(), &report),
              LoadResult::CannotOpen);
    EXPECT_EQ(report.problem, fifo.string() + " is not a regular file");
    std::string csv;
    EXPECT_EQ(readCsvFile(LanguageTexts::builtinEnglish(), fifo, csv),
              fifo.string() + " is not a regular file");
    // A folder is still a read error of its own.
    EXPECT_EQ(loadDataFile(loaded, dir.path(), LanguageTexts::builtinEnglish(), &report),
              LoadResult::NotDataFile);
}

TEST_F(DataFileTest, ALockIsHeldAgainstOtherProgramsUntilReleased) {
    using namespace std::chrono_literals;
    const auto path = dir.file("l.dat");
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    FileLock lock;
    ASSERT_EQ(lockFile(path, 0ms, lock), LockResult::Locked);
    EXPECT_TRUE(lock.held());
    auto tryInChild = [&](std::chrono::milliseconds wait) {
        const pid_t pid = fork();
        if (pid == 0) {
            FileLock other;
            const LockResult result = lockFile(path, wait, other);
            _exit(result == LockResult::Locked ? 0 : result == LockResult::Busy ? 1 : 2);
        }
        return pid;
    };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(exitCodeOf(tryInChild(300ms)), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    // The holder's save puts a new file in place; a waiter then holds the new one.
    const pid_t waiter = tryInChild(5000ms);
    ::usleep(100000);
    ASSERT_EQ(saveDataFile(image, path).result, SaveResult::Written);
    lock.release();
    EXPECT_EQ(exitCodeOf(waiter), 0);
    EXPECT_EQ(lockFile(dir.file("none.dat"), 0ms, lock), LockResult::NoFile);
    EXPECT_FALSE(lock.held());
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
