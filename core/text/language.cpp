#include "core/text/language.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/files/file_system.h"

namespace zid {

LanguageLoadResult LanguageTexts::parse(std::string_view bytes) {
    loaded_ = false;
    std::size_t used = 0;  // bytes of buffer_ in use
    int opened = 0;        // texts opened so far
    int closed = 0;        // texts closed so far
    bool inText = false;
    bool overflow = false;

    auto put = [&](char c) {
        if (used >= buffer_.size()) {
            overflow = true;
            return;
        }
        buffer_[used++] = c;
    };

    for (std::size_t i = 0; i < bytes.size() && !overflow; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0xFF) break;
        // Text mode: a carriage return before a line feed is dropped.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (!inText) {
            if (c != 0x00) continue;
            if (opened == kLanguageTextCount) return LanguageLoadResult::Damaged;
            index_[opened++] = used;
            inText = true;
            continue;
        }
        if (c == '\n') {
            put('\0');
            ++closed;
            inText = false;
            continue;
        }
        if (c == '\\' && i + 1 < bytes.size()) {
            auto next = static_cast<unsigned char>(bytes[i + 1]);
            if (next == 0xFF) break;
            std::size_t skip = 1;
            if (next == '\r' && i + 2 < bytes.size() && bytes[i + 2] == '\n') {
                next = '\n';
                skip = 2;
            }
            i += skip;
            if (next == 'n') {
                put('\n');
            } else if (next == 't') {
                put('\t');
            } else {
                put('\\');
                put(static_cast<char>(next));
            }
            continue;
        }
        put(static_cast<char>(c));
    }
    if (overflow || closed != kLanguageTextCount || opened != kLanguageTextCount)
        return LanguageLoadResult::Damaged;
    loaded_ = true;
    return LanguageLoadResult::Ok;
}

LanguageLoadResult LanguageTexts::loadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return LanguageLoadResult::Damaged;
    // Read at most a little more than the text buffer can hold: anything larger is
    // damaged whatever it contains, and is refused without reading it all.
    constexpr std::size_t kReadLimit = 1024 * 1024;
    std::string bytes;
    char chunk[16384];
    while (in && bytes.size() <= kReadLimit) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad() || bytes.size() > kReadLimit) return LanguageLoadResult::Damaged;
    return parse(bytes);
}

LanguageLoadResult LanguageTexts::load(const std::vector<std::filesystem::path>& searchPath) {
    const auto path = findLanguageFile(searchPath);
    if (!path) return LanguageLoadResult::NotFound;
    return loadFile(*path);
}

const char* LanguageTexts::textOrNull(int n) const {
    if (!loaded_ || n < 0 || n >= kLanguageTextCount) return nullptr;
    return buffer_.data() + index_[n];
}

std::string_view LanguageTexts::text(int n) const {
    const char* t = textOrNull(n);
    return t ? std::string_view(t) : std::string_view();
}

std::string_view LanguageTexts::message(LanguageLoadResult result) {
    switch (result) {
        case LanguageLoadResult::NotFound:
            return kLanguageNotFoundMessage;
        case LanguageLoadResult::Damaged:
            return kLanguageDamagedMessage;
        case LanguageLoadResult::Ok:
            break;
    }
    return {};
}

LanguageTexts LanguageTexts::placeholder() {
    std::string bytes;
    for (int n = 0; n < kLanguageTextCount; ++n)
        bytes += std::string(1, '\0') + "#" + std::to_string(n) + "\n";
    LanguageTexts texts;
    texts.parse(bytes);
    return texts;
}

extern const unsigned char kBuiltinLanguageFile[];
extern const std::size_t kBuiltinLanguageFileSize;

const LanguageTexts& LanguageTexts::builtinEnglish() {
    static const LanguageTexts texts = [] {
        LanguageTexts t;
        t.parse(std::string_view(reinterpret_cast<const char*>(kBuiltinLanguageFile),
                                 kBuiltinLanguageFileSize));
        return t;
    }();
    return texts;
}

std::filesystem::path installedDataDir(const std::filesystem::path& executableDir) {
    return executableDir.parent_path() / "share" / "zid";
}

std::vector<std::filesystem::path> languageSearchPath(const std::filesystem::path& executableDir,
                                                      const std::filesystem::path& installDataDir) {
    std::vector<std::filesystem::path> folders;
    if (!executableDir.empty()) {
        folders.push_back(executableDir);
        // An installed program, wherever its prefix lies (also under DESTDIR).
        folders.push_back(installedDataDir(executableDir));
    }
    std::error_code ec;
    const auto current = std::filesystem::current_path(ec);
    if (!ec) folders.push_back(current);
    if (!installDataDir.empty()) folders.push_back(installDataDir);
    for (auto& folder : searchPathFolders()) folders.push_back(std::move(folder));
    return folders;
}

std::optional<std::filesystem::path> findLanguageFile(
    const std::vector<std::filesystem::path>& searchPath) {
    for (const auto& folder : searchPath) {
        const auto candidate = folder / kLanguageFileName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace zid
