#pragma once
// The numbered texts of the user interface, read once from the language file.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zid {

// Texts 0 to 552 are numbered by their order in the file and must all be there; a number
// written before the zero byte of one must be its place in that order.
inline constexpr int kLanguageTextCount = 553;
inline constexpr std::size_t kLanguageBufferSize = 27650;
// Texts added since carry their number (1000 to 2999) before the zero byte, come after the
// ordered ones in any order, and may be missing: the English text stands in for them.
inline constexpr int kFirstNumberedText = 1000;
inline constexpr int kLastNumberedText = 2999;
inline constexpr std::size_t kNumberedTextsSize = 262144;
// The language's own name ("English", "Deutsch"), as the language list shows it.
inline constexpr int kLanguageNameText = 1000;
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
    // Text N, or nullptr for N outside 0..552 and 1000..2999 or before a successful load.
    // A numbered text the file lacks, or an empty text where the English one is not, is
    // taken from the English texts given to fallBackTo.
    const char* textOrNull(int n) const;
    // Whether the file itself gives text N (not empty), without the English stand-in.
    bool hasOwnText(int n) const;
    void fallBackTo(const LanguageTexts* english) { fallback_ = english; }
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
    // Numbered texts, index N - kFirstNumberedText; absent ones are not set.
    std::vector<std::optional<std::string>> numbered_;
    const LanguageTexts* fallback_ = nullptr;
    bool loaded_ = false;

    const char* ownText(int n) const;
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
