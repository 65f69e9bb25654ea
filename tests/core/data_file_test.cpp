/*
 * Checks the data-file format on the fixture's image, which saves as 24800 bytes: a 64-byte
 * header, then the main image, the record memory and the name memory. Loading fills the transfer
 * copy, so each test compares that copy against the saved working copy. The tests cover round
 * trips, V01 files with their 50-byte header, refused inputs, files cut at each boundary and files
 * longer than the layout. saveDataFile writes names as stored, while saveConfigurationFile pads
 * them to their set lengths.
 */
#include "core/files/data_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/text/language.h"
#include "tests/core/data_file_fixture.h"
#include "tests/core/test_support.h"

namespace zid {
namespace {

using namespace layout;
using test::readFile;
using test::writeFile;

TEST_F(DataFileTest, SaveThenLoadGivesTheSameImage) {
    const auto bytes = savedBytes();
    ASSERT_EQ(bytes.size(), kDataFileSize);
    // The first 20 bytes hold a fixed lead, the version text at bytes 10 to 14 and the model name
    // Q0130 at 15 to 19; byte 20 carries the fixture record's 7.
    EXPECT_EQ(std::memcmp(bytes.data(), "VRT58M\xFF\xFF\xFF\xFFV2.10Q0130", 20), 0);
    EXPECT_EQ(bytes[20], 7);
    EXPECT_EQ(bytes[63], 0xFF);
    // The main image starts at byte 64 and repeats the version text at its kVersionStamp offset.
    EXPECT_EQ(std::memcmp(bytes.data() + 64 + kVersionStamp, "V2.10", 5), 0);

    RadioImage loaded;
    LoadReport report;
    ASSERT_EQ(loadDataFile(loaded, dir.file("a.dat"), LanguageTexts::builtinEnglish(), &report),
              LoadResult::Loaded);
    EXPECT_EQ(report.version, "V2.10");
    EXPECT_EQ(report.warning, "");
    // The working copy is compared only after copyTransferToWorking and adoptTransferCopy have
    // taken the loaded bytes over.
    EXPECT_EQ(loaded.transfer(), image.working());
    loaded.copyTransferToWorking();
    adoptTransferCopy(loaded, ImageSource::DataFile);
    EXPECT_EQ(loaded.working(), image.working());
}

// The save the window's Save and the terminal's commands share pads the names; the plain
// data-file save writes the image as it is.
TEST_F(DataFileTest, TheConfigurationsSavePadsNamesBeyondTheirLength) {
    const int channelId = 0;  // group 1 channel 1 of the fixture
    const auto name = image.channelName(channelId);
    std::memcpy(name.data(), "ABCDEFGHIJKLMNOP", 16);
    const auto group = image.nameRecord(0);
    std::memcpy(group.data(), "GROUPNAMEXYZ1234", 16);
    // With lengths of 4 and 7, the padded save writes "ABCD" and "GROUPNA", each followed by
    // blanks to 16 bytes.
    image.working().main[kCommon + common::kChannelNameLength] = 4;
    image.working().main[kCommon + common::kGroupNameLength] = 0xFF;  // stands for 7
    // Name memory follows the header, the main image and the record memory, at 64 + 16384 + 160 =
    // 16608.
    const std::size_t names = kDataFileHeaderSize + kMainSize + kRecordMemorySize;
    const std::size_t channelAt = names + (kChannelNameBase + channelId) * kNameRecordSize;

    ASSERT_EQ(saveDataFile(image, dir.file("raw.dat")).result, SaveResult::Written);
    const auto raw = readFile(dir.file("raw.dat"));
    EXPECT_EQ(std::string(raw.begin() + long(channelAt), raw.begin() + long(channelAt) + 16),
              "ABCDEFGHIJKLMNOP");

    ASSERT_EQ(saveConfigurationFile(image, dir.file("padded.dat")).result, SaveResult::Written);
    const auto padded = readFile(dir.file("padded.dat"));
    EXPECT_EQ(std::string(padded.begin() + long(channelAt), padded.begin() + long(channelAt) + 16),
              "ABCD            ");
    EXPECT_EQ(std::string(padded.begin() + long(names), padded.begin() + long(names) + 16),
              "GROUPNA         ");
    // A record not in use (first byte 0xFF) stays as it is.
    EXPECT_EQ(padded[channelAt + kNameRecordSize], 0xFF);
    // The record after channel 0 is not in use, so the padded save leaves its bytes as the raw
    // save wrote them.
    EXPECT_EQ(padded[channelAt + kNameRecordSize + 5], raw[channelAt + kNameRecordSize + 5]);
}

// A V01 file carries "V01  " as its version text and lacks header bytes 50 to 63, 14 bytes in all,
// yet loads the same configuration.
TEST_F(DataFileTest, OldV01FilesHaveA50ByteHeader) {
    auto bytes = savedBytes();
    std::memcpy(bytes.data() + 10, "V01  ", 5);
    bytes.erase(bytes.begin() + 50, bytes.begin() + 64);
    writeFile(dir.file("old.dat"), bytes);
    RadioImage loaded;
    ASSERT_EQ(loadDataFile(loaded, dir.file("old.dat")), LoadResult::Loaded);
    EXPECT_EQ(loaded.transfer(), image.working());
}

TEST_F(DataFileTest, RefusedFilesLeaveTheImageAlone) {
    auto good = savedBytes();
    auto badMagic = good;
    // Byte 3 lies in the fixed lead and byte 19 is the model name's last character.
    badMagic[3] = 'X';
    auto unknownModel = good;
    unknownModel[19] = '9';
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"bad magic", badMagic},
        {"unknown model", unknownModel},
        {"empty", {}},
        {"garbage", {1, 2, 3, 4, 5}}};
    for (const auto& [what, bytes] : cases) {
        writeFile(dir.file("bad.dat"), bytes);
        RadioImage loaded;
        // The 0x42 marker shows any write that a refused load makes to the transfer copy.
        loaded.transfer().main[100] = 0x42;
        const ImageCopy before = loaded.transfer();
        EXPECT_EQ(loadDataFile(loaded, dir.file("bad.dat")), LoadResult::NotDataFile) << what;
        EXPECT_EQ(loaded.transfer(), before) << what;
    }
    RadioImage loaded;
    // A missing path gives CannotOpen rather than NotDataFile.
    EXPECT_EQ(loadDataFile(loaded, dir.file("missing.dat")), LoadResult::CannotOpen);
    EXPECT_EQ(loadDataFile(loaded, dir.path()),
              LoadResult::NotDataFile);  // a folder reads as nothing
}

