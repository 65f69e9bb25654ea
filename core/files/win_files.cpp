// Files on Windows: wide-character paths, saving through a temporary beside the target that
// replaces it once complete, the user's folders.
#include <windows.h>

#include <chrono>
#include <cstring>
#include <string>

#include "core/files/file_system.h"

namespace zid {

namespace {

// Temporaries are named ".zidsave-NAME.NNNN"; the save holds them open without sharing
// delete, so a clean-up by another save leaves a running one alone.
constexpr wchar_t kTempPrefix[] = L".zidsave-";

int lastError() {
    return static_cast<int>(::GetLastError());
}

bool writeAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 20));
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

// Removes temporaries of earlier saves that were killed; one still open stays.
void removeStaleTemporaries(const std::filesystem::path& folder) {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = (folder / (std::wstring(kTempPrefix) + L"*")).wstring();
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW((folder / found.cFileName).wstring().c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new temporary in folder, open for writing, or INVALID_HANDLE_VALUE with the error.
HANDLE createTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                       std::filesystem::path& name, int& error) {
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        const unsigned tag = (::GetCurrentProcessId() * 31u + ::GetTickCount() + attempt) & 0xFFFFu;
        wchar_t suffix[8];
        wsprintfW(suffix, L".%04X", tag);
        name = folder / (std::wstring(kTempPrefix) + target.filename().wstring() + suffix);
        const HANDLE file = ::CreateFileW(name.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = lastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

// Overwrites an existing file directly, for a folder that takes no new file. Only over a
// file of the same length, and without cutting it first: a data file has a fixed length,
// so a save stopped at any moment leaves whole bytes of the old file or of the new one.
SaveOutcome saveInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Shared with this program's own lock on the file (reading only).
    const HANDLE file =
        ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {SaveResult::CannotCreate, lastError()};
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) ||
        static_cast<std::uint64_t>(size.QuadPart) != bytes.size()) {
        ::CloseHandle(file);
        return {SaveResult::NotSafeInPlace, 0};
    }
    const bool ok = writeAll(file, bytes) && ::FlushFileBuffers(file);
    const int error = ok ? 0 : lastError();
    ::CloseHandle(file);
    return ok ? SaveOutcome{SaveResult::Written, 0} : SaveOutcome{SaveResult::WriteError, error};
}

// A device (NUL, CON, a pipe) gets the bytes as they are.
SaveOutcome writeThrough(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const HANDLE file =
        ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {SaveResult::CannotCreate, lastError()};
    const bool ok = writeAll(file, bytes);
    const int error = ok ? 0 : lastError();
    ::CloseHandle(file);
    return ok ? SaveOutcome{SaveResult::Written, 0} : SaveOutcome{SaveResult::WriteError, error};
}

std::filesystem::path environmentFolder(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD used = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(used);
    return value.empty() ? std::filesystem::path() : std::filesystem::path(value);
}

}  // namespace

std::filesystem::path pathFromUtf8(std::string_view text) {
    std::wstring wide;
    if (!text.empty()) {
        const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                               static_cast<int>(text.size()), nullptr, 0);
        wide.resize(static_cast<std::size_t>(size));
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                              size);
    }
    return std::filesystem::path(wide);
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    std::string text;
    if (!wide.empty()) {
        const int size = ::WideCharToMultiByte(
            CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(size));
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                              size, nullptr, nullptr);
    }
    return text;
}

int readFileStart(const std::filesystem::path& path, std::size_t limit,
                  std::vector<std::uint8_t>& bytes, bool& opened) {
    opened = false;
    // A folder opens and fails to read on the other systems; the same here.
    const DWORD attributes = ::GetFileAttributesW(path.wstring().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        opened = true;
        return ERROR_DIRECTORY;
    }
    const HANDLE file = ::CreateFileW(path.wstring().c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastError();
    opened = true;
    // A pipe or a device could block or never end.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return kNotRegularFile;
    }
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, static_cast<DWORD>(limit - got), &n, nullptr)) {
            const int error = lastError();
            ::CloseHandle(file);
            return error;
        }
        if (n == 0) break;
        got += n;
    }
    ::CloseHandle(file);
    bytes.resize(got);
    return 0;
}

