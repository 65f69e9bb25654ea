#pragma once
// Reading a whole configuration from the radio and writing one to it, with progress,
// Retry/Cancel on every failure and the checks around a write.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/link/radio_link.h"
#include "core/model/radio_image.h"

namespace zid {

class LanguageTexts;

enum class MessageIcon { Information, Warning, Stop };
// The button an OK/Cancel question falls to on Enter: Cancel where going on can harm the radio.
enum class DefaultAnswer { Ok, Cancel };

// What a transfer shows and asks; served by the program's dialogs, the terminal and tests.
class TransferUi {
  public:
    virtual ~TransferUi() = default;
    // text is "Block 3 / 192"; the bar runs 0..total and stands at position.
    virtual void progress(std::string_view text, int total, int position) = 0;
    // Retry/Cancel with a stop icon; true for Retry.
    virtual bool askRetry(std::string_view question, std::string_view caption) = 0;
    // OK/Cancel with an exclamation icon; true for OK.
    virtual bool askOkCancel(std::string_view question, std::string_view caption,
                             DefaultAnswer defaultAnswer) = 0;
    virtual void message(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
    virtual void setTitle(std::string_view) {}
    virtual void pump() {}
    // Waits ms while keeping the interface alive (the close delay).
    virtual void wait(int ms);
    // Asked between steps: true stops the transfer as Cancel in a failure question does
    // (End sent, port closed). Lets a transfer on another thread be stopped from outside.
    virtual bool stopRequested() { return false; }
    // The radio's identification, once it has answered and before any memory moves: false
    // stops the transfer (End sent, port closed) without a question.
    virtual bool acceptRadio(const std::uint8_t (&)[10]) { return true; }
};

enum class TransferResult { Done = 0, Stopped = 1, CloseFailed = 2 };

struct ReadOptions {
    // Whatever no checksum covers (records, name chunks, blocks in the fill form, blocks
    // whose content another block repeats, the identification) is read again until two
    // reads agree; a read that never agrees fails as a failed block does.
    bool verify = true;
};

// Reads the radio into the transfer copy; the working copy is not touched.
TransferResult readRadio(CRadioLink& link, RadioImage& image, const LanguageTexts& texts,
                         TransferUi& ui, ReadOptions options = {});

// How often a verified read reads a piece that disagrees with its first read, at most.
inline constexpr int kMaxRereads = 3;

// Writes the working copy to the radio. A write that does not complete leaves the
// working copy as it was.
TransferResult writeRadio(CRadioLink& link, RadioImage& image, const LanguageTexts& texts,
                          TransferUi& ui);

// Whether a radio's identification is of the configuration's model, as a write and the
// test mode compare them (option bytes by their low 4 bits, byte 8 only with deck 2).
bool sameModelRecord(const std::uint8_t radio[10], std::span<const std::uint8_t> ours);

// The progress text "Block 3 / 192" (language text 165, unit, total).
std::string progressText(const LanguageTexts& texts, int unit, int total);

// The progress units (128 bytes each) of a read and of a write. A verified read adds one
// unit per block it reads again and 64 for the name memory, once it knows them.
inline constexpr int kReadUnits = 192;
int readUnits(ReadOptions options);
int writeUnits(const RadioImage& image);

}  // namespace zid
