#pragma once
// The numbered texts of the user interface, read once from the language file.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zid {

inline constexpr int kLanguageTextCount = 553;
inline constexpr std::size_t kLanguageBufferSize = 27650;
inline constexpr char kLanguageFileName[] = "vrt58m.lng";
inline constexpr char kProgramCaption[] = "VRT-58M";
inline constexpr char kLanguageNotFoundMessage[] =
    "Can't read language file.  Please install this software again.";
inline constexpr char kLanguageDamagedMessage[] =
    "Language file has been damaged.  Please install this software again.";

enum class LanguageLoadResult { Ok, NotFound, Damaged };

class LanguageTexts {
  public:
    LanguageTexts() = default;

    // Parses the bytes of a language file; on failure the table stays empty.
    LanguageLoadResult parse(std::string_view bytes);
    LanguageLoadResult loadFile(const std::filesystem::path& path);
    // Searches the file along `searchPath` and loads the first one found.
    LanguageLoadResult load(const std::vector<std::filesystem::path>& searchPath);

    bool loaded() const { return loaded_; }
    // Text N, or nullptr for N outside 0..552 or before a successful load.
    const char* textOrNull(int n) const;
    // Text N, or an empty view where textOrNull gives nullptr.
    std::string_view text(int n) const;

    static std::string_view message(LanguageLoadResult result);

    // A table with every text set to "#N"; lets tests and tools run without a file.
    static LanguageTexts placeholder();
    // The English texts of the language file shipped with this build, compiled in.
    static const LanguageTexts& builtinEnglish();

  private:
    std::array<char, kLanguageBufferSize> buffer_{};
    std::array<std::size_t, kLanguageTextCount> index_{};
    bool loaded_ = false;
};

// The data folder of an installed program: ../share/zid beside its bin folder.
std::filesystem::path installedDataDir(const std::filesystem::path& executableDir);
// The folders searched for the language file, in order: the executable's folder, the data
// folder beside it, the current folder, the installed data folder, then the folders of PATH.
std::vector<std::filesystem::path> languageSearchPath(const std::filesystem::path& executableDir,
                                                      const std::filesystem::path& installDataDir);
std::optional<std::filesystem::path> findLanguageFile(
    const std::vector<std::filesystem::path>& searchPath);

}  // namespace zid
