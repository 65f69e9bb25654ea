// Files on POSIX systems: saving through a temporary beside the target, renamed over it
// once complete; reading; locks; the user's folders.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/files/file_system.h"

namespace zid {

namespace {

// Temporaries are named ".zidsave-NAME.XXXXXX"; a save holds a lock on its own while it runs.
constexpr char kTempPrefix[] = ".zidsave-";

// Writes all of buffer, retrying short writes; false with errno set on failure.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes, then fsync; 0 or the errno of the failure.
int writeContents(int fd, std::span<const std::uint8_t> bytes) {
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) return errno;
    return 0;
}

// Removes temporaries of earlier saves that were killed; one still locked belongs to a
// save running now and stays.
void removeStaleTemporaries(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTempPrefix, sizeof kTempPrefix - 1) != 0) continue;
        const std::filesystem::path stale = folder / entry->d_name;
        const int fd = ::open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(stale.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// A new locked temporary in folder, or -1 with errno set.
int createTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                    std::vector<char>& name) {
    const std::string pattern =
        (folder / (std::string(kTempPrefix) + target.filename().string() + ".XXXXXX")).string();
    for (int attempt = 0; attempt < 3; ++attempt) {
        name.assign(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat st {};
        // Another save's clean-up may have taken it between creation and lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Overwrites an existing file directly, for a folder that takes no new file. Only over a
// file of the same length, and without cutting it first: a data file has a fixed length,
// so a save stopped at any moment leaves whole bytes of the old file or of the new one.
SaveOutcome saveInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return {SaveResult::CannotCreate, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) != bytes.size()) {
        ::close(fd);
        return {SaveResult::NotSafeInPlace, 0};
    }
    const int failed = writeContents(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (failed || !closed) return {SaveResult::WriteError, failed ? failed : errno};
    return {SaveResult::Written, 0};
}

// A device or pipe gets the bytes as they are: nothing to replace, nothing to make durable.
SaveOutcome writeThrough(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Not blocking on a pipe nobody reads (ENXIO); the writes themselves may wait for a reader.
    // A file reached through a descriptor's link (a shell's "> out" behind /dev/stdout) gets
    // the bytes after what is in it, as the descriptor itself would.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {SaveResult::CannotCreate, errno};
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const int failed = writeAll(fd, bytes.data(), bytes.size()) ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (failed || !closed) return {SaveResult::WriteError, failed ? failed : errno};
    return {SaveResult::Written, 0};
}

}  // namespace

SaveOutcome replaceFileContents(const std::filesystem::path& requested,
                                std::span<const std::uint8_t> bytes) {
    const OutputTarget target = resolveOutputTarget(requested);
    const std::filesystem::path& path = target.path;
    switch (target.kind) {
        case TargetKind::Folder:
            return {SaveResult::CannotCreate, EISDIR};
        case TargetKind::DanglingLink:
            return {SaveResult::DanglingLink, ENOENT};
        case TargetKind::Special:
            return writeThrough(path, bytes);
        case TargetKind::Missing:
        case TargetKind::Regular:
            break;
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return {SaveResult::CannotCreate, EISDIR};
    // A file the user may not write stays as it is, as a direct overwrite would have failed.
    if (exists && ::access(path.c_str(), W_OK) != 0) return {SaveResult::CannotCreate, errno};
    const bool regular = exists && S_ISREG(existing.st_mode);

    removeStaleTemporaries(folder);
    std::vector<char> tempName;
    const int fd = createTemporary(folder, path, tempName);
    if (fd < 0) {
        const int createErrno = errno;
        return regular ? saveInPlace(path, bytes)
                       : SaveOutcome{SaveResult::CannotCreate, createErrno};
    }
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : newFileMode());
    // Keep the owner where we may (a file saved by its owner's administrator stays theirs).
    if (exists && ::geteuid() == 0) (void)::fchown(fd, existing.st_uid, existing.st_gid);

    const int failed = writeContents(fd, bytes);
    const int closeErrno = ::close(fd) == 0 ? 0 : errno;
    if (failed || closeErrno) {
        ::unlink(tempName.data());
        return {SaveResult::WriteError, failed ? failed : closeErrno};
    }
    if (::rename(tempName.data(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(tempName.data());
        return regular ? saveInPlace(path, bytes)
                       : SaveOutcome{SaveResult::CannotCreate, renameErrno};
    }
    // Make the rename itself durable.
    if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {SaveResult::Written, 0};
}

int checkFileWritable(const std::filesystem::path& requested) {
    const OutputTarget target = resolveOutputTarget(requested);
    switch (target.kind) {
        case TargetKind::Folder:
            return EISDIR;
        case TargetKind::DanglingLink:
            return ENOENT;
        case TargetKind::Special:
        case TargetKind::Regular:
            return ::access(target.path.c_str(), W_OK) == 0 ? 0 : errno;
        case TargetKind::Missing:
            break;
    }
    std::filesystem::path folder = target.path.parent_path();
    if (folder.empty()) folder = ".";
    std::vector<char> name;
    const int fd = createTemporary(folder, target.path, name);
    if (fd < 0) return errno;
    ::unlink(name.data());
    ::close(fd);
    return 0;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = other.handle_;
        other.handle_ = kNone;
    }
    return *this;
}

void FileLock::release() {
    if (handle_ == kNone) return;
    ::close(static_cast<int>(handle_));  // closing lets go of the lock
    handle_ = kNone;
}

struct FileLockAccess {
    static void set(FileLock& lock, std::intptr_t handle) {
        lock.release();
        lock.handle_ = handle;
    }
};

LockResult lockFile(const std::filesystem::path& path, std::chrono::milliseconds wait,
                    FileLock& lock) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return LockResult::NoFile;
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return LockResult::NoFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A save by the holder puts a new file in place of the one locked: lock that one.
            struct stat now {};
            if (::stat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
                now.st_ino == held.st_ino) {
                FileLockAccess::set(lock, fd);
                return LockResult::Locked;
            }
            ::close(fd);
            continue;
        }
        const int failed = errno;
        ::close(fd);
        // A file system without locks leaves the change unguarded, as before.
        if (failed != EWOULDBLOCK && failed != EINTR) return LockResult::NoFile;
        if (std::chrono::steady_clock::now() >= until) return LockResult::Busy;
        ::usleep(20000);
    }
}

int readFileStart(const std::filesystem::path& path, std::size_t limit,
                  std::vector<std::uint8_t>& bytes, bool& opened) {
    opened = false;
    // Not blocking on a pipe without a writer: it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    opened = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
        ::close(fd);
        return e;
    }
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return 0;
}

std::string systemErrorText(int code) {
    return std::strerror(code);
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(text);
}

std::string pathToUtf8(const std::filesystem::path& path) {
    return path.string();
}

std::filesystem::path userDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "zid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "zid";
    return {};
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::filesystem::path> searchPathFolders() {
    std::vector<std::filesystem::path> folders;
    const char* path = std::getenv("PATH");
    std::string_view rest(path ? path : "");
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const auto part = rest.substr(0, colon);
        if (!part.empty()) folders.emplace_back(std::string(part));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return folders;
}

}  // namespace zid
