/*
 * Wraps the raw record bytes of a RadioImage in small views that own nothing and name each field
 * instead of its word offset, mask and shift. Channel and group records keep a span into the
 * image's working main memory. The channel pair, common settings and key/port views keep a
 * reference to the image and read through mainByte on every access, so they see later changes and
 * use its bounds check. Each template has a writable form over std::uint8_t or RadioImage and a
 * read-only form over the const types. Setters carry a requires clause, so only the writable form
 * has them.
 */
#pragma once
// Typed views over the records of the image: named fields in place of offsets and masks.
// Each view is a template over its byte type; the const instance reads only.
#include <cstdint>
#include <span>
#include <type_traits>

#include "core/model/image_layout.h"
#include "core/model/radio_image.h"

namespace zid {

// One channel record (16 bytes).
template <typename Byte>
class BasicChannelRecord {
    // True for the std::uint8_t form. Every setter requires it, so a ChannelRecordView offers only
    // readers.
    static constexpr bool kWritable = !std::is_const_v<Byte>;
    using Image = std::conditional_t<kWritable, RadioImage, const RadioImage>;

  public:
    explicit BasicChannelRecord(std::span<Byte> bytes) : b_(bytes) {}
    // The span points into the image's working copy, whose arrays stay in place for the image's
    // lifetime. Whole-copy assignments such as copyTransferToWorking therefore show through the
    // view, but the view must not outlive the image.
    BasicChannelRecord(Image& image, int id) : b_(image.channelRecord(id)) {}

    std::span<Byte> bytes() const { return b_; }
    // Both frequency fields are kFrequencySize bytes long and sit at fixed offsets within the
    // record.
    std::span<Byte> receive() const {
        return b_.subspan(layout::channel::kReceive, layout::channel::kFrequencySize);
    }
    std::span<Byte> transmit() const {
        return b_.subspan(layout::channel::kTransmit, layout::channel::kFrequencySize);
    }
    std::span<Byte> frequency(bool transmitSide) const {
        return transmitSide ? transmit() : receive();
    }
    // Tone codes are little-endian words, read again from the bytes on each call.
    std::uint16_t decode() const { return readWord(b_, layout::channel::kDecode); }
    std::uint16_t encode() const { return readWord(b_, layout::channel::kEncode); }
    std::uint16_t tone(bool encodeSide) const { return encodeSide ? encode() : decode(); }
    // Returned unshifted: exactly the bits under kSignalling in the functions word.
    int signalling() const { return functions() & layout::channel::kSignalling; }
    // Power is shifted down to a small number here, and setPower shifts it back up.
    int power() const {
        return (functions() & layout::channel::kPower) >> layout::channel::kPowerShift;
    }
    bool pttId() const { return flag(layout::channel::kFunctions, layout::channel::kPttId); }
    bool wide() const { return flag(layout::channel::kFunctions, layout::channel::kWide); }
    bool scanAdd() const { return flag(layout::channel::kFunctions, layout::channel::kScanAdd); }
    bool band2() const { return flag(layout::channel::kBandWord, layout::channel::kBand2); }
    // 0 for band 1 and 1 for band 2, the same band index b that the model-table functions take.
    int band() const { return band2() ? 1 : 0; }
    std::uint8_t scrambler() const { return b_[layout::channel::kScrambler]; }
    // A bit of the word at `word` (kFunctions or kBandWord).
    bool flag(std::size_t word, std::uint16_t mask) const {
        return (readWord(b_, word) & mask) != 0;
    }

