#pragma once
// What the subcommands of zid-cli share: exit codes, messages, model record options.
#include <optional>
#include <string>
#include <string_view>

#include "files/data_file.h"
#include "files/language.h"
#include "model/model_tables.h"
#include "model/radio_image.h"

namespace zid::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;    // bad arguments or values
inline constexpr int kExitFile = 2;     // a file that cannot be read or written
inline constexpr int kExitLink = 3;     // the radio link failed or the user cancelled
inline constexpr int kExitRefused = 4;  // the pre-write check refused the write
inline constexpr int kExitDiffers = 6;  // diff: the two configurations differ

// Prints "zid-cli: message" (or "zid-cli: warning: message") on stderr.
void error(std::string_view message);
void warning(std::string_view message);

// 20 hexadecimal digits -> 10 bytes.
std::optional<ModelRecordBytes> parseHexRecord(std::string_view text);
std::string hexRecord(const ModelRecordBytes& record);
// A model given as its name ("LX-120") or its code ("Q0120"), case-insensitive.
std::optional<int> parseModel(std::string_view text);

// Opens a data file as the program does (completed, capacity mode, names padded); prints
// the problem and returns false (with exitCode = kExitFile) when it cannot.
// A file that lacks its record or name memory loads with a warning.
bool loadConfiguration(RadioImage& image, const std::string& path, int& exitCode,
                       LoadReport* report = nullptr);
// Writes the image to path (or reports why not, exitCode = kExitFile).
bool saveConfiguration(RadioImage& image, const std::string& path, int& exitCode);

// Loads the language file from beside the executable or the usual places; prints its
// message and returns false when it is missing or damaged.
bool loadTexts(LanguageTexts& texts);

}  // namespace zid::cli