// A file cut before the end of its main image is refused, naming its length and the
// length of a whole file; one cut later loads, 0xFF where it ends, with a warning.
TEST_F(DataFileTest, TruncatedFilesAtEachBoundary) {
    // Bytes that differ from the fill everywhere, so that every cut shows.
    for (std::size_t i = 0; i < kRecordMemorySize; ++i)
        image.working().records[i] = static_cast<std::uint8_t>(i);
    // Record bytes 0 to 159 and name bytes 0x20 to 0x79 never equal 0xFF, so every byte past a cut
    // differs from the fill.
    for (std::size_t i = 0; i < kNameSize; ++i)
        image.working().names[i] = static_cast<std::uint8_t>(0x20 + i % 90);
    const auto whole = savedBytes();
    auto old = whole;  // the same configuration in a V01 file, 14 bytes shorter
    std::memcpy(old.data() + 10, "V01  ", 5);
    old.erase(old.begin() + 50, old.begin() + 64);
    // A case loads once the whole main image is present; expected is the full length of its
    // layout, 24786 for V01.
    const struct {
        const char* what;
        const std::vector<std::uint8_t>& file;
        std::size_t length;
        bool loads;
        std::size_t expected;
    } cases[] = {
        {"in the model record", whole, 20, false, 24800},
        {"in the header's padding", whole, 63, false, 24800},
        {"after the header", whole, 64, false, 24800},
        {"one byte short of the main image", whole, 64 + 16383, false, 24800},
        {"after the main image", whole, 64 + 16384, true, 24800},
        {"in the record memory", whole, 64 + 16384 + 100, true, 24800},
        {"in the name memory", whole, 64 + 16384 + 160 + 5000, true, 24800},
        {"one byte short", whole, 24799, true, 24800},
        {"V01 one byte short of the main image", old, 50 + 16383, false, 24786},
        {"V01 after the main image", old, 50 + 16384, true, 24786},
    };
    for (const auto& c : cases) {
        const auto path = dir.file("cut.dat");
        writeFile(path, std::vector<std::uint8_t>(c.file.begin(), c.file.begin() + c.length));
        RadioImage loaded;
        // Stale 0x11 bytes differ from both the saved data and 0xFF, so a refused load shows they
        // stayed and a loaded one shows each was rewritten.
        loaded.transfer().main.fill(0x11);  // stale bytes of an earlier configuration
        loaded.transfer().records.fill(0x11);
        loaded.transfer().names.fill(0x11);
        const ImageCopy before = loaded.transfer();
        LoadReport report;
        const LoadResult result =
            loadDataFile(loaded, path, LanguageTexts::builtinEnglish(), &report);
        // This text is the problem of a refused load and the start of a loaded one's warning; a
        // cut at 64 + 16383 = 16447 bytes is refused, one at 16448 loads.
        const std::string named = path.string() + " is cut short: " + std::to_string(c.length) +
                                  " bytes where a data file has " + std::to_string(c.expected);
        if (!c.loads) {
            EXPECT_EQ(result, LoadResult::NotDataFile) << c.what;
            EXPECT_EQ(loaded.transfer(), before) << c.what;
            EXPECT_EQ(report.problem, named) << c.what;
            continue;
        }
        ASSERT_EQ(result, LoadResult::Loaded) << c.what;
        EXPECT_EQ(report.warning.rfind(named, 0), 0u) << c.what << ": " << report.warning;
        const ImageCopy& w = image.working();
        EXPECT_EQ(loaded.transfer().main, w.main) << c.what;
        // Byte by byte: what the file holds, 0xFF after its end.
        const std::size_t header = c.expected == 24800 ? 64 : 50;
        for (std::size_t i = 0; i < kRecordMemorySize; ++i)
            ASSERT_EQ(loaded.transfer().records[i],
                      header + kMainSize + i < c.length ? w.records[i] : 0xFF)
                << c.what << " record byte " << i;
        for (std::size_t i = 0; i < kNameSize; ++i)
            ASSERT_EQ(loaded.transfer().names[i],
                      header + kMainSize + kRecordMemorySize + i < c.length ? w.names[i] : 0xFF)
                << c.what << " name byte " << i;
    }
}

// The 5000 bytes of 0x77 past the layout's 24800 are ignored: the image loads unchanged and
// without a warning.
TEST_F(DataFileTest, LongerFilesLoadTheirLayout) {
    auto bytes = savedBytes();
    bytes.resize(bytes.size() + 5000, 0x77);
    writeFile(dir.file("long.dat"), bytes);
    RadioImage loaded;
    LoadReport report;
    ASSERT_EQ(loadDataFile(loaded, dir.file("long.dat"), LanguageTexts::builtinEnglish(), &report),
              LoadResult::Loaded);
    EXPECT_EQ(loaded.transfer(), image.working());
    EXPECT_EQ(report.warning, "");
}

}  // namespace
}  // namespace zid
