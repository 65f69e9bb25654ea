/*
 * Keeps a copy of each configuration read from a radio as a data file named by model and local
 * time, and trims the oldest when the folder sets a limit. saveBackup writes the read copy
 * unstamped through saveDataFile under a name no other file has, then reads the limit and the
 * folder listing to remove what lies beyond it. listBackups knows a backup by its header's magic
 * and model code, not by its name, and orders entries by the time in the name or else the file's
 * modification time. The limit lives in backups.conf inside the folder, read by backupLimit and
 * replaced whole by setBackupLimit.
 */
#include "core/files/backups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/model/model_tables.h"
#include "core/text/message_ids.h"

namespace zid {

namespace fs = std::filesystem;

namespace {

constexpr char kLimitFile[] = "backups.conf";
constexpr char kLimitKey[] = "limit=";
// The header's model code is five bytes from here, so modelOfFile reads 20 bytes in all.
constexpr std::size_t kModelAt = 15;  // the model code in a data file's header

std::optional<std::tm> localTime(std::time_t when) {
    std::tm tm{};
    if (!localtime_r(&when, &tm)) return std::nullopt;
    return tm;
}

// The time in a backup's name ("..._20240501-123045.dat" or "..._20240501-123045-2.dat").
std::optional<std::time_t> timeFromName(const std::string& stem) {
    const auto underscore = stem.rfind('_');
    if (underscore == std::string::npos) return std::nullopt;
    std::tm tm{};
    int used = 0;
    // %n gives the characters parsed, which must be 15 (eight digits, a dash, six digits); in
    // "20240501-123045-2" the "-2" after them is simply not read.
    if (std::sscanf(stem.c_str() + underscore + 1, "%4d%2d%2d-%2d%2d%2d%n", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &used) != 6 ||
        used != 15)
        return std::nullopt;
    // struct tm counts years from 1900 and months from 0, and an isdst of -1 lets mktime decide
    // daylight saving itself.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

// The model name in a data file's header, or nothing when the file is no data file.
std::optional<std::string> modelOfFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[kModelAt + 5] = {};
    // A file shorter than 20 bytes fails the read and is no data file; only the six magic
    // characters are compared.
    if (!in.read(header, sizeof header) || std::memcmp(header, "VRT58M", 6) != 0)
        return std::nullopt;
    const auto index = findModel(std::string_view(header + kModelAt, 5));
    if (!index) return std::nullopt;
    return modelName(*index);
}

std::string formatTime(std::time_t when, const char* format) {
    const auto tm = localTime(when);
    if (!tm) return {};
    char text[32];
    // strftime returns 0 when the text does not fit in 32 characters, which gives an empty string.
    return std::strftime(text, sizeof text, format, &*tm) ? text : std::string();
}

}  // namespace

fs::path defaultBackupFolder() {
    const fs::path data = userDataFolder();
    // An empty folder stays empty, and saveBackup then reports kNoBackupFolder.
    return data.empty() ? data : data / "backups";
}

std::string backupFileName(std::string_view model, std::time_t when) {
    // When the local time cannot be had, the name is "LX-120_.dat"; timeFromName then fails and
    // listBackups falls back to the file's write time.
    return std::string(model) + "_" + formatTime(when, "%Y%m%d-%H%M%S") + ".dat";
}

BackupOutcome saveBackup(const ImageCopy& read, const fs::path& folder, std::time_t when) {
    BackupOutcome outcome;
    if (folder.empty()) {
        outcome.problem = {msg::kNoBackupFolder, {}};
        return outcome;
    }
    std::error_code ec;
    // Missing parent folders are made too; a folder that already exists is no error.
    fs::create_directories(folder, ec);
    if (ec) {
        outcome.problem = {msg::kCannotMake, {pathToUtf8(folder), ec.message()}};
        return outcome;
    }
    RadioImage image;
    image.working() = read;
    const std::string model = modelName(image).value_or("unknown");
    // Two reads within one second get a number rather than replacing each other.
    const std::string first = backupFileName(model, when);
    fs::path path = folder / first;
    // If "LX-120_20240501-123045.dat" exists, "-2" and then "-3" are tried, the substr dropping
    // the four characters of ".dat"; an error from exists ends the loop and that path is used.
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder / (first.substr(0, first.size() - 4) + "-" + std::to_string(n) + ".dat");
    // No version stamp, so the file holds the bytes exactly as the radio gave them.
    const SaveOutcome saved = saveDataFile(image, path, false);
    if (saved.result != SaveResult::Written) {
        outcome.problem = {msg::kCannotWriteBecause,
                           {pathToUtf8(path), systemErrorText(saved.systemError)}};
        return outcome;
    }
    outcome.saved = true;
    outcome.path = path;
    const int limit = backupLimit(folder);
    if (limit <= 0) return outcome;
    const auto entries = listBackups(folder);
    // Entries are newest first, so those from index limit on are the oldest: with limit 3 and five
    // backups, indices 3 and 4 go; a removal that fails is left unreported.
    for (std::size_t i = static_cast<std::size_t>(limit); i < entries.size(); ++i) {
        if (entries[i].path == path) continue;  // never the one just made
        if (fs::remove(entries[i].path, ec)) outcome.removed.push_back(entries[i].path);
    }
    return outcome;
}

std::vector<std::string> backupNotes(const LanguageTexts& texts, const BackupOutcome& outcome) {
    std::vector<std::string> notes;
    if (!outcome.saved)
        notes.push_back(formatText(texts, msg::kNoBackup, {formatText(texts, outcome.problem)}));
    for (const auto& path : outcome.removed)
        notes.push_back(formatText(
            texts, msg::kBackupRemoved,
            {path.filename().string(), static_cast<long long>(backupLimit(path.parent_path()))}));
    return notes;
}

std::vector<BackupEntry> listBackups(const fs::path& folder) {
    std::vector<BackupEntry> entries;
    std::error_code ec;
    // The first error ends the listing, so an unreadable folder yields what was read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".dat" || !it->is_regular_file(ec)) continue;
        const auto model = modelOfFile(path);
        if (!model) continue;
        BackupEntry entry{path, *model, {}, 0};
        if (const auto t = timeFromName(path.stem().string())) {
            entry.when = *t;
        } else {
            // Without a time in the name, the file's modification time is used; when even that
            // fails, 0 sorts the entry last, as the oldest.
            const auto written = fs::last_write_time(path, ec);
            entry.when =
                ec ? 0
                   : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        }
        entry.time = formatTime(entry.when, "%Y-%m-%d %H:%M:%S");
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.when != b.when) return a.when > b.when;
        // Within one second the numbered names sort after the first, as they came later.
        const auto an = a.path.filename().string(), bn = b.path.filename().string();
        // A longer name sorts first, so "...-10.dat" comes before "...-9.dat" and both before the
        // unnumbered name; names of one length go in reverse order.
        return an.size() != bn.size() ? an.size() > bn.size() : an > bn;
    });
    return entries;
}