    void setDecode(std::uint16_t code) requires kWritable {
        writeWord(b_, layout::channel::kDecode, code);
    }
    void setEncode(std::uint16_t code) requires kWritable {
        writeWord(b_, layout::channel::kEncode, code);
    }
    // Picks the encode or decode word in the same way tone() reads them.
    void setTone(bool encodeSide, std::uint16_t code) requires kWritable {
        encodeSide ? setEncode(code) : setDecode(code);
    }
    // The value is masked but not shifted, so it must already sit on the signalling bits; all
    // other bits of the word are kept.
    void setSignalling(int value) requires kWritable {
        setField(layout::channel::kFunctions, layout::channel::kSignalling, value);
    }
    void setPower(int value) requires kWritable {
        // The value is shifted first and then masked in setField, which drops any part too large
        // for the power field.
        setField(layout::channel::kFunctions, layout::channel::kPower,
                 value << layout::channel::kPowerShift);
    }
    void setPttId(bool on) requires kWritable {
        setFlag(layout::channel::kFunctions, layout::channel::kPttId, on);
    }
    void setWide(bool on) requires kWritable {
        setFlag(layout::channel::kFunctions, layout::channel::kWide, on);
    }
    void setScanAdd(bool on) requires kWritable {
        setFlag(layout::channel::kFunctions, layout::channel::kScanAdd, on);
    }
    void setBand2(bool on) requires kWritable {
        setFlag(layout::channel::kBandWord, layout::channel::kBand2, on);
    }
    void setCompanderOff(bool off) requires kWritable {
        setFlag(layout::channel::kBandWord, layout::channel::kCompanderOff, off);
    }
    void setScrambler(std::uint8_t code) requires kWritable {
        b_[layout::channel::kScrambler] = code;
    }
    // Sets or clears any bit of kFunctions or kBandWord by mask, keeping the bits outside it.
    void setFlag(std::size_t word, std::uint16_t mask, bool on) requires kWritable {
        setWordBits(b_, word, mask, on);
    }
    // Signalling, PTT ID, busy lockout, beat shift and power all off; the step bits stay.
    void clearFunctions() requires kWritable { setField(layout::channel::kFunctions, 0x00FF, 0); }
    // Step fields of one direction (x, y: one bit each; z: two bits).
    void setSteps(bool transmitSide, int x, int y, int z) requires kWritable {
        using namespace layout::channel;
        // All receive step fields live in the functions word, at shifts 8, 12 and 14. With x 1, y
        // 0 and z 2, bit 8 is set, bit 12 is cleared and 2 << 14 = 0x8000 is written under
        // kReceiveStepZ, while every other bit is kept.
        if (!transmitSide) {
            setField(kFunctions, kReceiveStepX, x << 8);
            setField(kFunctions, kReceiveStepY, y << 12);
            setField(kFunctions, kReceiveStepZ, z << 14);
        } else {
            // The transmit side uses shifts 9 and 13 in the functions word, but its two-bit z goes
            // to shift 10 of the band word.
            setField(kFunctions, kTransmitStepX, x << 9);
            setField(kFunctions, kTransmitStepY, y << 13);
            setField(kBandWord, kTransmitStepZ, z << 10);
        }
    }
    // A channel without a transmit frequency keeps all its transmit step bits set.
    void clearTransmitSteps() requires kWritable {
        using namespace layout::channel;
        // Sets X and Y together in the functions word and Z in the band word, leaving all other
        // bits alone.
        setFlag(kFunctions, kTransmitStepX | kTransmitStepY, true);
        setFlag(kBandWord, kTransmitStepZ, true);
    }

  private:
    std::uint16_t functions() const { return readWord(b_, layout::channel::kFunctions); }
    // Changes one little-endian word by reading, modifying and writing it back: bits under mask
    // take value's bits, and all other bits stay.
    void setField(std::size_t word, std::uint16_t mask, int value) requires kWritable {
        const std::uint16_t w = readWord(b_, word);
        writeWord(b_, word, static_cast<std::uint16_t>((w & ~mask) | (value & mask)));
    }

    // Owns nothing. Its length is whatever the caller passed, or kChannelRecordSize when the
    // record is built from an image.
    std::span<Byte> b_;
};
using ChannelRecord = BasicChannelRecord<std::uint8_t>;
using ChannelRecordView = BasicChannelRecord<const std::uint8_t>;

// One group record (8 bytes).
template <typename Byte>
class BasicGroupRecord {
    // As with channel records, this keeps the setters to the non-const byte type.
    static constexpr bool kWritable = !std::is_const_v<Byte>;
    using Image = std::conditional_t<kWritable, RadioImage, const RadioImage>;

  public:
    explicit BasicGroupRecord(std::span<Byte> bytes) : b_(bytes) {}
    // The span covers the group's record in the working main memory, found through
    // RadioImage::groupRecord.
    BasicGroupRecord(Image& image, int g) : b_(image.groupRecord(g)) {}

    std::span<Byte> bytes() const { return b_; }
    // Tens of seconds, 0 = off.
    int timeOut() const { return b_[layout::group::kTimeOut]; }
    // A timer byte by its offset (kTimeOut, kPreAlert, kRekeyTime, kResetTime).
    int timer(std::size_t at) const { return b_[at]; }
    // Group Add and signalling share the single kFlags byte.
    bool groupAdd() const { return (b_[layout::group::kFlags] & layout::group::kGroupAdd) != 0; }
    bool signalling() const {
        return (b_[layout::group::kFlags] & layout::group::kSignalling) != 0;
    }

