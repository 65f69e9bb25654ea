#pragma once
// The file system calls that differ between platforms: POSIX in posix_files.cpp, Win32 in
// win_files.cpp; exactly one of them is built. Paths given as text are UTF-8 everywhere
// and become the system's own form (wide strings on Windows) only here.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/data_file.h"

namespace zid {

std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

// Reads at most `limit` bytes of the file. 0, or the system's error code; `opened` says
// whether the file opened at all. Only a regular file is read: anything else (a pipe, a
// device, which could block or never end) opens and fails with kNotRegularFile.
int readFileStart(const std::filesystem::path& path, std::size_t limit,
                  std::vector<std::uint8_t>& bytes, bool& opened);
inline constexpr int kNotRegularFile = -1;

// What a path to be written names once its links are followed: the one rule every save
// uses on every system.
enum class TargetKind {
    Missing,      // nothing there yet: a new file is made at `path`
    Regular,      // a file: replaced at `path`, the file a link points at
    Folder,       // refused
    Special,      // a device or pipe (or a link the system resolves itself): written through
    DanglingLink  // a link to nothing: refused, no file is made where it points
};
struct OutputTarget {
    TargetKind kind = TargetKind::Missing;
    std::filesystem::path path;  // where the bytes go
};
OutputTarget resolveOutputTarget(const std::filesystem::path& requested);

// Whether path names (through its links) something other than a regular file or a folder;
// false when nothing is there. Looked at without opening it, so a pipe cannot block.
bool isSpecialFile(const std::filesystem::path& path);

// Puts bytes in place of the file's contents so that, whenever the program or the machine
// stops, the file is either the old one or the new one: a temporary beside it, renamed over
// it once complete, with the old file's permissions. A link is followed, not replaced; a
// device or pipe is written directly. Where the folder takes no new file, a file of the
// same length is overwritten in place without being cut first; one of another length is
// left alone (NotSafeInPlace).
SaveOutcome replaceFileContents(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);

// 0 when a file could be saved at path, else the error the save would fail with.
int checkFileWritable(const std::filesystem::path& path);

// An advisory lock on a file, held for a whole read-modify-save so that two programs
// changing one file cannot lose one's change. Other programs that take it wait; a program
// that does not take it is not stopped. Released when the object goes.
class FileLock {
  public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock() { release(); }
    bool held() const { return handle_ != kNone; }
    void release();

  private:
    friend struct FileLockAccess;
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

enum class LockResult {
    Locked,
    NoFile,  // nothing to lock (the command's own opening says why)
    Busy     // another program held it for the whole wait
};
// Takes the lock on the file path names, waiting at most `wait` for another program to let
// go of it. When the holder replaced the file meanwhile, the lock is taken on the new one.
LockResult lockFile(const std::filesystem::path& path, std::chrono::milliseconds wait,
                    FileLock& lock);

// Where the program keeps the user's data ($XDG_DATA_HOME/zid or ~/.local/share/zid;
// %LOCALAPPDATA%\ZID); empty when the system names no such place.
std::filesystem::path userDataFolder();

// The folder of the running program, or empty when the system does not say.
std::filesystem::path executableFolder();

// The folders of the PATH variable, in order.
std::vector<std::filesystem::path> searchPathFolders();

}  // namespace zid
