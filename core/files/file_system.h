#pragma once
// The file system calls that differ between platforms: POSIX in posix_files.cpp, Win32 in
// win_files.cpp; exactly one of them is built. Paths given as text are UTF-8 everywhere
// and become the system's own form (wide strings on Windows) only here.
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
// whether the file opened at all.
int readFileStart(const std::filesystem::path& path, std::size_t limit,
                  std::vector<std::uint8_t>& bytes, bool& opened);

// Puts bytes in place of the file's contents so that, whenever the program or the machine
// stops, the file is either the old one or the new one: a temporary beside it, renamed over
// it once complete, with the old file's permissions. A link is followed, not replaced.
SaveOutcome replaceFileContents(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);

// 0 when a file could be saved at path, else the error the save would fail with.
int checkFileWritable(const std::filesystem::path& path);

// Where the program keeps the user's data ($XDG_DATA_HOME/zid or ~/.local/share/zid;
// %LOCALAPPDATA%\ZID); empty when the system names no such place.
std::filesystem::path userDataFolder();

// The folder of the running program, or empty when the system does not say.
std::filesystem::path executableFolder();

// The folders of the PATH variable, in order.
std::vector<std::filesystem::path> searchPathFolders();

}  // namespace zid