SaveOutcome replaceFileContents(const std::filesystem::path& requested,
                                std::span<const std::uint8_t> bytes) {
    namespace fs = std::filesystem;
    const OutputTarget target = resolveOutputTarget(requested);
    const fs::path& path = target.path;
    switch (target.kind) {
        case TargetKind::Folder:
            return {SaveResult::CannotCreate, ERROR_DIRECTORY};
        case TargetKind::DanglingLink:
            return {SaveResult::DanglingLink, ERROR_FILE_NOT_FOUND};
        case TargetKind::Special:
            return writeThrough(path, bytes);
        case TargetKind::Missing:
        case TargetKind::Regular:
            break;
    }
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";

    const DWORD attributes = ::GetFileAttributesW(path.wstring().c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {SaveResult::CannotCreate, ERROR_DIRECTORY};
    // A read-only file stays as it is, as a direct overwrite would have failed.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return {SaveResult::CannotCreate, ERROR_ACCESS_DENIED};

    removeStaleTemporaries(folder);
    fs::path temp;
    int createError = 0;
    const HANDLE file = createTemporary(folder, path, temp, createError);
    if (file == INVALID_HANDLE_VALUE)
        return exists ? saveInPlace(path, bytes)
                      : SaveOutcome{SaveResult::CannotCreate, createError};
    const bool written = writeAll(file, bytes) && ::FlushFileBuffers(file);
    const int writeError = written ? 0 : lastError();
    ::CloseHandle(file);
    if (!written) {
        ::DeleteFileW(temp.wstring().c_str());
        return {SaveResult::WriteError, writeError};
    }
    // ReplaceFile keeps the old file's attributes and security; where it fails (Wine's does
    // for some files) a rename over the old file is as whole; a new file is moved in.
    const bool replaced =
        exists ? (::ReplaceFileW(path.wstring().c_str(), temp.wstring().c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0 ||
                  ::MoveFileExW(temp.wstring().c_str(), path.wstring().c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
               : ::MoveFileExW(temp.wstring().c_str(), path.wstring().c_str(),
                               MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) {
        const int error = lastError();
        ::DeleteFileW(temp.wstring().c_str());
        return exists ? saveInPlace(path, bytes) : SaveOutcome{SaveResult::CannotCreate, error};
    }
    // Not every system's ReplaceFile carries the attributes over (Wine's does not).
    if (exists) ::SetFileAttributesW(path.wstring().c_str(), attributes);
    return {SaveResult::Written, 0};
}

int checkFileWritable(const std::filesystem::path& requested) {
    const OutputTarget resolved = resolveOutputTarget(requested);
    const std::filesystem::path& target = resolved.path;
    switch (resolved.kind) {
        case TargetKind::Folder:
            return ERROR_DIRECTORY;
        case TargetKind::DanglingLink:
            return ERROR_FILE_NOT_FOUND;
        case TargetKind::Special:
        case TargetKind::Regular:
        case TargetKind::Missing:
            break;
    }
    const DWORD attributes = ::GetFileAttributesW(target.wstring().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
        const HANDLE file = ::CreateFileW(target.wstring().c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return lastError();
        ::CloseHandle(file);
        return 0;
    }
    const int missing = lastError();
    if (missing != ERROR_FILE_NOT_FOUND) return missing;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::filesystem::path name;
    int error = 0;
    const HANDLE file = createTemporary(folder, target, name, error);
    if (file == INVALID_HANDLE_VALUE) return error;
    ::CloseHandle(file);
    ::DeleteFileW(name.wstring().c_str());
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
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing lets go of the lock
    handle_ = kNone;
}

struct FileLockAccess {
    static void set(FileLock& lock, std::intptr_t handle) {
        lock.release();
        lock.handle_ = handle;
    }
};

namespace {

// The lock covers one byte far beyond any data file's end: Windows locks are binding on
// reads and writes of the bytes they cover, and these are never read or written.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return ::GetFileInformationByHandle(a, &x) && ::GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

HANDLE openForLock(const std::filesystem::path& path) {
    return ::CreateFileW(path.wstring().c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

LockResult lockFile(const std::filesystem::path& path, std::chrono::milliseconds wait,
                    FileLock& lock) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const HANDLE file = openForLock(path);
        if (file == INVALID_HANDLE_VALUE) return LockResult::NoFile;
        if (::GetFileType(file) != FILE_TYPE_DISK) {
            ::CloseHandle(file);
            return LockResult::NoFile;
        }
        OVERLAPPED at{};
        at.OffsetHigh = kLockOffsetHigh;
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            // A save by the holder puts a new file in place of the one locked: lock that one.
            const HANDLE now = openForLock(path);
            const bool same = now != INVALID_HANDLE_VALUE && sameFile(file, now);
            if (now != INVALID_HANDLE_VALUE) ::CloseHandle(now);
            if (same) {
                FileLockAccess::set(lock, reinterpret_cast<std::intptr_t>(file));
                return LockResult::Locked;
            }
            ::CloseHandle(file);
            continue;
        }
        const DWORD failed = ::GetLastError();
        ::CloseHandle(file);
        if (failed != ERROR_LOCK_VIOLATION && failed != ERROR_IO_PENDING) return LockResult::NoFile;
        if (std::chrono::steady_clock::now() >= until) return LockResult::Busy;
        ::Sleep(20);
    }
}

std::string systemErrorText(int code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) ::LocalFree(buffer);
    // The system's texts end in ".\r\n"; the message goes on after a colon.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty()) return "system error " + std::to_string(code);
    return pathToUtf8(std::filesystem::path(text));
}

std::filesystem::path userDataFolder() {
    const std::filesystem::path local = environmentFolder(L"LOCALAPPDATA");
    return local.empty() ? local : local / L"ZID";
}

std::filesystem::path executableFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
}

std::vector<std::filesystem::path> searchPathFolders() {
    std::vector<std::filesystem::path> folders;
    const std::wstring path = environmentFolder(L"PATH").wstring();
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(L';', start), path.size());
        if (end > start) folders.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

}  // namespace zid