    void setTimer(std::size_t at, int value) requires kWritable {
        // The conversion to std::uint8_t wraps any value outside 0..255 modulo 256.
        b_[at] = static_cast<std::uint8_t>(value);
    }
    void setGroupAdd(bool on) requires kWritable { setFlag(layout::group::kGroupAdd, on); }
    void setSignalling(bool on) requires kWritable { setFlag(layout::group::kSignalling, on); }
    // A freshly cleared group: 60 seconds time-out, no other timers, Group Add and signalling.
    void clear() requires kWritable {
        // kClearedTimeOut is stored in tens of seconds, like any time-out byte.
        b_[layout::group::kTimeOut] = layout::group::kClearedTimeOut;
        b_[layout::group::kPreAlert] = 0;
        b_[layout::group::kRekeyTime] = 0;
        b_[layout::group::kResetTime] = 0;
        // One call with the combined mask sets both Group Add and signalling.
        setFlag(layout::group::kGroupAdd | layout::group::kSignalling, true);
    }

  private:
    void setFlag(std::uint8_t mask, bool on) requires kWritable {
        std::uint8_t& b = b_[layout::group::kFlags];
        // Only the bits under mask change; the other flags in the byte are kept.
        b = static_cast<std::uint8_t>(on ? (b | mask) : (b & ~mask));
    }

    std::span<Byte> b_;
};
using GroupRecord = BasicGroupRecord<std::uint8_t>;
using GroupRecordView = BasicGroupRecord<const std::uint8_t>;

// Two bytes that name a channel: a reference slot (group and channel index) or an entry of the
// remote or repeater list (group and channel number from 1). 0xFF = not set.
template <typename Image>
class BasicChannelPair {
    // Writable when the image type is not const.
    static constexpr bool kWritable = !std::is_const_v<Image>;

  public:
    // Keeps a reference to the image and the offset, not the bytes, so the pair must not outlive
    // the image.
    BasicChannelPair(Image& image, std::size_t offset) : image_(image), at_(offset) {}

    std::size_t offset() const { return at_; }
    // Each read goes through mainByte, so an offset beyond the main memory is reported and reads
    // byte 0.
    std::uint8_t group() const { return image_.mainByte(at_); }
    std::uint8_t channel() const { return image_.mainByte(at_ + 1); }
    // Compares as int, so a cleared pair is named by (255, 255) or (0xFF, 0xFF).
    bool names(int group, int channel) const {
        return this->group() == group && this->channel() == channel;
    }
    // The group byte is written first and the channel byte right after it, each narrowed to
    // std::uint8_t.
    void set(int group, int channel) requires kWritable {
        image_.mainByte(at_) = static_cast<std::uint8_t>(group);
        image_.mainByte(at_ + 1) = static_cast<std::uint8_t>(channel);
    }
    void clear() requires kWritable { set(0xFF, 0xFF); }

  private:
    Image& image_;
    std::size_t at_;
};
using ChannelPair = BasicChannelPair<RadioImage>;
using ChannelPairView = BasicChannelPair<const RadioImage>;

// Reference slot k: 0 priority 1, 1 priority 2, 2 home, 3 emergency.
template <typename Image>
BasicChannelPair<Image> referenceSlot(Image& image, int k) {
    // The slot's offset within the common area comes from layout::common::channelReference.
    return {image, layout::kCommon + layout::common::channelReference(k)};
}
// Entry i (from 0) of the remote channel list.
template <typename Image>
BasicChannelPair<Image> remoteEntry(Image& image, int i) {
    // Entries are two bytes apart, starting at kRemoteRepeater; entry 3 starts at kRemoteRepeater
    // + 6. Nothing here limits i.
    return {image, layout::kRemoteRepeater + 2 * static_cast<std::size_t>(i)};
}
// Entry i (0 or 1) of the repeater channel list.
template <typename Image>
BasicChannelPair<Image> repeaterEntry(Image& image, int i) {
    // The repeater entries sit two bytes apart, starting at kRepeaterList within the common area.
    return {image,
            layout::kCommon + layout::common::kRepeaterList + 2 * static_cast<std::size_t>(i)};
}

// The common settings area.
template <typename Image>
class BasicCommonSettings {
    // Writable when the image type is not const; this form alone has the reference overload of
    // byte().
    static constexpr bool kWritable = !std::is_const_v<Image>;

