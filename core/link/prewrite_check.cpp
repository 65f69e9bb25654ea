/*
 * Decides whether a radio image may be written. preWriteCheck refuses outright when
 * refusedOstEntry finds a named tone entry without tones. Otherwise a Findings object reads the
 * image through view helpers and a channel store, and collects language text numbers for
 * incomplete settings in a fixed order. findingWindowText maps each number to the caption of the
 * window where it is put right, and preWriteCheck joins everything into one refusal text.
 */
#include "core/link/prewrite_check.h"

#include "core/areas/channel_references.h"
#include "core/areas/key_defaults.h"
#include "core/areas/remote_list.h"
#include "core/channels/channel_store.h"
#include "core/features/zendral_records.h"
#include "core/model/model_tables.h"
#include "core/model/records.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"

namespace zid {

using namespace layout;

namespace {

// 0xFF marks an unset byte in the image; every other value, including 0, counts as set.
bool isSet(std::uint8_t b) {
    return b != 0xFF;
}

// Keeps a reference to the image, so the image must outlive it; the channel store reader is built
// once for the existence and band lookups.
class Findings {
  public:
    explicit Findings(const RadioImage& image)
        : image_(image), store_(ChannelStore::reader(image)) {}

    std::uint8_t at(std::size_t offset) const { return image_.mainByte(offset); }
    bool set(std::size_t offset) const { return isSet(at(offset)); }
    bool wordSet(std::size_t offset) const { return image_.word(offset) != 0xFFFF; }
    // A channel pair that is needed (needed) or half given.
    bool pairMissing(bool needed, ChannelPairView pair) const {
        const bool group = isSet(pair.group()), channel = isSet(pair.channel());
        // A pair is missing when it is needed but incomplete, or when a group is given without a
        // channel. So an unneeded pair with its group set and its channel 0xFF is missing, while a
        // channel set alone without a group is not.
        return (needed && (!group || !channel)) || (group && !channel);
    }
    bool referenceMissing(bool needed, int slot) const {
        return pairMissing(needed, referenceSlot(image_, slot));
    }
    bool keyHolds(int code) const { return findKeyFunction(image_, code).has_value(); }
    bool inputHolds(int code) const { return inputPortHolds(image_, code); }
    bool inUse(int slot) const { return referenceInUse(image_, slot); }
    bool channelExists(std::uint8_t group, std::uint8_t channel) const {
        // Group and channel numbers count from 1 in the image and from 0 in the store; a 0 in
        // either never matches a channel.
        return group >= 1 && channel >= 1 && store_.channelExists(group - 1, channel - 1);
    }
    int channelBand(std::uint8_t group, std::uint8_t channel) const {
        // Assumes the channel exists; collect only reaches this after both repeater entries passed
        // channelExists.
        const int id = store_.findChannel(group - 1, channel - 1);
        return ChannelRecordView(image_, id).band2() ? 2 : 1;
    }

    std::vector<int> collect() const;

