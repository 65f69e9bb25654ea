#include "files/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "model/model_tables.h"

namespace zid {

using namespace layout;

namespace {

constexpr std::size_t kHeaderStart = 25;  // magic, four 0xFF, version, model record
constexpr std::size_t kVersionAt = 10;
constexpr std::size_t kModelAt = 15;
constexpr std::uint8_t kMagic[10] = {'V', 'R', 'T', '5', '8', 'M', 0xFF, 0xFF, 0xFF, 0xFF};

// Reads at most `limit` bytes of the file; false with errno set when it cannot.
bool readUpTo(const std::filesystem::path& path, std::size_t limit,
              std::vector<std::uint8_t>& bytes, bool& opened) {
    opened = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    opened = true;
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

std::string cutShort(const std::filesystem::path& path, std::size_t length, std::size_t expected) {
    return path.string() + " is cut short: " + std::to_string(length) +
           " bytes where a data file has " + std::to_string(expected);
}

}  // namespace

LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path, LoadReport* report) {
    LoadReport local;
    LoadReport& r = report ? *report : local;
    r = LoadReport{};
    std::vector<std::uint8_t> bytes;
    bool opened = false;
    if (!readUpTo(path, kDataFileSize, bytes, opened)) {
        const std::string reason = systemErrorText(errno);
        r.problem = (opened ? "cannot read " : "cannot open ") + path.string() + ": " + reason;
        return opened ? LoadResult::NotDataFile : LoadResult::CannotOpen;
    }
    const std::size_t got = bytes.size();
    std::error_code ec;
    const auto onDisk = std::filesystem::file_size(path, ec);
    const std::size_t length = ec ? got : static_cast<std::size_t>(onDisk);

    const bool magicOk =
        got >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
    const bool old = got >= kHeaderStart && std::memcmp(bytes.data() + kVersionAt, "V01", 3) == 0;
    const std::size_t header = old ? kOldDataFileHeaderSize : kDataFileHeaderSize;
    const std::size_t full = header + kMainSize + kRecordMemorySize + kNameSize;
    if (!magicOk || got < kHeaderStart ||
        !findModel(std::string_view(reinterpret_cast<const char*>(bytes.data() + kModelAt), 5))) {
        // A file that begins like a data file but ends before its model record is cut short.
        r.problem = got >= 6 && std::memcmp(bytes.data(), kMagic, 6) == 0 && got < kHeaderStart
                        ? cutShort(path, length, full)
                        : path.string() + " is not a VRT58M data file";
        return LoadResult::NotDataFile;
    }
    // Without its whole main image a file would open as some other configuration.
    if (got < header + kMainSize) {
        r.problem = cutShort(path, length, full);
        return LoadResult::NotDataFile;
    }

    ImageCopy loaded;
    loaded.main.fill(0xFF);
    loaded.records.fill(0xFF);
    loaded.names.fill(0xFF);
    std::size_t at = header;
    auto take = [&](auto& memory) {
        const std::size_t n = std::min(memory.size(), got > at ? got - at : 0);
        std::memcpy(memory.data(), bytes.data() + at, n);
        at += memory.size();
    };
    take(loaded.main);
    take(loaded.records);
    take(loaded.names);
    if (got < full)
        r.warning = cutShort(path, length, full) +
                    "; the missing part of the record and name memory reads as empty (0xFF)";
    image.transfer() = loaded;
    r.version.assign(reinterpret_cast<const char*>(bytes.data() + kVersionAt), old ? 3 : 5);
    return LoadResult::Loaded;
}

std::string systemErrorText(int code) {
    return std::strerror(code);
}

}  // namespace zid
