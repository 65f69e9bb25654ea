#include "files/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "model/model_tables.h"

namespace zid {

using namespace layout;

namespace {

constexpr std::size_t kMagicSize = 6;
constexpr std::size_t kVersionAt = 10;
constexpr std::size_t kModelAt = 15;

// Writes all of buffer, retrying short writes; false with errno set on failure.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path,
                        std::string* version) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return LoadResult::CannotOpen;
    std::vector<std::uint8_t> header(kDataFileHeaderSize, 0xFF);
    in.read(reinterpret_cast<char*>(header.data()), 25);
    if (in.gcount() != 25) return LoadResult::NotDataFile;
    const bool old = std::memcmp(header.data() + kVersionAt, "V01", 3) == 0;
    const std::size_t rest = old ? kOldDataFileHeaderSize - 25 : kDataFileHeaderSize - 25;
    in.read(reinterpret_cast<char*>(header.data() + 25), static_cast<std::streamsize>(rest));

    const std::uint8_t magic[10] = {'V', 'R', 'T', '5', '8', 'M', 0xFF, 0xFF, 0xFF, 0xFF};
    if (std::memcmp(header.data(), magic, sizeof magic) != 0) return LoadResult::NotDataFile;
    if (!findModel(std::string_view(reinterpret_cast<const char*>(header.data() + kModelAt), 5)))
        return LoadResult::NotDataFile;
    if (static_cast<std::size_t>(in.gcount()) != rest) {
        in.clear();  // a file that ends inside its header still loads, blank
    }

    // Read into a blank copy first so a short file never mixes in stale bytes.
    ImageCopy loaded;
    loaded.main.fill(0xFF);
    loaded.records.fill(0xFF);
    loaded.names.fill(0xFF);
    in.read(reinterpret_cast<char*>(loaded.main.data()),
            static_cast<std::streamsize>(loaded.main.size()));
    in.read(reinterpret_cast<char*>(loaded.records.data()),
            static_cast<std::streamsize>(loaded.records.size()));
    in.read(reinterpret_cast<char*>(loaded.names.data()),
            static_cast<std::streamsize>(loaded.names.size()));
    image.transfer() = loaded;
    if (version)
        version->assign(reinterpret_cast<const char*>(header.data() + kVersionAt), old ? 3 : 5);
    return LoadResult::Loaded;
}

SaveOutcome saveDataFile(RadioImage& image, const std::filesystem::path& requested) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Replace the file a link points at, not the link.
    fs::path path = requested;
    if (fs::is_symlink(path, ec)) {
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) path = resolved;
    }
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return {SaveResult::CannotCreate, EISDIR};
    // A file the user may not write stays as it is, as a direct overwrite would have failed.
    if (exists && ::access(path.c_str(), W_OK) != 0) return {SaveResult::CannotCreate, errno};

    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) return {SaveResult::CannotCreate, errno};
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : 0644);

    std::uint8_t header[kDataFileHeaderSize];
    std::memset(header, 0xFF, sizeof header);
    std::memcpy(header, kProductText, kMagicSize);
    std::memcpy(header + kVersionAt, kVersionText, 5);
    const auto record = image.modelRecord();
    std::copy(record.begin(), record.end(), header + kModelAt);

    bool ok = writeAll(fd, header, sizeof header);
    image.stampVersion();
    const ImageCopy& w = image.working();
    ok = ok && writeAll(fd, w.main.data(), w.main.size());
    ok = ok && writeAll(fd, w.records.data(), w.records.size());
    ok = ok && writeAll(fd, w.names.data(), w.names.size());
    ok = ok && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        ::unlink(tempName.data());
        return {SaveResult::WriteError, ok ? errno : writeErrno};
    }
    if (::rename(tempName.data(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(tempName.data());
        return {SaveResult::CannotCreate, renameErrno};
    }
    return {SaveResult::Written, 0};
}

std::string systemErrorText(int code) {
    return std::strerror(code);
}

}  // namespace zid
