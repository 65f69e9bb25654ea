/*
 * Reads back what a write sent and records each run of bytes the radio holds differently, then
 * turns that record into the text the user sees. verifyWrite opens a TransferSession, enters
 * programming mode, identifies the radio through unit 0's selector and lets the UI accept it. It
 * then reads each present unit into local buffers, a deck's blocks and records or a head's name
 * chunks, and compares them with the working copy. A step the user will not retry returns the
 * report with its default result, Stopped; only finish() sets another result.
 */
#include "core/link/verify.h"

#include <array>

#include "core/link/transfer_session.h"
#include "core/model/model_tables.h"
#include "core/text/numbered_text.h"

namespace zid {

using namespace proto;

namespace {

// Appends the runs where read and sent differ.
void compare(int unit, int memory, const std::uint8_t* read, const std::uint8_t* sent,
             std::size_t size, std::vector<VerifyDifference>& out) {
    // Each differing byte opens a run that grows while the next byte also differs. Setting i to
    // the run's end lets the loop's ++i resume after it. For read 11 22 33 44 against sent 11 00
    // 00 44, this appends one difference {unit, memory, 1, 2}.
    for (std::size_t i = 0; i < size; ++i) {
        if (read[i] == sent[i]) continue;
        std::size_t end = i;
        while (end + 1 < size && read[end + 1] != sent[end + 1]) ++end;
        out.push_back({unit, memory, i, end});
        i = end;
    }
}

}  // namespace

std::string unitName(const LanguageTexts& texts, int unit) {
    // Units 0 and 1 are decks and 2 and 3 are heads; unit % 2 + 1 is the number shown, so unit 3
    // gives head 2.
    return formatText(texts, unit < 2 ? msg::kDeckUnit : msg::kHeadUnit, {unit % 2 + 1LL});
}

VerifyReport verifyWrite(CRadioLink& link, const RadioImage& image, const LanguageTexts& texts,
                         TransferUi& ui) {
    VerifyReport report;
    TransferSession s(link, texts, ui);
    // Each block read here fills 128 bytes, matching the stride used into main below.
    link.blockSize = kUnitBytes;
    // The read-back counts the write's units, so its bar runs like the write's did.
    const int total = writeUnits(image);
    int counter = 0;
    s.showProgress(0, total, 0);
    // A port that will not open has already shown its own message; a declined retry has already
    // sent End and closed the port.
    if (!s.openPort() || !s.enterProgrammingMode()) return report;
    std::uint8_t id[10];
    while (link.identify(unitSelector(0), id) != 0)
        if (!s.askRetry()) return report;
    if (!s.accept(id)) return report;

    const ImageCopy& sent = image.working();
    // The buffers are zeroed once and shared by all units of the same kind.
    std::array<std::uint8_t, layout::kMainSize> main{};
    std::array<std::uint8_t, layout::kRecordMemorySize> records{};
    std::array<std::uint8_t, layout::kNameSize> names{};
    for (int unit : presentUnits(image.modelRecord()).units) {
        const std::uint8_t sel = unitSelector(unit);
        bool done;
        if (isDeckSelector(sel)) {
            // Blocks advance the progress one unit each, while records (perUnit 0) leave it alone.
            // Because of &&, records are read only after every block came in. A retry restarts
            // only the pass that failed.
            done = s.runPass(kBlockCount, 1, counter, total, [&](int i) {
                return link.readBlock(sel, static_cast<std::uint16_t>(kFirstBlock + i),
                                      main.data() + i * kUnitBytes);
            }) && s.runPass(kRecordCount, 0, counter, total, [&](int r) {
                return link.readRecord(sel, static_cast<std::uint8_t>(r),
                                       records.data() + r * kRecordSize);
            });
            if (done) {
                compare(unit, msg::kMainImage, main.data(), sent.main.data(), main.size(),
                        report.differences);
                // Only the first kRecordMemoryTransferred bytes of the record memory are compared,
                // the part a write sends.
                compare(unit, msg::kRecordMemory, records.data(), sent.records.data(),
                        layout::kRecordMemoryTransferred, report.differences);
            }
        } else {
            // runPass raises the counter only before chunks 4, 8 and so on. With 8 chunks it rises
            // once inside the pass, and the increment after the pass makes two units.
            done = s.runPass(kChunkCount, kChunksPerUnit, counter, total, [&](int chunk) {
                const auto offset = static_cast<std::uint16_t>(chunk * kChunkSize);
                return link.readChunk(sel, offset, kChunkSize, names.data() + offset);
            });
            ++counter;  // the last four chunks complete the head's units
            if (done)
                compare(unit, msg::kNameMemory, names.data(), sent.names.data(), names.size(),
                        report.differences);
        }
        // A pass that failed has already stopped the session, so nothing more is sent.
        if (!done) return report;
    }
    // Differences already found stay in the report whatever finish returns; passed() needs Done
    // and no differences.
    report.result = s.finish(total);
    return report;
}

std::string verifyFailureText(const LanguageTexts& texts, const VerifyReport& report,
                              std::size_t maxLines) {
    // When the read-back did not finish, its differences say nothing, so only the not-read text is
    // given.
    if (report.result != TransferResult::Done) return formatText(texts, msg::kVerifyNotRead);
    std::string text = formatText(texts, msg::kVerifyDiffers);
    for (std::size_t i = 0; i < report.differences.size() && i < maxLines; ++i) {
        const VerifyDifference& d = report.differences[i];
        const std::string unit = unitName(texts, d.unit);
        const std::string memory(texts.text(d.memory));
        text += "\n" + (d.first == d.last
                            ? formatText(texts, msg::kUnitByte,
                                         {unit, memory, static_cast<long long>(d.first)})
                            : formatText(texts, msg::kUnitRange,
                                         {unit, memory, static_cast<long long>(d.first),
                                          static_cast<long long>(d.last)}));
    }
    // With 25 differences and maxLines 20, twenty lines are listed and the count line says 5.
    if (report.differences.size() > maxLines)
        text += "\n" + formatText(texts, msg::kMoreLines,
                                  {static_cast<long long>(report.differences.size() - maxLines)});
    return text;
}

}  // namespace zid
