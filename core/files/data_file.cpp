/*
 * Reads and writes the data file: a header holding the product magic, a version text and the model
 * record, then the main, record and name memories in that order. loadDataFile reads at most
 * kDataFileSize bytes, takes the old 50-byte header when the version is "V01" and the 64-byte one
 * otherwise, checks magic and model, and only then fills the transfer copy, with 0xFF wherever the
 * file ends early. saveDataFile builds a header of 0xFF, sets its fields, appends the working copy
 * and hands the bytes to replaceFileContents. The rest turn outcomes into text or pass on to the
 * file system layer.
 */
#include "core/files/data_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/features/configuration.h"
#include "core/files/file_system.h"
#include "core/model/model_tables.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

using namespace layout;

namespace {

constexpr std::size_t kHeaderStart = 25;  // magic, four 0xFF, version, model record
constexpr std::size_t kVersionAt = 10;
constexpr std::size_t kModelAt = 15;
constexpr std::uint8_t kMagic[10] = {'V', 'R', 'T', '5', '8', 'M', 0xFF, 0xFF, 0xFF, 0xFF};

std::string cutShort(const LanguageTexts& texts, int text, const std::filesystem::path& path,
                     std::size_t length, std::size_t expected) {
    return formatText(
        texts, text,
        {pathToUtf8(path), static_cast<long long>(length), static_cast<long long>(expected)});
}

}  // namespace

LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path) {
    return loadDataFile(image, path, LanguageTexts::builtinEnglish(), nullptr);
}

LoadResult loadDataFile(RadioImage& image, const std::filesystem::path& path,
                        const LanguageTexts& texts, LoadReport* report) {
    LoadReport local;
    // Without a caller's report the findings go to a local one; resetting it keeps no field from
    // an earlier load.
    LoadReport& r = report ? *report : local;
    r = LoadReport{};
    std::vector<std::uint8_t> bytes;
    bool opened = false;
    if (const int failed = readFileStart(path, kDataFileSize, bytes, opened)) {
        if (failed == kNotRegularFile) {
            r.problem = formatText(texts, msg::kNotRegularFile, {pathToUtf8(path)});
            return LoadResult::CannotOpen;
        }
        r.problem = formatText(texts, opened ? msg::kCannotRead : msg::kCannotOpen,
                               {pathToUtf8(path), systemErrorText(failed)});
        // A file that opened but could not be read counts as no data file, one that did not open
        // as CannotOpen.
        return opened ? LoadResult::NotDataFile : LoadResult::CannotOpen;
    }
    const std::size_t got = bytes.size();
    std::error_code ec;
    const auto onDisk = std::filesystem::file_size(path, ec);
    // Only kDataFileSize bytes are read, so the size on disk is what messages report for a longer
    // file; the count read stands in when the size cannot be had.
    const std::size_t length = ec ? got : static_cast<std::size_t>(onDisk);

    const bool magicOk =
        got >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
    const bool old = got >= kHeaderStart && std::memcmp(bytes.data() + kVersionAt, "V01", 3) == 0;
    // The version field decides the header size, and with it where every memory starts.
    const std::size_t header = old ? kOldDataFileHeaderSize : kDataFileHeaderSize;
    const std::size_t full = header + kMainSize + kRecordMemorySize + kNameSize;
    if (!magicOk || got < kHeaderStart ||
        !findModel(std::string_view(reinterpret_cast<const char*>(bytes.data() + kModelAt), 5))) {
        // A file that begins like a data file but ends before its model record is cut short.
        r.problem = got >= 6 && std::memcmp(bytes.data(), kMagic, 6) == 0 && got < kHeaderStart
                        ? cutShort(texts, msg::kCutShort, path, length, full)
                        : formatText(texts, msg::kNotDataFile, {pathToUtf8(path)});
        return LoadResult::NotDataFile;
    }
    // Without its whole main image a file would open as some other configuration.
    if (got < header + kMainSize) {
        r.problem = cutShort(texts, msg::kCutShort, path, length, full);
        return LoadResult::NotDataFile;
    }

    ImageCopy loaded;
    loaded.main.fill(0xFF);
    loaded.records.fill(0xFF);
    loaded.names.fill(0xFF);
    std::size_t at = header;
    auto take = [&](auto& memory) {
        // Each memory takes what the file still holds from at, but at moves on by the memory's
        // full size: a file ending 100 bytes into the record memory fills main whole, those 100
        // record bytes, and leaves the names all 0xFF.
        const std::size_t n = std::min(memory.size(), got > at ? got - at : 0);
        std::memcpy(memory.data(), bytes.data() + at, n);
        at += memory.size();
    };
    take(loaded.main);
    take(loaded.records);
    take(loaded.names);
    if (got < full) r.warning = cutShort(texts, msg::kCutShortLoaded, path, length, full);
    image.transfer() = loaded;
    // "V01" is three characters; the current version field is five, as in "V2.10".
    r.version.assign(reinterpret_cast<const char*>(bytes.data() + kVersionAt), old ? 3 : 5);
    return LoadResult::Loaded;
}

SaveOutcome saveDataFile(RadioImage& image, const std::filesystem::path& path, bool stamp) {
    // The header starts as all 0xFF, so bytes 6 to 9 and every gap between the fields stay 0xFF,
    // as the magic on load expects.
    std::vector<std::uint8_t> bytes(kDataFileHeaderSize, 0xFF);
    std::memcpy(bytes.data(), kProductText, 6);
    std::memcpy(bytes.data() + kVersionAt, kVersionText, 5);
    const auto record = image.modelRecord();
    std::copy(record.begin(), record.end(), bytes.begin() + kModelAt);
    // The stamp is made before the working copy is read, so whatever stampVersion changes is in
    // the bytes written.
    if (stamp) image.stampVersion();
    const ImageCopy& w = image.working();
    bytes.insert(bytes.end(), w.main.begin(), w.main.end());
    bytes.insert(bytes.end(), w.records.begin(), w.records.end());
    bytes.insert(bytes.end(), w.names.begin(), w.names.end());
    return replaceFileContents(path, bytes);
}

SaveOutcome saveConfigurationFile(RadioImage& image, const std::filesystem::path& path) {
    // padNames changes the image itself, not just the bytes saved.
    padNames(image);
    return saveDataFile(image, path);
}

std::string saveProblemText(const LanguageTexts& texts, const std::filesystem::path& path,
                            const SaveOutcome& outcome) {
    switch (outcome.result) {
        case SaveResult::DanglingLink: {
            std::error_code ec;
            // The text names where the link points; if the link cannot be read, the path given is
            // empty.
            return formatText(texts, msg::kLinkToNothing,
                              {pathToUtf8(std::filesystem::read_symlink(path, ec))});
        }
        case SaveResult::NotSafeInPlace:
            return std::string(texts.text(msg::kNotSafeInPlace));
        default:
            // Every other failure is worded by the system's text for its errno.
            return systemErrorText(outcome.systemError);
    }
}

int checkDataFileWritable(const std::filesystem::path& path) {
    return checkFileWritable(path);
}

}  // namespace zid
