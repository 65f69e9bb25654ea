/*
 * SimRadio plays the radio's side of the protocol one byte at a time. `receive` applies any
 * configured line fault to the incoming byte, then `receiveByte` sends it either to `receiveEntry`
 * in Normal mode, which matches the "PROGRAM" and "TUNING " entry strings, or into `frame_` in the
 * programming and test modes until `frameLength` says the command is complete. Complete frames go
 * to `handleProgramming` or `handleTest`, and `handleProgramming` tries `handleCommon` first.
 * Every reply then passes through `sendReply`, which adds stray bytes, cuts the reply at the
 * silence limit and damages it on its way out. After some replies `await_` is set, so that the
 * next byte can be taken as the PC's handshake rather than as a new command.
 */
#include "sim/sim_radio.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/link/radio_link.h"

namespace zid::sim {

using namespace proto;

SimRadio::SimRadio(const ModelRecordBytes& identification, SimOptions options)
    : id_(identification),
      options_(std::move(options)),
      badChecksumsLeft_(options_.faults.badChecksumReads),
      rejectsLeft_(options_.faults.rejectedWrites),
      straysLeft_(options_.faults.strayBytes) {
    // Memories start as 0xFF, so a radio that is never loaded reads as erased.
    for (auto& m : deckMain_) m.fill(0xFF);
    for (auto& r : deckRecords_) r.fill(0xFF);
    for (auto& n : headNames_) n.fill(0xFF);
    // Test values start at 0x80, 0x81, ..., so each of the 34 indexes reads back a different
    // value.
    for (std::size_t i = 0; i < testValues_.size(); ++i)
        testValues_[i] = static_cast<std::uint8_t>(0x80 + i);
}

void SimRadio::load(const ImageCopy& image) {
    // Index 0 and index 1 of each memory array are the two units that `unitOf` selectors reach
    // through `unit & 1`.
    for (int i = 0; i < 2; ++i) {
        deckMain_[i] = image.main;
        deckRecords_[i] = image.records;
        headNames_[i] = image.names;
    }
}

// Callers index memories with `unit & 1`, so 0x1F (1) and 0x9F (3) share index 1, while 0x8F (2)
// and any unknown selector (0) share index 0.
int SimRadio::unitOf(std::uint8_t sel) const {
    switch (sel) {
        case 0x1F:
            return 1;
        case 0x8F:
            return 2;
        case 0x9F:
            return 3;
        default:
            return 0;
    }
}

void SimRadio::receive(std::uint8_t byte, int lineSpeed, std::vector<std::uint8_t>& out) {
    const LineFault& fault = options_.faults.line;
    // The position counts bytes the PC sent since construction, before any damage, so a fault hits
    // at most one byte.
    const long at = counters_.lineBytesIn++;
    if (fault.direction == LineDirection::ToRadio && fault.position == at) {
        switch (fault.damage) {
            case LineDamage::Flip:
                // `bit & 7` keeps the flip inside the byte; for example, bit 9 flips bit 1.
                byte = static_cast<std::uint8_t>(byte ^ (1u << (fault.bit & 7)));
                break;
            case LineDamage::Drop:
                return;
            case LineDamage::Duplicate:
                // The byte is handled here and again after the switch, so the radio sees it twice.
                receiveByte(byte, lineSpeed, out);
                break;
        }
    }
    receiveByte(byte, lineSpeed, out);
}

void SimRadio::damageOutgoing(std::vector<std::uint8_t>& reply) {
    const LineFault& fault = options_.faults.line;
    const long first = counters_.lineBytesOut;
    // The whole reply is counted before damage, so the reply covers positions first to
    // first+size-1. For example, after 10 bytes a 3-byte reply covers 10 to 12, and a fault at 11
    // hits reply[1]. Bytes cut off by the silence limit are never counted.
    counters_.lineBytesOut += static_cast<long>(reply.size());
    if (fault.direction != LineDirection::FromRadio || fault.position < first ||
        fault.position >= counters_.lineBytesOut)
        return;
    const auto i = static_cast<std::size_t>(fault.position - first);
    switch (fault.damage) {
        case LineDamage::Flip:
            reply[i] = static_cast<std::uint8_t>(reply[i] ^ (1u << (fault.bit & 7)));
            break;
        case LineDamage::Drop:
            // Drop shortens the reply by one byte, and Duplicate lengthens it by one.
            reply.erase(reply.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        case LineDamage::Duplicate:
            reply.insert(reply.begin() + static_cast<std::ptrdiff_t>(i), reply[i]);
            break;
    }
}

void SimRadio::receiveByte(std::uint8_t byte, int lineSpeed, std::vector<std::uint8_t>& out) {
    // Counted after line damage: a dropped byte is not counted and a duplicated byte is counted
    // twice.
    ++counters_.bytesReceived;
    std::vector<std::uint8_t> reply;
    if (mode_ == SimMode::Normal) {
        receiveEntry(byte, lineSpeed, reply);
    } else if (!takeHandshake(byte, reply)) {
        frame_.push_back(byte);
        // An incomplete frame returns without a reply.
        if (frame_.size() < frameLength()) return;
        if (mode_ == SimMode::Programming)
            handleProgramming(reply);
        else
            handleTest(reply);
        // The frame is cleared only after handling, so the next byte starts a new command.
        frame_.clear();
    }
    sendReply(reply, out);
}

void SimRadio::receiveEntry(std::uint8_t byte, int lineSpeed, std::vector<std::uint8_t>& reply) {
    // At a speed other than its own the radio sees only noise.
    if (lineSpeed != options_.radioSpeed) {
        // The noise is remembered, so the next completed "PROGRAM" is answered with kSpeedNotice
        // before the ACK.
        garbageSeen_ = true;
        entry_.clear();
        return;
    }
    auto isPrefix = [](const std::string& text) {
        return std::string_view("PROGRAM").starts_with(text) ||
               std::string_view("TUNING ").starts_with(text);
    };
    entry_ += static_cast<char>(byte);
    // On a mismatch, collection restarts from this byte alone. For example, in "PPROGRAM" the
    // second P becomes a fresh "P", and the word still matches.
    if (!isPrefix(entry_)) entry_.assign(1, static_cast<char>(byte));
    if (!isPrefix(entry_)) {
        entry_.clear();
        return;
    }
    if (entry_ == "PROGRAM") {
        if (garbageSeen_) reply.push_back(kSpeedNotice);
        reply.push_back(kAck);
        mode_ = SimMode::Programming;
        ++counters_.programEntries;
    } else if (entry_ == "TUNING ") {
        reply.push_back(kAck);
        mode_ = SimMode::Test;
        ++counters_.testEntries;
    } else {
        return;
    }
    entry_.clear();
    // garbageSeen_ is reset only by a completed entry, so noise before a "TUNING " entry clears it
    // without a speed notice.
    garbageSeen_ = false;
}

bool SimRadio::takeHandshake(std::uint8_t byte, std::vector<std::uint8_t>& reply) {
    if (!frame_.empty() || await_ == Await::None) return false;
    const Await waiting = await_;
    // await_ is cleared before checking the byte, so there is only one chance to give the
    // handshake.
    await_ = Await::None;
    // Anything but the expected handshake starts a new command.
    if (!(byte == kAck || (byte == kNak && waiting == Await::AckOrNak))) return false;
    // SilentAck consumes the handshake without a reply. Every other accepted handshake, including
    // a NAK while AckOrNak, is answered with ACK.
    if (waiting != Await::SilentAck) reply.push_back(kAck);
    return true;
}

void SimRadio::sendReply(std::vector<std::uint8_t>& reply, std::vector<std::uint8_t>& out) {
    // An empty reply skips the stray byte, the silence count and the line-fault counting.
    if (reply.empty()) return;
    if (straysLeft_ > 0) {
        --straysLeft_;
        // The stray 0x3F counts toward bytesSent and the silence limit, like any reply byte.
        reply.insert(reply.begin(), 0x3F);
    }
    if (options_.faults.silenceAfterBytes >= 0) {
        // For example, with a limit of 100, 98 bytes already sent and a 5-byte reply, the reply is
        // cut to 2 bytes; every later reply is cut to nothing.
        const long left = std::max(0L, options_.faults.silenceAfterBytes - counters_.bytesSent);
        if (static_cast<long>(reply.size()) > left) reply.resize(static_cast<std::size_t>(left));
    }
    counters_.bytesSent += static_cast<long>(reply.size());
    damageOutgoing(reply);
    out.insert(out.end(), reply.begin(), reply.end());
}

std::size_t SimRadio::frameLength() const {
    // Called only with at least one byte in `frame_`. Each length includes the command byte.
    const std::uint8_t cmd = frame_[0];
    if (mode_ == SimMode::Programming) {
        switch (cmd) {
            case kEnd:
            case kAck:
                return 1;
            case kIdentify:
                return 2;
            case kReadRecord:
                return 3;
            case kReadBlock:
                return 4;
            case kFillBlock:
            case kReadChunk:
                return 5;
            case kFillChunk:
                return 6;
            case kWriteRecord:
                return 20;
            case kBlockData:
                // Four header bytes, 128 data bytes, and a checksum at frame_[132].
                return 4 + 128 + 1;
            case kChunkData:
                // The count byte is frame_[4]. Until it arrives the length is 5; then it is 5 plus
                // the count. For example, a count of 16 gives 21 bytes.
                return frame_.size() >= 5 ? 5u + frame_[4] : 5u;
            default:
                return 1;  // unknown bytes are skipped
        }
    }
    switch (cmd) {
        case kEnd:
        case kAck:
            return 1;
        case kWide:
        case kNarrow:
        case kReadAdjustment:
        case kReadTestData:
        case kIdentify:
            return 2;
        case kSetLevel:
            return 4;
        default:
            return 3;  // test channel, signalling, transmit, items
    }
}

// A radio whose memory keeps one bit wrong: it answers ACK all the same.
void SimRadio::spoilStoredByte(std::array<std::uint8_t, layout::kMainSize>& main,
                               std::size_t block) {
    // wrongStoredByte is an offset into the main image. Bit 0 is flipped only on writes to the
    // 128-byte block that holds it. For example, 300 lies in the block at 256, so main[300] is
    // flipped on every write to that block, on either deck.
    const long at = options_.faults.wrongStoredByte;
    if (at < 0 || static_cast<std::size_t>(at) < block ||
        static_cast<std::size_t>(at) >= block + 128)
        return;
    main[static_cast<std::size_t>(at)] ^= 0x01;
}

namespace {
// Record numbers 1 to 9; the radio takes any other number modulo 9 as it takes block
// numbers modulo 128, so that 0 names the last record and nothing lies outside the memory.
std::size_t recordOffset(std::uint8_t number) {
    // For example, 1 maps to offset 0, 9 to 128, 0 to 128, and 10 wraps to 0.
    return static_cast<std::size_t>((number + 8) % 9) * 16;
}
}  // namespace

void SimRadio::handleProgramming(std::vector<std::uint8_t>& reply) {
    const std::uint8_t cmd = frame_[0];
    // A one-byte frame has no selector byte and uses unit 0.
    const int unit = frame_.size() > 1 ? unitOf(frame_[1]) : 0;
    auto& main = deckMain_[unit & 1];
    auto& names = headNames_[unit & 1];
    auto blockOffset = [&]() -> std::size_t {
        // The block number is big-endian in frame_[2..3] and counted from kFirstBlock. The 7-bit
        // mask wraps it, so kFirstBlock+130 gives offset 256.
        const int block = (frame_[2] << 8) | frame_[3];
        return static_cast<std::size_t>((block - kFirstBlock) & 0x7F) * 128;
    };
    if (handleCommon(cmd, reply)) {
        // After identification the PC's ACK is expected and is answered with ACK.
        if (cmd == kIdentify) await_ = Await::Ack;
        return;
    }
    switch (cmd) {
        case kReadBlock: {
            ++counters_.blockReads;
            const std::uint8_t* data = main.data() + blockOffset();
            const bool uniform =
                std::all_of(data, data + 128, [&](std::uint8_t b) { return b == data[0]; });
            if (options_.faults.fillReplies && uniform) {
                // Fill form: 0x00 and the repeated byte, in place of the 130-byte block reply.
                reply.push_back(0x00);
                reply.push_back(data[0]);
            } else {
                std::uint8_t sum = 0;
                for (int i = 0; i < 128; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
                if (badChecksumsLeft_ > 0) {
                    --badChecksumsLeft_;
                    // A forced bad checksum is one more than the true sum.
                    sum = static_cast<std::uint8_t>(sum + 1);
                }
                reply.push_back(kBlockData);
                reply.insert(reply.end(), data, data + 128);
                reply.push_back(sum);
            }
            // The PC may answer with ACK or NAK; either gets ACK back, and the block is not sent
            // again.
            await_ = Await::AckOrNak;
            break;
        }
        case kBlockData: {
            std::uint8_t sum = 0;
            for (int i = 0; i < 128; ++i) sum = static_cast<std::uint8_t>(sum + frame_[4 + i]);
            // A forced rejection uses up one count even when the checksum is right, and a bad
            // checksum alone uses none. Either way, the memory stays unchanged.
            if (rejectsLeft_ > 0 || sum != frame_[132]) {
                if (rejectsLeft_ > 0) --rejectsLeft_;
                reply.push_back(kNak);
                break;
            }
            std::copy_n(frame_.begin() + 4, 128,
                        main.begin() + static_cast<std::ptrdiff_t>(blockOffset()));
            spoilStoredByte(main, blockOffset());
            ++counters_.blockWrites;
            reply.push_back(kAck);
            break;
        }
        case kFillBlock:
            // Fill writes draw on the same rejection count as block writes.
            if (rejectsLeft_ > 0) {
                --rejectsLeft_;
                reply.push_back(kNak);
                break;
            }
            std::fill_n(main.begin() + static_cast<std::ptrdiff_t>(blockOffset()), 128, frame_[4]);
            spoilStoredByte(main, blockOffset());
            ++counters_.blockWrites;
            ++counters_.fillBlockWrites;
            reply.push_back(kAck);
            break;
        case kReadRecord: {
            const std::size_t at = recordOffset(frame_[2]);
            // The reply echoes the record number, then its 16 bytes.
            reply.push_back(frame_[2]);
            reply.insert(reply.end(),
                         deckRecords_[unit & 1].begin() + static_cast<std::ptrdiff_t>(at),
                         deckRecords_[unit & 1].begin() + static_cast<std::ptrdiff_t>(at + 16));
            await_ = Await::Ack;
            break;
        }
        case kWriteRecord: {
            const std::size_t at = recordOffset(frame_[2]);
            // The record's 16 bytes start at frame_[4].
            std::copy_n(frame_.begin() + 4, 16,
                        deckRecords_[unit & 1].begin() + static_cast<std::ptrdiff_t>(at));
            ++counters_.recordWrites;
            reply.push_back(kAck);
            break;
        }
        case kReadChunk: {
            // The address wraps modulo kNameSize, and the length is clipped at the end of name
            // memory. For example, a 16-byte read at kNameSize-4 returns 4 bytes.
            const std::size_t at =
                static_cast<std::size_t>((frame_[2] << 8) | frame_[3]) % layout::kNameSize;
            const std::size_t length = std::min<std::size_t>(frame_[4], layout::kNameSize - at);
            const auto from = names.begin() + static_cast<std::ptrdiff_t>(at);
            const auto to = from + static_cast<std::ptrdiff_t>(length);
            const bool uniform =
                length > 0 && std::all_of(from, to, [&](std::uint8_t b) { return b == *from; });
            // A zero length is never uniform, so it gets the plain header with no data.
            reply.push_back(options_.faults.fillReplies && uniform ? 0x00 : kChunkData);
            reply.push_back(frame_[2]);
            reply.push_back(frame_[3]);
            if (options_.faults.fillReplies && uniform)
                reply.push_back(*from);
            else
                reply.insert(reply.end(), from, to);
            await_ = Await::Ack;
            break;
        }
        case kChunkData: {
            const std::size_t at =
                static_cast<std::size_t>((frame_[2] << 8) | frame_[3]) % layout::kNameSize;
            // Only the clipped length is stored; frame bytes beyond it are dropped.
            const std::size_t length = std::min<std::size_t>(frame_[4], layout::kNameSize - at);
            std::copy_n(frame_.begin() + 5, length,
                        names.begin() + static_cast<std::ptrdiff_t>(at));
            ++counters_.chunkWrites;
            reply.push_back(kAck);
            break;
        }
        case kFillChunk: {
            const std::size_t at =
                static_cast<std::size_t>((frame_[2] << 8) | frame_[3]) % layout::kNameSize;
            // Fills kChunkSize bytes with frame_[5], clipped at the end of name memory like other
            // chunk writes.
            const std::size_t length = std::min<std::size_t>(kChunkSize, layout::kNameSize - at);
            std::fill_n(names.begin() + static_cast<std::ptrdiff_t>(at), length, frame_[5]);
            ++counters_.chunkWrites;
            ++counters_.fillChunkWrites;
            reply.push_back(kAck);
            break;
        }
        default:
            break;  // the radio ignores what it does not know
    }
}

// ACK, End and identification mean the same in both modes.
bool SimRadio::handleCommon(std::uint8_t cmd, std::vector<std::uint8_t>& reply) {
    switch (cmd) {
        case kAck:
            reply.push_back(kAck);
            return true;
        case kEnd:
            reply.push_back(kAck);
            // End returns to Normal mode, so the next bytes must form an entry string again.
            mode_ = SimMode::Normal;
            ++counters_.ends;
            // The memories are dumped after every End, in either mode.
            dump();
            return true;
        case kIdentify:
            reply.insert(reply.end(), id_.begin(), id_.end());
            return true;
        default:
            return false;
    }
}

// Without a dumpPrefix nothing is written. Each deck file holds main memory followed by record
// memory; each head file holds name memory only.
void SimRadio::dump() const {
    if (options_.dumpPrefix.empty()) return;
    auto write = [&](const std::string& name, const std::uint8_t* a, std::size_t n,
                     const std::uint8_t* b, std::size_t m) {
        std::ofstream out(options_.dumpPrefix + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(a), static_cast<std::streamsize>(n));
        if (b) out.write(reinterpret_cast<const char*>(b), static_cast<std::streamsize>(m));
    };
    for (int d = 0; d < 2; ++d)
        write("deck" + std::to_string(d + 1) + ".bin", deckMain_[d].data(), deckMain_[d].size(),
              deckRecords_[d].data(), deckRecords_[d].size());
    for (int h = 0; h < 2; ++h)
        write("head" + std::to_string(h + 1) + ".bin", headNames_[h].data(), headNames_[h].size(),
              nullptr, 0);
}

}  // namespace zid::sim
