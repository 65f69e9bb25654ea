#pragma once
// The ".dat" data file: a 64-byte header and the three memories of the working copy.
#include <filesystem>
#include <string>

#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

inline constexpr std::size_t kDataFileHeaderSize = 64;
inline constexpr std::size_t kOldDataFileHeaderSize = 50;
inline constexpr std::size_t kDataFileSize =
    kDataFileHeaderSize + layout::kMainSize + layout::kRecordMemorySize + layout::kNameSize;
inline constexpr char kDefaultDataFileName[] = "vrt58m.dat";
inline constexpr char kDefaultSettingsFileName[] = "vrt58m.sdt";

enum class LoadResult { Loaded = 0, CannotOpen = 1, NotDataFile = 2 };
enum class SaveResult {
    Written = 0,
    CannotCreate = 1,
    WriteError = 3,
    DanglingLink = 4,   // the path is a link to nothing
    NotSafeInPlace = 5  // the folder takes no new file, and the file is of another length
};

struct SaveOutcome {
    SaveResult result = SaveResult::Written;
    int systemError = 0;  // errno of the failure
};

// Why a save failed, in `texts`: the system's text for its error, or the program's own
// words where the system has none.
std::string saveProblemText(const LanguageTexts& texts, const std::filesystem::path& path,
                            const SaveOutcome& outcome);

// What a load found beyond its result.
struct LoadReport {
    std::string version;  // the file's version field ("V2.10", "V01")
    std::string problem;  // why a file was refused, naming it
    std::string warning;  // a loaded file that lacks its record or name memory
};

// Loads a data file into the transfer copy. A file is refused (and the transfer copy left
// unchanged) unless its header and its whole main image are there; a file that ends in
// the record or name memory loads with 0xFF in what it lacks, and says so in `warning`.
// The report is worded in `texts`.
LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path,
                        const LanguageTexts& texts, LoadReport* report);
LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path);

// Stamps the version and writes the working copy. The file appears complete or not at
// all: the data goes to a temporary file that replaces the target only once written,
// keeping the target's permissions. Where the folder allows no new file, an existing
// data file (of the same length) is overwritten in place, never cut short first.
// Temporaries left by an interrupted save into the same folder are removed. stampVersion false
// keeps the image exactly as it is (a copy of what a radio held).
SaveOutcome saveDataFile(RadioImage& image, const std::filesystem::path& path,
                         bool stampVersion = true);

// A save of the configuration as the window's Save and the terminal's commands make it:
// the names padded (bytes beyond the name lengths become blanks), then saveDataFile.
SaveOutcome saveConfigurationFile(RadioImage& image, const std::filesystem::path& path);

// Whether a save to path could begin: 0, or the errno a save would fail with. Lets a long
// radio read refuse an unusable output file before it starts.
int checkDataFileWritable(const std::filesystem::path& path);

// The operating system's text for an error code.
std::string systemErrorText(int code);

// The file name, last folder and settings file name that go with the open configuration.
struct DataFileState {
    std::string fileName = kDefaultDataFileName;
    std::filesystem::path lastFolder;
    std::string settingsFileName = kDefaultSettingsFileName;
    std::filesystem::path currentPath() const { return lastFolder / fileName; }
};

}  // namespace zid
