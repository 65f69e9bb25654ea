// Files on POSIX systems: saving through a temporary beside the target, renamed over it
// once complete; reading; the user's folders.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Overwrites an existing file directly, for a folder that takes no new file.
SaveOutcome saveInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return {SaveResult::CannotCreate, errno};
    const int failed = writeContents(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (failed || !closed) return {SaveResult::WriteError, failed ? failed : errno};
    return {SaveResult::Written, 0};
}

}  // namespace

SaveOutcome replaceFileContents(const std::filesystem::path& requested,
                                std::span<const std::uint8_t> bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Replace the file a link points at, not the link.
    fs::path path = requested;
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) path = resolved;
    }
    fs::path folder = path.parent_path();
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
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::weakly_canonical(requested, ec);
    const std::filesystem::path& target = ec ? requested : path;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return EISDIR;
        return ::access(target.c_str(), W_OK) == 0 ? 0 : errno;
    }
    if (errno != ENOENT) return errno;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::vector<char> name;
    const int fd = createTemporary(folder, target, name);
    if (fd < 0) return errno;
    ::unlink(name.data());
    ::close(fd);
    return 0;
}

int readFileStart(const std::filesystem::path& path, std::size_t limit,
                  std::vector<std::uint8_t>& bytes, bool& opened) {
    opened = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    opened = true;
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
