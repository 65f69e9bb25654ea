/*
 * Reads a radio into the transfer copy of the image and writes the working copy to a radio, each
 * through a TransferSession: open the port, enter programming mode, identify and accept the radio,
 * then run passes over blocks, records and name chunks while a counter advances the progress shown
 * against a total. A verified read rereads doubtful pieces through confirm() until two reads
 * agree, and rereads the identification before storing it as the model record. A write keeps a
 * copy of the working image and puts it back on every way out but success, so the working copy
 * changes only when the write completes.
 */
#include "core/link/transfer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "core/link/transfer_session.h"
#include "core/model/model_tables.h"
#include "core/text/language.h"
#include "core/text/message_ids.h"
#include "core/text/numbered_text.h"
#include "core/text/text_ids.h"

namespace zid {

using namespace proto;

// Pumps the interface about every 10 ms until the deadline; a zero or negative time returns at
// once.
void TransferUi::wait(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

namespace {

using Session = TransferSession;

bool modelCheck(const std::uint8_t id[10]) {
    return isValidModelRecord(std::span<const std::uint8_t>(id, 10));
}

}  // namespace

// Text 165 followed by the counts, as in "… 3 / 40".
std::string progressText(const LanguageTexts& texts, int unit, int total) {
    return std::string(texts.text(165)) + " " + std::to_string(unit) + " / " +
           std::to_string(total);
}

// Each present unit's bytes are counted whole: the byte total divided by kUnitBytes.
int writeUnits(const RadioImage& image) {
    return presentUnits(image.modelRecord()).byteTotal / kUnitBytes;
}

// Verifying adds the name memory's units once more; the block rereads are added to the total once
// readRadio knows them.
int readUnits(ReadOptions options) {
    return kReadUnits + (options.verify ? kChunkCount / kChunksPerUnit : 0);
}

namespace {

// Reads a piece again until a read agrees with an earlier one; the piece then holds the
// agreed bytes. Two reads that agree did not both meet the same damage. Non-zero when the
// reading fails or no two of the reads agree.
int confirm(std::uint8_t* stored, std::size_t size,
            const std::function<int(std::uint8_t*)>& readAgain) {
    // Every distinct read is kept and each new read is compared with all of them. Reads A, then B,
    // then A: the third read matches the first, A is copied into the piece after two rereads.
    std::vector<std::vector<std::uint8_t>> seen{{stored, stored + size}};
    for (int n = 0; n < kMaxRereads; ++n) {
        std::vector<std::uint8_t> again(size);
        if (const int code = readAgain(again.data()); code != 0) return code;
        for (const auto& earlier : seen) {
            if (earlier != again) continue;
            std::copy(again.begin(), again.end(), stored);
            return 0;
        }
        seen.push_back(std::move(again));
    }
    return 1;
}

// The blocks a verified read reads again: those in the fill form, and those whose content
// another block repeats. A block request with a damaged number is answered with another
// block and a good checksum; that block is read too, so the wrong one shows as a repeat.
std::vector<int> blocksToConfirm(const ImageCopy& target,
                                 const std::array<ReplyForm, kBlockCount>& forms) {
    std::vector<int> blocks;
    auto block = [&](int i) { return target.main.data() + i * kUnitBytes; };
    // Every pair of blocks is compared, so a block is reread when its reply came in fill form or
    // any other block holds the same bytes.
    for (int i = 0; i < kBlockCount; ++i) {
        bool again = forms[static_cast<std::size_t>(i)] == ReplyForm::Fill;
        for (int j = 0; j < kBlockCount && !again; ++j)
            again = j != i && std::memcmp(block(i), block(j), kUnitBytes) == 0;
        if (again) blocks.push_back(i);
    }
    return blocks;
}

}  // namespace

TransferResult readRadio(CRadioLink& link, RadioImage& image, const LanguageTexts& texts,
                         TransferUi& ui, ReadOptions options) {
    Session s(link, texts, ui);
    link.blockSize = kUnitBytes;
    int total = readUnits(options);
    int counter = 0;
    if (!s.openPort()) return TransferResult::Stopped;
    if (!s.enterProgrammingMode()) return TransferResult::Stopped;

    std::uint8_t id[10];
    // Text 209 is asked when identification fails and 210 when it answers with an invalid model
    // record; only a valid one or Cancel ends the loop.
    while (true) {
        const bool identified = link.identify(unitSelector(0), id) == 0;
        if (identified && modelCheck(id)) break;
        if (!s.askRetry(identified ? 210 : 209)) return TransferResult::Stopped;
    }
    if (!s.accept(id)) return TransferResult::Stopped;
    s.showProgress(0, total, 0);

    ImageCopy& target = image.transfer();
    const std::uint8_t deck = unitSelector(0);
    const std::uint8_t head = unitSelector(2);
    // Each block's reply form is kept for blocksToConfirm().
    std::array<ReplyForm, kBlockCount> forms{};
    auto readBlock = [&](int i, std::uint8_t* into, ReplyForm* form) {
        return link.readBlock(deck, static_cast<std::uint16_t>(kFirstBlock + i), into, form);
    };
    auto readRecord = [&](int r, std::uint8_t* into) {
        return link.readRecord(deck, static_cast<std::uint8_t>(r), into);
    };
    auto readChunk = [&](int chunk, std::uint8_t* into) {
        return link.readChunk(head, static_cast<std::uint16_t>(chunk * kChunkSize), kChunkSize,
                              into);
    };
    auto block = [&](int i) { return target.main.data() + i * kUnitBytes; };
    auto record = [&](int r) { return target.records.data() + r * kRecordSize; };
    auto chunk = [&](int c) { return target.names.data() + c * kChunkSize; };

    if (!s.runPass(kBlockCount, 1, counter, total, [&](int i) {
            return readBlock(i, block(i), &forms[static_cast<std::size_t>(i)]);
        }))
        return TransferResult::Stopped;
    if (options.verify) {
        const std::vector<int> again = blocksToConfirm(target, forms);
        // The total grows by the blocks to reread, so the progress still ends at its total.
        total += static_cast<int>(again.size());
        if (!s.runPass(static_cast<int>(again.size()), 1, counter, total, [&](int n) {
                const int i = again[static_cast<std::size_t>(n)];
                return confirm(block(i), kUnitBytes,
                               [&](std::uint8_t* into) { return readBlock(i, into, nullptr); });
            }))
            return TransferResult::Stopped;
    }
    if (!s.runPass(kRecordCount, 0, counter, total,
                   [&](int r) { return readRecord(r, record(r)); }))
        return TransferResult::Stopped;
    if (options.verify && !s.runPass(kRecordCount, 0, counter, total, [&](int r) {
            return confirm(record(r), kRecordSize,
                           [&](std::uint8_t* into) { return readRecord(r, into); });
        }))
        return TransferResult::Stopped;
    if (!s.runPass(kChunkCount, kChunksPerUnit, counter, total,
                   [&](int c) { return readChunk(c, chunk(c)); }))
        return TransferResult::Stopped;
    if (options.verify) {
        ++counter;  // the last four chunks complete the name memory's units
        if (!s.runPass(kChunkCount, kChunksPerUnit, counter, total, [&](int c) {
                return confirm(chunk(c), kChunkSize,
                               [&](std::uint8_t* into) { return readChunk(c, into); });
            }))
            return TransferResult::Stopped;
        // The identification becomes the file's model record: it is proven the same way.
        while (confirm(id, sizeof id, [&](std::uint8_t* into) {
                   // A failed identification or an invalid record counts as a failed read, so only
                   // two valid, equal records are accepted; after a failure the line is drained
                   // and confirm() restarts from the current id.
                   return link.identify(deck, into) == 0 && modelCheck(into) ? 0 : 1;
               }) != 0) {
            link.drainLine();
            if (!s.askRetry()) return TransferResult::Stopped;
        }
    }
    const TransferResult result = s.finish(total);
    if (result != TransferResult::Done) return result;
    // The agreed identification enters the transfer copy only after finish() returned Done.
    std::memcpy(target.main.data() + layout::kModelRecord, id, sizeof id);
    return TransferResult::Done;
}

bool sameModelRecord(const std::uint8_t radio[10], std::span<const std::uint8_t> ours) {
    for (int i = 0; i < 10; ++i) {
        // Bytes 6 and 9 are compared in their low nibble only; byte 8 only when either record has
        // the second-band flag in byte 7; every other byte must match exactly.
        if (i == 6 || i == 9) {
            if ((radio[i] & 0x0F) != (ours[static_cast<std::size_t>(i)] & 0x0F)) return false;
        } else if (i == 8) {
            const bool radioDeck2 = (radio[7] & layout::model::kSecondBand) != 0;
            const bool ourDeck2 = (ours[7] & layout::model::kSecondBand) != 0;
            if ((radioDeck2 || ourDeck2) && radio[8] != ours[8]) return false;
        } else if (radio[i] != ours[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    return true;
}

namespace {

// The notice shown before writing to a radio with older software.
std::string oldRadioNotice(const LanguageTexts& texts, int version) {
    std::string text(texts.text(230));
    text += "\n";
    auto item = [&](int n) { text += "\n" + std::string(texts.text(n)); };
    item(245);
    item(402);
    item(233);
    // Version 3 adds text 231; version 0 adds 231, 235 and 380.
    if (version < 4) item(231);
    item(232);
    item(234);
    item(256);
    if (version == 0) {
        item(235);
        item(380);
    }
    text += "\n\n" + std::string(texts.text(236));
    return text;
}

TransferResult writeUnitsToRadio(Session& s, RadioImage& image, int total) {
    CRadioLink& link = s.link_;
    ImageCopy& source = image.working();
    int counter = 0;
    // Deck selectors get their blocks and then their records; any other unit gets the name chunks.
    // The first failed pass stops the whole write.
    for (int unit : presentUnits(image.modelRecord()).units) {
        const std::uint8_t sel = unitSelector(unit);
        bool done;
        if (isDeckSelector(sel)) {
            done = s.runPass(kBlockCount, 1, counter, total, [&](int i) {
                return link.writeBlock(sel, static_cast<std::uint16_t>(kFirstBlock + i),
                                       source.main.data() + i * kUnitBytes);
            }) && s.runPass(kRecordCount, 0, counter, total, [&](int r) {
                return link.writeRecord(sel, static_cast<std::uint8_t>(r),
                                        source.records.data() + r * kRecordSize);
            });
        } else {
            done = s.runPass(kChunkCount, kChunksPerUnit, counter, total, [&](int chunk) {
                const auto offset = static_cast<std::uint16_t>(chunk * kChunkSize);
                return link.writeChunk(sel, offset, kChunkSize, source.names.data() + offset);
            });
            ++counter;  // the last four chunks complete the head's units
        }
        if (!done) return TransferResult::Stopped;
    }
    return TransferResult::Done;
}

}  // namespace

TransferResult writeRadio(CRadioLink& link, RadioImage& image, const LanguageTexts& texts,
                          TransferUi& ui) {
    Session s(link, texts, ui);
    link.blockSize = kUnitBytes;
    const int total = writeUnits(image);
    s.showProgress(0, total, 0);
    // Whatever the write changes in the working copy stands only if the write completes.
    const ImageCopy before = image.working();
    // Every stop restores the working copy taken before the write, including the version stamp.
    auto stopped = [&](TransferResult result) {
        image.working() = before;
        return result;
    };
    if (!s.openPort()) return stopped(TransferResult::Stopped);
    if (!s.enterProgrammingMode()) return stopped(TransferResult::Stopped);

    std::uint8_t id[10];
    while (link.identify(unitSelector(0), id) != 0)
        if (!s.askRetry()) return stopped(TransferResult::Stopped);
    if (!s.accept(id)) return stopped(TransferResult::Stopped);
    auto record = image.modelRecord();
    // The upper nibbles of both option bytes are cleared in our copy before the comparison.
    record[layout::model::kOption1] &= 0x0F;
    record[layout::model::kOption2] &= 0x0F;
    // The radio's software version is the upper nibble of its option byte: 0x3A gives 3, below 5,
    // so the notice is shown, with text 231.
    const int radioVersion = id[layout::model::kOption1] >> 4;
    if (radioVersion < 5 && !ui.askOkCancel(oldRadioNotice(texts, radioVersion),
                                            texts.text(txt::kWarningCaption), DefaultAnswer::Ok)) {
        s.stop();
        return stopped(TransferResult::Stopped);
    }
    // Another model's configuration in this radio is the worst a write can do: Cancel is
    // the default answer.
    if (!sameModelRecord(id, record) &&
        !ui.askOkCancel(texts.text(txt::kModelMismatchWrite), texts.text(txt::kWarningCaption),
                        DefaultAnswer::Cancel)) {
        s.stop();
        return stopped(TransferResult::Stopped);
    }
    // The version is stamped into the working copy before the write; a stop undoes it through
    // stopped().
    image.stampVersion();
    if (writeUnitsToRadio(s, image, total) != TransferResult::Done) {
        // From the first block on, the radio's memory is neither the old one nor the new.
        ui.message(formatText(texts, msg::kWriteIncomplete), texts.text(txt::kErrorCaption),
                   MessageIcon::Stop);
        return stopped(TransferResult::Stopped);
    }
    const TransferResult result = s.finish(total);
    // The unconfirmed-End message is shown only when finish() failed and End was not confirmed.
    if (result != TransferResult::Done && !s.endConfirmed_)
        ui.message(formatText(texts, msg::kWriteEndUnconfirmed), texts.text(txt::kErrorCaption),
                   MessageIcon::Stop);
    return result == TransferResult::Done ? result : stopped(result);
}

}  // namespace zid
