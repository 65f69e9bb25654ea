/*
 * Gives the core tests their shared helpers: a handler that fails the test on any out-of-range
 * image access, builders for model records and new configurations, a consistency check over the
 * channel layout, a throwaway folder, whole-file read and write, and a marker language table. The
 * handler is installed once for the whole test program, so every image accessor reports misuse
 * without any call from the tests. makeNew stores the record before building the configuration on
 * that same image.
 */
#include "tests/core/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "core/features/configuration.h"
#include "core/text/language.h"
#include "core/text/text_format.h"

namespace zid::test {

namespace {

// Every test fails when an accessor of the image is asked for bytes beyond a memory.
void failTheTest(std::size_t offset, std::size_t memorySize) {
    ADD_FAILURE() << "RadioImage accessed at offset " << offset << " of a memory of " << memorySize
                  << " bytes";
}
// The comma expression runs setOutOfRangeHandler during the initialisation of this namespace-scope
// constant, so no test has to install it.
[[maybe_unused]] const bool kOutOfRangeFails = (setOutOfRangeHandler(failTheTest), true);

}  // namespace

const FeatureRow& featureRow(int command, int valueId) {
    // A static empty row keeps the returned reference valid when the lookup fails.
    static const FeatureRow missing;
    const FeatureViewTable* view = featureView(command);
    const FeatureRow* row = view ? findRow(*view, valueId) : nullptr;
    if (!row) ADD_FAILURE() << "view " << command << " has no row " << valueId;
    return row ? *row : missing;
}

ModelRecordBytes record(std::string_view code, int type1, std::uint8_t config, int type2,
                        std::uint8_t option1, std::uint8_t option2) {
    ModelRecordBytes r{};
    // The code must hold at least five characters; only the first five are copied, and bytes past
    // the tenth stay zero.
    for (std::size_t i = 0; i < 5; ++i) r[i] = static_cast<std::uint8_t>(code[i]);
    r[5] = static_cast<std::uint8_t>(type1);
    r[6] = option1;
    r[7] = config;
    r[8] = static_cast<std::uint8_t>(type2);
    r[9] = option2;
    return r;
}

void makeNew(RadioImage& image, const ModelRecordBytes& r) {
    // The model record goes in first; the configuration is then built on that image.
    setModelRecord(image, r);
    buildNewConfiguration(image);
}

using namespace layout;

// The group directory, slot list and record pool agree with one another.
::testing::AssertionResult consistent(const RadioImage& image) {
    int before = 0;
    std::set<int> ids;
    for (int g = 0; g < kGroupCount; ++g) {
        // Each group has two directory bytes: its first slot and its channel count, with count
        // 0xFF marking an unused group.
        const int first = image.mainByte(kGroupIndex + 2 * g);
        const int count = image.mainByte(kGroupIndex + 2 * g + 1);
        if (count == 0xFF) continue;
        if (count == 0)
            return ::testing::AssertionFailure() << "group " << g << " in use with no channel";
        // Groups in use must be packed: with group 0 holding 3 channels, the next group in use
        // must start at slot 3.
        if (first != before)
            return ::testing::AssertionFailure()
                   << "group " << g << " first slot " << first << " != " << before;
        int last = 0;
        for (int s = first; s < first + count; ++s) {
            const int number = image.mainByte(kSlotList + 2 * s);
            const int id = image.mainByte(kSlotList + 2 * s + 1);
            // Within a group, channel numbers must strictly rise and stay within the model's
            // maximum, and no record id may appear twice.
            if (number <= last)
                return ::testing::AssertionFailure() << "slot " << s << " out of order";
            if (number > image.limits().maxChannelNumber)
                return ::testing::AssertionFailure() << "number " << number;
            if (!ids.insert(id).second)
                return ::testing::AssertionFailure() << "record " << id << " used twice";
            if (!image.channelRecordInUse(id))
                return ::testing::AssertionFailure() << "slot " << s << " names free record";
            last = number;
        }
        before += count;
    }
    // Slots after the last group's channels must be 0xFF pairs.
    for (int s = before; s < kSlotCount; ++s)
        if (image.mainByte(kSlotList + 2 * s) != 0xFF ||
            image.mainByte(kSlotList + 2 * s + 1) != 0xFF)
            return ::testing::AssertionFailure()
                   << "slot " << s << " beyond the channels in use is not empty";
    // Every record marked in use must be named by some slot, so the slot list and the pool match
    // both ways.
    for (int id = 0; id < kChannelRecordCount; ++id)
        if (image.channelRecordInUse(id) && !ids.count(id))
            return ::testing::AssertionFailure() << "record " << id << " in use but in no slot";
    if (before > image.limits().maxChannels)
        return ::testing::AssertionFailure() << before << " channels";
    return ::testing::AssertionSuccess();
}

TempDir::TempDir() {
    // A new folder of our own: create_directory fails on one that is there already.
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    // Up to 100 random names are tried before the test is failed.
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("zid-test-" + std::to_string(random()));
        std::error_code ec;
        if (std::filesystem::create_directory(path_, ec)) return;
    }
    ADD_FAILURE() << "cannot make a folder in " << base;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The top folder gets its owner rights back before removal; errors go into ec, so the
    // destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

const LanguageTexts& markerTexts() {
    // The table is built once, on the first call, and every later call shares it.
    static const LanguageTexts texts = [] {
        const LanguageTexts& english = LanguageTexts::builtinEnglish();
        std::string bytes;
        for (int n = 0; n < kLanguageTextCount; ++n)
            bytes += std::string(1, '\0') + "#" + std::to_string(n) + "\n";
        for (int n = kFirstNumberedText; n <= kLastNumberedText; ++n) {
            // Numbered texts without their own English text are skipped and keep no marker.
            if (!english.hasOwnText(n)) continue;
            std::string marker = "<" + std::to_string(n);
            // A text with conversions a and b becomes "<N|a|b>".
            for (const std::string& c : textConversions(english.text(n))) marker += "|" + c;
            bytes += std::to_string(n) + std::string(1, '\0') + marker + ">\n";
        }
        LanguageTexts t;
        // A parse failure fails the calling test, but the table is still returned.
        EXPECT_EQ(t.parse(bytes), LanguageLoadResult::Ok);
        return t;
    }();
    return texts;
}

}  // namespace zid::test
