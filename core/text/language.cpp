#include "core/text/language.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/files/file_system.h"

namespace zid {

namespace {

// The number at the start of what stands before a text's zero byte ("1100  "), or -1.
int leadingNumber(std::string_view comment) {
    std::size_t i = 0;
    while (i < comment.size() && (comment[i] == ' ' || comment[i] == '\t')) ++i;
    int number = 0;
    std::size_t digits = 0;
    for (; i < comment.size() && comment[i] >= '0' && comment[i] <= '9' && digits < 5;
         ++i, ++digits)
        number = number * 10 + (comment[i] - '0');
    if (digits == 0 || digits == 5) return -1;
    if (i < comment.size() && comment[i] != ' ' && comment[i] != '\t') return -1;
    return number;
}

}  // namespace

LanguageLoadResult LanguageTexts::parse(std::string_view bytes) {
    loaded_ = false;
    numbered_.assign(kLastNumberedText - kFirstNumberedText + 1, std::nullopt);
    std::size_t used = 0;          // bytes of buffer_ in use
    std::size_t numberedUsed = 0;  // bytes of the numbered texts
    int opened = 0;                // texts opened so far
    int closed = 0;                // texts closed so far
    bool inText = false;
    bool overflow = false;
    int number = -1;      // the numbered text being read; -1 while reading an ordered one
    std::string comment;  // what stands on the line before a text's zero byte
    std::string body;     // the numbered text read so far

    auto put = [&](char c) {
        if (number >= 0) {
            if (++numberedUsed > kNumberedTextsSize) {
                overflow = true;
                return;
            }
            body.push_back(c);
            return;
        }
        if (used >= buffer_.size()) {
            overflow = true;
            return;
        }
        buffer_[used++] = c;
    };

    auto closeText = [&] {
        if (number >= 0) {
            numbered_[static_cast<std::size_t>(number - kFirstNumberedText)] = std::move(body);
            body = std::string();
            ++numberedUsed;
        } else {
            put('\0');
        }
        ++closed;
        inText = false;
    };

    for (std::size_t i = 0; i < bytes.size() && !overflow; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0xFF) break;
        // Text mode: a carriage return before a line feed is dropped.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (!inText) {
            if (c == '\n') {
                comment.clear();
            } else if (c != 0x00) {
                if (comment.size() < 16) comment.push_back(static_cast<char>(c));
            } else if (opened < kLanguageTextCount) {
                // The number a file writes before an ordered text must be its place: a zero
                // byte lost or added further up would show every later text for the wrong
                // thing.
                const int written = leadingNumber(comment);
                if (written >= 0 && written != opened) return LanguageLoadResult::Damaged;
                index_[static_cast<std::size_t>(opened++)] = used;
                number = -1;
                inText = true;
            } else {
                // Past the ordered texts, a text without a number of its own, or one given
                // twice, would be shown for the wrong thing.
                number = leadingNumber(comment);
                if (number < kFirstNumberedText || number > kLastNumberedText ||
                    numbered_[static_cast<std::size_t>(number - kFirstNumberedText)])
                    return LanguageLoadResult::Damaged;
                body.clear();
                ++opened;
                inText = true;
            }
            if (inText) comment.clear();
            continue;
        }
        // A body holds no zero byte: one there is a text boundary out of place.
        if (c == 0x00) return LanguageLoadResult::Damaged;
        if (c == '\n') {
            closeText();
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
    // The end of the data ends the last text too: a file saved without a final line break
    // is whole.
    if (inText && !overflow) closeText();
    if (overflow || closed != opened || closed < kLanguageTextCount)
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
    const LanguageLoadResult result = parse(bytes);
    if (result == LanguageLoadResult::Ok) fallBackTo(&builtinEnglish());
    return result;
}

LanguageLoadResult LanguageTexts::load(const std::vector<std::filesystem::path>& searchPath) {
    const auto path = findLanguageFile(searchPath);
    if (!path) return LanguageLoadResult::NotFound;
    return loadFile(*path);
}

const char* LanguageTexts::ownText(int n) const {
    if (!loaded_) return nullptr;
    if (n >= 0 && n < kLanguageTextCount)
        return buffer_.data() + index_[static_cast<std::size_t>(n)];
    if (n >= kFirstNumberedText && n <= kLastNumberedText) {
        const auto& t = numbered_[static_cast<std::size_t>(n - kFirstNumberedText)];
        return t ? t->c_str() : nullptr;
    }
    return nullptr;
}

const char* LanguageTexts::textOrNull(int n) const {
    const char* own = ownText(n);
    if (!loaded_ || !fallback_ || (own && *own != '\0')) return own;
    const char* english = fallback_->textOrNull(n);
    // An empty English text leaves the file's own (empty) one.
    return english && (*english != '\0' || !own) ? english : own;
}

bool LanguageTexts::hasOwnText(int n) const {
    const char* own = ownText(n);
    return own && *own != '\0';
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
    for (int n = kFirstNumberedText; n <= kLastNumberedText; ++n)
        bytes += std::to_string(n) + std::string(1, '\0') + "#" + std::to_string(n) + "\n";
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