int backupLimit(const fs::path& folder) {
    std::ifstream in(folder / kLimitFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(kLimitKey, 0) != 0) continue;
        char* end = nullptr;
        const long value = std::strtol(line.c_str() + std::strlen(kLimitKey), &end, 10);
        // The rest of the line must be digits only: "limit=5 " with a trailing blank is passed
        // over, as are 0 and values of a million or more, and 0 is returned when no line
        // qualifies.
        if (end && *end == '\0' && value > 0 && value < 1000000) return static_cast<int>(value);
    }
    return 0;
}

std::string setBackupLimit(const LanguageTexts& texts, const fs::path& folder, int limit) {
    // 0 is accepted, since it means keeping every backup.
    if (limit < 0) return formatText(texts, msg::kNegativeLimit);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return formatText(texts, msg::kCannotMake, {pathToUtf8(folder), ec.message()});
    // The limit goes to a ".new" file renamed over backups.conf, so a reader finds either the old
    // file or the whole new one.
    const fs::path temp = folder / (std::string(kLimitFile) + ".new");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "# The most backups kept; 0 keeps them all.\n" << kLimitKey << limit << '\n';
        out.flush();
        // The flush makes a failed write show in the stream's state before the file is closed.
        if (!out) return formatText(texts, msg::kCannotWrite, {pathToUtf8(temp)});
    }
    fs::rename(temp, folder / kLimitFile, ec);
    if (ec)
        return formatText(texts, msg::kCannotWriteBecause,
                          {pathToUtf8(folder / kLimitFile), ec.message()});
    return {};
}

}  // namespace zid
