/*
 * Sets up and repairs whole radio images: the defaults of a new configuration, start-up
 * initialisation, completion of images loaded from a file or a radio, and the trimming that the
 * capacity mode applies. applyNewConfigurationDefaults is the shared core; both
 * buildNewConfiguration and the rebuild inside completeLoadedImage reach it. Every entry point
 * ends with setupBandLimits and takeSnapshot, so the snapshot holds the finished image.
 * adoptTransferCopy chains the load steps in a fixed order. standardCapacityLoss runs the same
 * steps on a throwaway image so that it can count what they would delete.
 */
#include "core/features/configuration.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "core/areas/key_defaults.h"
#include "core/channels/channel_store.h"
#include "core/features/two_tone_codes.h"
#include "core/features/zendral_records.h"
#include "core/files/data_file.h"
#include "core/model/frequency.h"
#include "core/model/model_tables.h"
#include "core/model/text_field.h"

namespace zid {

using namespace layout;

namespace {

std::uint8_t& modelByte(RadioImage& image, std::size_t i) {
    return image.mainByte(kModelRecord + i);
}
std::uint8_t& commonByte(RadioImage& image, std::size_t i) {
    return image.mainByte(kCommon + i);
}
std::uint8_t& keyPortByte(RadioImage& image, std::size_t i) {
    return image.mainByte(kKeyPort + i);
}

// Clears bits 2–3 of both option bytes and bits 0, 1, 5 and 7 of the config byte. A single-band
// model gets fixed second-band bytes (type 0xFF, option 0xF0); otherwise only the low nibble of
// the second type survives.
void normaliseModelRecord(RadioImage& image) {
    modelByte(image, model::kOption1) &= static_cast<std::uint8_t>(~0x0C);
    modelByte(image, model::kConfig) &= static_cast<std::uint8_t>(~(0x01 | 0x02 | 0x20 | 0x80));
    modelByte(image, model::kOption2) &= static_cast<std::uint8_t>(~0x0C);
    if (!hasSecondBand(image)) {
        modelByte(image, model::kType2) = 0xFF;
        modelByte(image, model::kOption2) = 0xF0;
    } else {
        modelByte(image, model::kType2) &= 0x0F;
    }
}

// The third and fourth panel keys of a head are set only when headIsType1 holds for that head;
// otherwise they keep their current bytes. The second head's keys sit kKeysPerHead bytes after the
// first head's.
void setKeyPortDefaults(RadioImage& image, bool atStartup) {
    keyPortByte(image, keyport::kKnob) = 0;
    keyPortByte(image, keyport::kPanelKeys + 0) = 16;
    keyPortByte(image, keyport::kPanelKeys + 1) = 15;
    if (headIsType1(image, 0)) {
        keyPortByte(image, keyport::kPanelKeys + 2) = 22;
        keyPortByte(image, keyport::kPanelKeys + 3) = 26;
    }
    if (hasSecondHead(image)) {
        const std::size_t head2 = keyport::kPanelKeys + keyport::kKeysPerHead;
        keyPortByte(image, keyport::kKnob + 1) = 0;
        keyPortByte(image, head2 + 0) = 16;
        keyPortByte(image, head2 + 1) = 15;
        if (headIsType1(image, 1)) {
            keyPortByte(image, head2 + 2) = 22;
            keyPortByte(image, head2 + 3) = 26;
        }
    } else if (atStartup) {
        // Functions that need a second head are unavailable without one.
        resetKeysHolding(image, {20, 27});
    }
}

// Writes each listed offset of the common block and sets the nine bytes 0x44–0x4C to 1. Offsets
// not in the table keep whatever the image held, which after blank() is the blank value.
void setCommonDefaults(RadioImage& image) {
    struct Setting {
        std::size_t offset;
        std::uint8_t value;
    };
    static constexpr Setting kSettings[] = {
        {0x00, 0},  {0x01, 0}, {0x02, 5}, {0x03, 20}, {0x04, 1}, {0x05, 30}, {0x06, 30}, {0x07, 0},
        {0x08, 0},  {0x09, 0}, {0x0A, 0}, {0x0C, 0},  {0x0E, 0}, {0x0F, 0},  {0x11, 0},  {0x16, 0},
        {0x17, 0},  {0x18, 1}, {0x19, 0}, {0x1A, 0},  {0x1B, 0}, {0x1D, 0},  {0x23, 0},  {0x2C, 1},
        {0x2D, 0},  {0x2E, 0}, {0x31, 0}, {0x32, 0},  {0x33, 0}, {0x34, 0},  {0x36, 0},  {0x37, 0},
        {0x3A, 0},  {0x3B, 0}, {0x3C, 0}, {0x3D, 1},  {0x3E, 0}, {0x3F, 1},  {0x40, 0},  {0x41, 8},
        {0x42, 10}, {0x43, 8}, {0x5C, 1},
    };
    for (const Setting& s : kSettings) commonByte(image, s.offset) = s.value;
    for (std::size_t i = 0x44; i <= 0x4C; ++i) commonByte(image, i) = 1;
    // One type-1 head on either side is enough for the longer channel name length of 14; otherwise
    // it is 8.
    const bool wideHead = headIsType1(image, 0) || (hasSecondHead(image) && headIsType1(image, 1));
    commonByte(image, common::kChannelNameLength) = wideHead ? 14 : 8;
    keyPortByte(image, 0x00) = 0;
    keyPortByte(image, 0x01) = 0;
}

// Each of the three records is 0x20 bytes long, and only its first kToneBytes come from the
// factory code. Each record also owns six setting bytes from 0x60 + 6·i and one byte at 0x72 + i.
// For example, i = 2 gives the record at 0x40, settings at 0x6C–0x71 and the byte at 0x74.
void setTwoToneDefaults(RadioImage& image) {
    for (std::size_t i = 0; i < 3; ++i) {
        auto record = image.mainSpan(kTwoTone + 0x20 * i, 32);
        const auto code = factoryTwoToneCode();
        std::copy_n(code.begin(), kToneBytes, record.begin());
        image.mainByte(kTwoTone + 0x60 + 6 * i) = 4;
        image.mainByte(kTwoTone + 0x61 + 6 * i) = 0;
        image.mainByte(kTwoTone + 0x62 + 6 * i) = 0;
        image.mainByte(kTwoTone + 0x63 + 6 * i) = 1;
        image.mainByte(kTwoTone + 0x64 + 6 * i) = 1;
        image.mainByte(kTwoTone + 0x65 + 6 * i) = 1;
        image.mainByte(kTwoTone + 0x72 + i) = 1;
    }
}

void setDtmfTexts(RadioImage& image) {
    writeText(image.mainSpan(kCommon + common::kDtmfPrimaryCode, common::kDtmfCodeLength),
              "159D   ");
    writeText(image.mainSpan(kCommon + common::kDtmfSecondaryCode, common::kDtmfCodeLength),
              "A68*   ");
    // Filling the Dead Beat Disable code with 0xFF leaves it empty, because dtmfCodeText stops at
    // the first 0xFF.
    auto tail = image.mainSpan(kCommon + common::kDtmfDeadBeatDisable, common::kDtmfCodeLength);
    std::fill(tail.begin(), tail.end(), 0xFF);
}

void setEmergencyDefaults(RadioImage& image) {
    image.mainByte(kEmergency + 0x00) = 0xFF;
    image.mainByte(kEmergency + 0x06) = 0;
    image.mainByte(kEmergency + 0x07) = 3;
    image.mainByte(kEmergency + 0x08) = 0;
    image.mainByte(kEmergency + 0x09) = 10;
    image.mainByte(kEmergency + 0x0C) = 1;
    image.mainByte(kEmergency + 0x0D) = 0;
    image.mainByte(kEmergency + 0x0E) = 1;
    image.setWord(kEmergency + 0x0F, 1);
    commonByte(image, 0x0D) = 0;
    commonByte(image, 0x5E) = 1;
}

// completeLoadedImage uses this 6-byte product marker to tell an image that needs a full rebuild.
bool productTextPresent(const RadioImage& image) {
    const auto bytes = image.mainSpan(kProductChars, 6);
    return std::memcmp(bytes.data(), kProductText, 6) == 0;
}

// The model record is copied out before blank() erases it, then written back so that the defaults
// are built for the same model.
void rebuildKeepingModelRecord(RadioImage& image) {
    const ModelRecordBytes record = currentModelRecord(image);
    image.blank();
    setModelRecord(image, record);
    applyNewConfigurationDefaults(image);
}

}  // namespace

// At start-up an invalid settings record is replaced by the default one, and the low two bits of
// both option bytes are cleared. Those two bits are left alone otherwise. The later steps read the
// model record (second band, heads), so normaliseModelRecord must run before them.
void applyNewConfigurationDefaults(RadioImage& image, const DefaultsOptions& options) {
    if (options.atStartup) {
        if (!options.settingsRecordValid) setModelRecord(image, defaultModelRecord());
        for (std::size_t b : {model::kOption1, model::kOption2})
            modelByte(image, b) &= static_cast<std::uint8_t>(~0x03);
    }
    normaliseModelRecord(image);
    writeText(image.mainSpan(kProductChars, 6), kProductText);
    setDefaultTestFrequencies(image, 0);
    if (hasSecondBand(image)) setDefaultTestFrequencies(image, 1);
    setKeyPortDefaults(image, options.atStartup);
    setCommonDefaults(image);
    for (int g = 0; g < kGroupCount; ++g) ChannelStore::clearGroupRecord(image, g);
    setTwoToneDefaults(image);
    setDtmfTexts(image);
    // Every working record byte becomes 0xFF, which marks the records as unused.
    std::fill(image.working().records.begin(), image.working().records.end(), 0xFF);
    setZendralDefaults(image);
    setEmergencyDefaults(image);
    // The feature editors add no defaults beyond the common settings above.
    if (image.flags().largeCapacity) commonByte(image, common::kLargeCapacity) = 1;
}

// The ID format is set after the rebuild because the rebuild's defaults would overwrite it. The
// band limits depend on the restored model record.
void buildNewConfiguration(RadioImage& image) {
    rebuildKeepingModelRecord(image);
    if (hasDataOption2(image)) commonByte(image, common::kIdFormat) = 2;
    setupBandLimits(image);
    image.takeSnapshot();
}

void initialiseAtStartup(RadioImage& image, std::span<const std::uint8_t> record) {
    image.blank();
    const bool valid = isValidModelRecord(record);
    // Only a valid record is copied, and exactly kModelRecordSize bytes of it. With an invalid
    // one, settingsRecordValid is false, so the defaults install the default record instead.
    if (valid) std::copy_n(record.begin(), kModelRecordSize, image.modelRecord().begin());
    applyNewConfigurationDefaults(image, DefaultsOptions{true, valid});
    setupBandLimits(image);
    image.takeSnapshot();
}

bool keepsOstNameDisplay(const RadioImage& image) {
    return image.flags().largeCapacity;
}

// Without the large capacity: panel key functions 32, 33 and 34 revert to each key's default on
// every head present, and an OST Back Up value above 1 drops to 1. The common large-capacity byte
// then records the mode. A 1 in a standard run triggers the channel trimming and becomes 0xFF,
// while any other value in a large run becomes 1. Running the function again therefore finds
// nothing left to trim.
void applyCapacityMode(RadioImage& image) {
    const bool large = image.flags().largeCapacity;
    if (!large) {
        const int heads = hasSecondHead(image) ? 2 : 1;
        for (int head = 0; head < heads; ++head)
            for (int key = 0; key < 4; ++key) {
                std::uint8_t& function = image.mainByte(panelKeyOffset(head, key));
                if (function == 32 || function == 33 || function == 34)
                    function = keyDefault(image, head, key);
            }
        if (commonByte(image, common::kOstBackUp) > 1) commonByte(image, common::kOstBackUp) = 1;
    }
    if (!keepsOstNameDisplay(image) && commonByte(image, common::kOstNameDisplay) == 1)
        commonByte(image, common::kOstNameDisplay) = 0;
    std::uint8_t& flag = commonByte(image, common::kLargeCapacity);
    if (flag == 1 && !large) {
        ChannelStore store(image);
        // Channel indices are zero-based (a slot's number minus 1). With a limit of 160, indices
        // 254 down to 160 are deleted, that is, channel numbers 161 to 255.
        const int highest = image.limits().maxChannelNumber;
        for (int g = 0; g < kGroupCount; ++g)
            for (int c = 254; c >= highest; --c)
                if (store.findSlot(g, c) >= 0) store.deleteChannel(g, c);
        // Then whatever still lies beyond the smaller pool, from the end so slots stay put.
        for (int s = kSlotCount - 1; s >= image.limits().maxChannels; --s) {
            // Each slot has a 2-byte entry whose first byte is its channel number, with 0xFF for a
            // free slot. The owning group is found by asking each group which slot holds number −
            // 1.
            const std::uint8_t number = image.mainByte(kSlotList + 2 * static_cast<std::size_t>(s));
            if (number == 0xFF) continue;
            for (int g = 0; g < kGroupCount; ++g)
                if (store.findSlot(g, number - 1) == s) {
                    store.deleteChannel(g, number - 1);
                    break;
                }
        }
        flag = 0xFF;
    } else if (flag != 1 && large) {
        flag = 1;
    }
}

namespace {

// The bytes the capacity mode resets without the larger capacity, besides the channels.
std::vector<std::uint8_t> largeOnlySettings(RadioImage& image) {
    // Both heads' four key bytes are always read, whether a second head exists or not. The list is
    // compared position by position, so its order must stay fixed between the two calls.
    std::vector<std::uint8_t> bytes;
    for (int head = 0; head < 2; ++head)
        for (int key = 0; key < 4; ++key)
            bytes.push_back(image.mainByte(panelKeyOffset(head, key)));
    bytes.push_back(commonByte(image, common::kOstBackUp));
    bytes.push_back(commonByte(image, common::kOstNameDisplay));
    return bytes;
}

}  // namespace

// The probe is built with default start-up flags, so it stands for a standard-capacity run.
// madeLarge is read after completion but before the capacity mode resets the flag. channelCount
// and channelsInUse are sampled on the same store before and after, and their differences give the
// deleted channels and the number of groups that shrank.
CapacityLoss standardCapacityLoss(const ImageCopy& loaded) {
    // The steps of adopting a transfer copy, on a copy in a run with the standard capacity.
    auto probe = std::make_unique<RadioImage>(StartupFlags{});
    probe->transfer() = loaded;
    probe->copyTransferToWorking();
    completeLoadedImage(*probe);
    CapacityLoss loss;
    loss.madeLarge = commonByte(*probe, common::kLargeCapacity) == 1;
    ChannelStore store(*probe);
    std::array<int, kGroupCount> before{};
    for (int g = 0; g < kGroupCount; ++g)
        before[static_cast<std::size_t>(g)] = store.channelCount(g);
    const int channelsBefore = store.channelsInUse();
    const std::vector<std::uint8_t> settingsBefore = largeOnlySettings(*probe);
    applyCapacityMode(*probe);
    loss.channels = channelsBefore - store.channelsInUse();
    for (int g = 0; g < kGroupCount; ++g)
        if (store.channelCount(g) < before[static_cast<std::size_t>(g)]) ++loss.groups;
    const std::vector<std::uint8_t> settingsAfter = largeOnlySettings(*probe);
    for (std::size_t i = 0; i < settingsBefore.size(); ++i)
        if (settingsBefore[i] != settingsAfter[i]) ++loss.settings;
    return loss;
}

// Returns nothing when this run has the large capacity, since nothing is trimmed then. It also
// returns nothing when the transfer copy was not marked as made with the larger capacity.
std::optional<CapacityLoss> lossOnAdopting(const RadioImage& image) {
    if (image.flags().largeCapacity) return std::nullopt;
    const CapacityLoss loss = standardCapacityLoss(image.transfer());
    if (!loss.madeLarge) return std::nullopt;
    return loss;
}

// Noise Blanker and OST Name Display hold 0xFF when never set and become 0. When the product
// marker is missing, the whole image is rebuilt around its model record. A second band whose test
// frequencies are all absent gets the defaults.
void completeLoadedImage(RadioImage& image) {
    for (std::size_t b : {common::kNoiseBlanker, common::kOstNameDisplay})
        if (commonByte(image, b) == 0xFF) commonByte(image, b) = 0;
    if (!productTextPresent(image)) rebuildKeepingModelRecord(image);
    if (hasSecondBand(image)) {
        bool anyInUse = false;
        for (int i = 0; i < kTestChannelCount; ++i)
            anyInUse |= frequencyPresent(
                image.mainSpan(testFrequencyArea(1) + 8 * static_cast<std::size_t>(i), 4));
        if (!anyInUse) setDefaultTestFrequencies(image, 1);
    }
    repairZendralDefaults(image);
}

std::string adoptTransferCopy(RadioImage& image, ImageSource source,
                              std::string_view openedFileName) {
    // Copying first means every later step works on the working copy while the transfer copy stays
    // as loaded.
    image.copyTransferToWorking();
    // Completed first, so that the capacity mode never trims an image about to be rebuilt.
    completeLoadedImage(image);
    applyCapacityMode(image);
    setupBandLimits(image);
    // Padding before the snapshot means that the cuts from namesCutBySave count as unchanged after
    // an open.
    padNames(image);
    image.takeSnapshot();
    // The one difference between the two: a read has no file of its own, so the
    // configuration takes the default name, as a new one does.
    if (source == ImageSource::Radio) return kDefaultDataFileName;
    return std::string(openedFileName);
}

namespace {

// The name lengths as a save applies them: a length never set keeps 7.
struct NameLengths {
    int group;
    int channel;
};
// For example, a stored 0xFF group length yields 7, while a stored 12 stays 12.
NameLengths nameLengths(const RadioImage& image) {
    auto lengthOf = [&](std::size_t offset) {
        const int stored = image.mainByte(kCommon + offset);
        return stored == 0xFF ? 7 : stored;
    };
    return {lengthOf(common::kGroupNameLength), lengthOf(common::kChannelNameLength)};
}

// Calls visit(record, length, isGroup) for every name record a save pads.
template <typename Visit>
void forEachPaddedName(const RadioImage& image, Visit visit) {
    const NameLengths lengths = nameLengths(image);
    for (int g = 0; g < kGroupCount; ++g) visit(g, lengths.group, true);
    // Channel name records start at kChannelNameBase, and only the first maxChannels of them are
    // visited, so records beyond the current capacity are never padded.
    for (int id = 0; id < image.limits().maxChannels; ++id)
        visit(id + kChannelNameBase, lengths.channel, false);
}

}  // namespace

// A record whose first byte is 0xFF is unused and is left alone. Otherwise every byte from the
// name length to the end of the record becomes a space; with length 8, for example, byte 8 onward
// is blanked.
void padNames(RadioImage& image) {
    forEachPaddedName(image, [&](int record, int length, bool) {
        auto name = image.nameRecord(record);
        if (name[0] == 0xFF) return;
        for (int i = length; i < static_cast<int>(kNameRecordSize); ++i)
            name[static_cast<std::size_t>(i)] = 0x20;
    });
}

// Uses the same record walk and lengths as padNames, so each name counted here is one that
// padNames would shorten.
NamesCut namesCutBySave(const RadioImage& image) {
    NamesCut cut;
    forEachPaddedName(image, [&](int record, int length, bool group) {
        const auto name = image.nameRecord(record);
        if (name[0] == 0xFF) return;
        if (readTextField(name, kNameRecordSize).size() > static_cast<std::size_t>(length))
            ++(group ? cut.groups : cut.channels);
    });
    return cut;
}

}  // namespace zid
