#pragma once
// A copy of every configuration read from a radio, kept in a folder of data files named
// by model and time, so that a radio's original configuration is never lost.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/model/radio_image.h"
#include "core/text/numbered_text.h"

namespace zid {

// "backups" in the user's data folder ($XDG_DATA_HOME/zid or ~/.local/share/zid;
// %LOCALAPPDATA%\ZID on Windows); empty when the system names none.
std::filesystem::path defaultBackupFolder();

// "LX-120_20240501-123045.dat": the model and the local time of the read.
std::string backupFileName(std::string_view model, std::time_t when);

struct BackupOutcome {
    bool saved = false;
    std::filesystem::path path;                  // the new backup
    TextMessage problem;                         // why it was not saved
    std::vector<std::filesystem::path> removed;  // the oldest, beyond the folder's limit
};

// Saves a copy exactly as read (the transfer copy of a completed read) into folder, made
// when missing. When the folder has a limit and now holds more backups, the oldest are
// removed and named in the outcome for the caller to report.
BackupOutcome saveBackup(const ImageCopy& read, const std::filesystem::path& folder,
                         std::time_t when);

// What the user is told beyond success: why no backup was made, or which old ones went.
std::vector<std::string> backupNotes(const LanguageTexts& texts, const BackupOutcome& outcome);

struct BackupEntry {
    std::filesystem::path path;
    std::string model;  // "LX-120"
    std::string time;   // "2024-05-01 12:30:45", local time
    std::time_t when = 0;
};

// The data files of the folder, newest first; files that are no data file are left out.
std::vector<BackupEntry> listBackups(const std::filesystem::path& folder);

// The most backups the folder keeps; 0 (the default) keeps them all. Kept in a small file
// in the folder, so that the desktop program and the terminal share it.
int backupLimit(const std::filesystem::path& folder);
// Empty, or why the limit could not be stored.
std::string setBackupLimit(const LanguageTexts& texts, const std::filesystem::path& folder,
                           int limit);

}  // namespace zid