  private:
    const RadioImage& image_;
    const ChannelStore store_;
};

std::vector<int> Findings::collect() const {
    std::vector<int> items;
    // 1: priority channels.
    if (referenceMissing(priorityNeedsChannel(image_, 0), reference::kPriority1))
        items.push_back(435);
    if (referenceMissing(priorityNeedsChannel(image_, 1), reference::kPriority2))
        items.push_back(436);
    // 2: emergency channel.
    if (referenceMissing(inUse(reference::kEmergency), reference::kEmergency)) items.push_back(384);
    // 3: home channel.
    if (referenceMissing(inUse(reference::kHome), reference::kHome)) items.push_back(383);
    // 4: own Zendral identity.
    const CommonSettingsView settings(image_);
    const int emergencyType = at(kEmergency + emergency::kType);
    // Either an emergency type of 1 or an id format of 1 calls for the fleet byte and the 16-bit
    // id, which is unset at 0xFFFF.
    const bool zendralId = emergencyType == 1 || settings.idFormat() == 1;
    if (zendralId && !set(kZendral + zendral::kFleet)) items.push_back(479);
    if (zendralId && !wordSet(kZendral + zendral::kId)) items.push_back(480);
    // 5: emergency call identity.
    if (emergencyType == 1 && !set(kEmergency + emergency::kCallFleet)) items.push_back(458);
    if (emergencyType == 1 && !wordSet(kEmergency + emergency::kCallId)) items.push_back(459);
    if (emergencyType == 0 && !set(kEmergency + emergency::kDtmfId)) items.push_back(457);
    // 6: PTT ID texts.
    if (settings.idFormat() == 0) {
        // dialId forces mode 3, which needs both texts; modes 1 and 2 need one text each, and a
        // length of 0 or 0xFF counts as no text.
        const int mode = settings.dialId() ? 3 : settings.pttIdMode();
        const auto empty = [](std::uint8_t length) { return length == 0 || length == 0xFF; };
        const KeyPortAreaView keyPort(image_);
        if ((mode == 1 || mode == 3) && empty(keyPort.connectIdLength())) items.push_back(431);
        if ((mode == 2 || mode == 3) && empty(keyPort.disconnectIdLength())) items.push_back(432);
    }
    // 7: key functions that need a function port line.
    for (int f = 0; f < 3; ++f) {
        // A key function 0 to 2 that is assigned to a key but has neither an output line nor an
        // input port adds a single finding for all three, hence the break.
        if (keyHolds(f) && !isSet(KeyPortAreaView(image_).outputFunction(f)) && !inputHolds(f)) {
            items.push_back(174);
            break;
        }
    }
    // 8 and 9: the remote channel list.
    const auto capacity = remoteListCapacity(image_);
    // When there is no capacity, every remote entry with a group set is also reported below, since
    // it cannot be checked against a limit.
    if (!capacity) items.push_back(175);
    for (int i = 0; i < 15; ++i) {
        const ChannelPairView entry = remoteEntry(image_, i);
        const std::uint8_t group = entry.group(), channel = entry.channel();
        if (!isSet(group)) continue;
        // One finding covers the whole list. An entry with a group is bad if it lies past the
        // capacity, has no channel or names a channel that does not exist; entries without a group
        // are skipped.
        if (!capacity || i >= *capacity || !isSet(channel) || !channelExists(group, channel)) {
            items.push_back(254);
            break;
        }
    }
    // 10: the repeater pair of a dual-deck radio.
    const ChannelPairView first = repeaterEntry(image_, 0), second = repeaterEntry(image_, 1);
    if (hasSecondBand(image_) && (isSet(first.group()) || isSet(second.group()))) {
        const auto usable = [&](ChannelPairView e) {
            return isSet(e.group()) && isSet(e.channel()) && channelExists(e.group(), e.channel());
        };
        // Both entries must name existing channels in different bands; the or-chain stops before
        // channelBand when either entry is unusable.
        const bool bad = !usable(first) || !usable(second) ||
                         channelBand(first.group(), first.channel()) ==
                             channelBand(second.group(), second.channel());
        if (bad) items.push_back(255);
    }
    return items;
}

}  // namespace

std::optional<int> refusedOstEntry(const RadioImage& image) {
    for (int n = 0; n < kOstEntries; ++n) {
        // The name records for tone entries start at record kOstTexts / kNameRecordSize, and each
        // entry's two tone words lie kOstEntrySize bytes apart from kOst on.
        const auto name = image.nameRecord(static_cast<int>(kOstTexts / kNameRecordSize) + n);
        const std::size_t tones = kOst + kOstEntrySize * static_cast<std::size_t>(n);
        if (!allBytesAre(name, 0xFF) && image.word(tones) == 0xFFFF &&
            image.word(tones + 2) == 0xFFFF)
            return n;
    }
    return std::nullopt;
}

std::vector<int> preWriteFindings(const RadioImage& image) {
    return Findings(image).collect();
}

int findingWindowText(int item) {
    switch (item) {
        case 435:
        case 436:
            return 246;  // Scan Information
        case 383:
        case 431:
        case 432:
            return 245;  // Optional Features
        case 384:
        case 457:
        case 458:
        case 459:
            return 252;  // Emergency Information
        case 479:
        case 480:
            return 249;  // Zendral
        case 174:
            return 253;  // Function Port
        case 175:
        // Items 254 and 255 are themselves window captions, which preWriteCheck uses to avoid
        // naming the window twice.
        case 254:
            return 254;  // Remote Channel List
        case 255:
            return 255;  // Repeater Channel List
        default:
            return 0;
    }
}

std::optional<PreWriteRefusal> preWriteCheck(const RadioImage& image, const LanguageTexts& texts) {
    // This refusal stands alone: text 176 replaces the list, and no findings are collected.
    if (refusedOstEntry(image)) return PreWriteRefusal{std::string(texts.text(176))};
    const auto items = preWriteFindings(image);
    if (items.empty()) return std::nullopt;
    std::string text = std::string(texts.text(173)) + "\n\n";
    for (int n : items) {
        // Where to put it right, unless the item already is that window's name.
        const int window = findingWindowText(n);
        // Example: item 435 maps to window 246 and gets the in-window form naming both; item 254
        // maps to itself and gets the plain item form, as does any item whose window is 0.
        text += window != 0 && window != n
                    ? formatText(texts, msg::kFindingInWindow,
                                 {std::string(texts.text(n)), std::string(texts.text(window))})
                    : formatText(texts, msg::kFindingItem, {std::string(texts.text(n))});
        text += "\n";
    }
    return PreWriteRefusal{text};
}

}  // namespace zid