  public:
    explicit BasicCommonSettings(Image& image) : image_(image) {}

    // A byte by its name in layout::common.
    std::uint8_t byte(std::size_t field) const { return image_.mainByte(layout::kCommon + field); }
    // On the writable form this returns a reference into the working main memory, so callers can
    // assign through it.
    std::uint8_t& byte(std::size_t field) requires kWritable {
        return image_.mainByte(layout::kCommon + field);
    }

    // Scan priority mode of priority k (0 or 1): 0 off, 1 fixed, 2 selected, 3 selected + fixed.
    int priority(int k) const {
        // Any k other than 0 selects priority 2.
        return byte(k == 0 ? layout::common::kScanPriority1 : layout::common::kScanPriority2);
    }
    int priority1() const { return priority(0); }
    int priority2() const { return priority(1); }
    int noiseBlanker() const { return byte(layout::common::kNoiseBlanker); }
    int channelNameLength() const { return byte(layout::common::kChannelNameLength); }
    int groupNameLength() const { return byte(layout::common::kGroupNameLength); }
    int idFormat() const { return byte(layout::common::kIdFormat); }
    int pttIdMode() const { return byte(layout::common::kPttIdMode); }
    // Any nonzero byte reads as true here, while extPttQt below needs exactly 1.
    bool dialId() const { return byte(layout::common::kDialId) != 0; }
    int logicSignal() const { return byte(layout::common::kLogicSignal); }
    bool extPttQt() const { return byte(layout::common::kExtPttQt) == 1; }
    // The pair has the same constness as the view even though the method is const, because image_
    // is a reference.
    BasicChannelPair<Image> reference(int k) const { return referenceSlot(image_, k); }

  private:
    Image& image_;
};
using CommonSettings = BasicCommonSettings<RadioImage>;
using CommonSettingsView = BasicCommonSettings<const RadioImage>;

// The key and port area.
template <typename Image>
class BasicKeyPortArea {
    // Ref makes each accessor return a reference to the byte on KeyPortArea and a copy of it on
    // KeyPortAreaView.
    static constexpr bool kWritable = !std::is_const_v<Image>;
    using Ref = std::conditional_t<kWritable, std::uint8_t&, std::uint8_t>;

  public:
    explicit BasicKeyPortArea(Image& image) : image_(image) {}

    // Offsets in the main image.
    static std::size_t panelKeyAt(int head, int key) {
        // Keys are laid out head after head, kKeysPerHead to each. Head 1, key 2 is kKeysPerHead +
        // 2 bytes past kPanelKeys. Neither head nor key is checked here; only mainByte's bounds
        // check applies.
        return layout::kKeyPort + layout::keyport::kPanelKeys +
               static_cast<std::size_t>(layout::keyport::kKeysPerHead * head + key);
    }
    static std::size_t knobAt(int head) {
        // One knob byte per head, in a row from kKnob.
        return layout::kKeyPort + layout::keyport::kKnob + static_cast<std::size_t>(head);
    }
    static std::size_t inputPortAt(int port) {
        return layout::kKeyPort + layout::keyport::kInputPorts + static_cast<std::size_t>(port);
    }
    static std::size_t outputFunctionAt(int f) {
        return layout::kKeyPort + layout::keyport::kOutputFunctions + static_cast<std::size_t>(f);
    }

    // Offsets come from the static helpers above, which need no view and compute the same
    // positions.
    Ref panelKey(int head, int key) const { return image_.mainByte(panelKeyAt(head, key)); }
    Ref knob(int head) const { return image_.mainByte(knobAt(head)); }
    Ref inputPort(int port) const { return image_.mainByte(inputPortAt(port)); }
    Ref outputFunction(int f) const { return image_.mainByte(outputFunctionAt(f)); }
    // The connect and disconnect ID lengths are single bytes at fixed offsets in the key/port
    // area.
    Ref connectIdLength() const {
        return image_.mainByte(layout::kKeyPort + layout::keyport::kConnectIdLength);
    }
    Ref disconnectIdLength() const {
        return image_.mainByte(layout::kKeyPort + layout::keyport::kDisconnectIdLength);
    }

  private:
    Image& image_;
};
using KeyPortArea = BasicKeyPortArea<RadioImage>;
using KeyPortAreaView = BasicKeyPortArea<const RadioImage>;

}  // namespace zid
