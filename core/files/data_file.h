#pragma once
// The ".dat" data file: a 64-byte header and the three memories of the working copy.
#include <filesystem>
#include <string>

#include "model/radio_image.h"

namespace zid {

inline constexpr std::size_t kDataFileHeaderSize = 64;
inline constexpr std::size_t kOldDataFileHeaderSize = 50;
inline constexpr std::size_t kDataFileSize =
    kDataFileHeaderSize + layout::kMainSize + layout::kRecordMemorySize + layout::kNameSize;
inline constexpr char kDefaultDataFileName[] = "vrt58m.dat";
inline constexpr char kDefaultSettingsFileName[] = "vrt58m.sdt";

enum class LoadResult { Loaded = 0, CannotOpen = 1, NotDataFile = 2 };
enum class SaveResult { Written = 0, CannotCreate = 1, WriteError = 3 };

struct SaveOutcome {
    SaveResult result = SaveResult::Written;
    int systemError = 0;  // errno of the failure
};

// Loads a data file into the transfer copy. On failure the transfer copy is unchanged;
// a short file leaves the blank fill wherever it supplies nothing.
// `version`, when given, receives the file's version field.
LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path,
                        std::string* version = nullptr);

// Stamps the version and writes the working copy. The file appears complete or not at
// all: the data goes to a temporary file that replaces the target only once written.
SaveOutcome saveDataFile(RadioImage& image, const std::filesystem::path& path);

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
