#pragma once
// What the subcommands of zid-cli share: messages, model names, the opening of a data file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/exit_codes.h"
#include "core/files/data_file.h"
#include "core/files/file_system.h"
#include "core/model/model_record_text.h"
#include "core/model/model_tables.h"
#include "core/model/radio_image.h"
#include "core/text/language.h"

namespace zid::cli {

// Prints "zid-cli: message" (or "zid-cli: warning: message") on stderr.
void error(std::string_view message);
void warning(std::string_view message);

// A model given as its name ("LX-120") or its code ("Q0120"), case-insensitive.
std::optional<int> parseModel(std::string_view text);

// Opens a data file as the program does (completed, capacity mode, names padded); prints
// the problem and returns false (with exitCode = kExitFile) when it cannot.
// A file that lacks its record or name memory loads with a warning. A file made with the
// larger capacity, in an image without it, is refused (kExitRefused, see capacityAllows).
bool loadConfiguration(RadioImage& image, const std::string& path, int& exitCode,
                       LoadReport* report = nullptr);
// Writes the image to path as the window's Save does, names padded (or reports why not,
// exitCode = kExitFile). NamePadding::Keep writes the image's bytes exactly as they are.
enum class NamePadding { Pad, Keep };
bool saveConfiguration(RadioImage& image, const std::string& path, int& exitCode,
                       NamePadding padding = NamePadding::Pad);

// Writes text to path as data files are saved (never half-written, a link's file replaced,
// a device written through). Empty, or "cannot write PATH: the reason".
std::string writeTextFile(const std::string& path, const std::string& text);

// Holds the file against other programs' changes for a whole read-modify-save; waits a
// few seconds for one that holds it, then says so and returns false (exitCode = kExitFile).
bool lockForChange(const std::string& path, FileLock& lock, int& exitCode);

// Loads the language file from beside the executable or the usual places. When it is
// missing or damaged, warns, naming the file (or where it was looked for), and gives the
// built-in English texts: the result is always true.
bool loadTexts(LanguageTexts& texts);
// Puts the texts of the installed language `code` ("en", "de") in place of texts; when it is
// not installed, names the codes that are and sets exitCode (1, or 2 for a damaged file).
bool loadLanguage(LanguageTexts& texts, const std::string& code, int& exitCode);

// What a command on a data file works on: the language texts and the opened file.
struct OpenedFile {
    explicit OpenedFile(const StartupFlags& flags) : image(flags) {}
    FileLock lock;  // held by a command that saves what it read
    LanguageTexts texts;
    RadioImage image;
    LoadReport report;
};
enum class NeedsTexts { No, Yes };
enum class Access { Read, Change };

// The opening every command on a data file shares: the language texts (when the command
// words anything from them), then the file as the program opens it, in a run with `flags`;
// for a change, locked first (lockForChange). Prints the problem and returns nothing (with
// exitCode set) when any of it fails.
std::unique_ptr<OpenedFile> openDataFile(const std::string& path, const StartupFlags& flags,
                                         int& exitCode, NeedsTexts texts = NeedsTexts::Yes,
                                         Access access = Access::Read);

}  // namespace zid::cli
