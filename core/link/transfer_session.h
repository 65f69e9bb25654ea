#pragma once
// The steps that every transfer with the radio shares: progress, the Retry/Cancel question
// after a failure, programming mode and the orderly end. Read, write and the read-back
// check after a write are made of these.
#include <functional>
#include <string>

#include "core/link/radio_link.h"
#include "core/link/transfer.h"
#include "core/text/language.h"
#include "core/text/numbered_text.h"
#include "core/text/text_ids.h"

namespace zid {

constexpr int kUnitBytes = 128;
constexpr int kChunksPerUnit = 4;

// The state one transfer shares among its steps.
class TransferSession {
  public:
    TransferSession(CRadioLink& link, const LanguageTexts& texts, TransferUi& ui)
        : link_(link), texts_(texts), ui_(ui) {
        link_.setMessagePump([this] { ui_.pump(); });
    }
    ~TransferSession() { link_.setMessagePump(nullptr); }

    void showProgress(int unit, int total, int position) {
        ui_.progress(progressText(texts_, unit, total), total, position);
    }

    // Asks after a failure; false when the user stops the transfer (End sent, port closed).
    bool askRetry(int questionText = txt::kRadioRetry) {
        if (!ui_.stopRequested() &&
            ui_.askRetry(texts_.text(questionText), texts_.text(txt::kErrorCaption)))
            return true;
        stop();
        return false;
    }

    void stop() {
        link_.end();
        link_.close();
    }

    bool openPort() {
        link_.close();
        if (link_.open()) return true;
        std::string text(texts_.text(txt::kPortOpenError));
        if (!link_.lastOpenError().empty())
            text += "\n\n" + formatText(texts_, link_.lastOpenError());
        ui_.message(text, texts_.text(txt::kErrorCaption), MessageIcon::Stop);
        link_.close();
        return false;
    }

    // Runs `count` steps of one pass. A failed step asks; Retry starts the pass over with the
    // counter as it was. perUnit: steps per progress unit (1 counts after each step, 4 before
    // every fourth, 0 leaves the progress alone).
    bool runPass(int count, int perUnit, int& counter, int total,
                 const std::function<int(int)>& step) {
        const int start = counter;
        for (int i = 0; i < count; ++i) {
            if (perUnit > 0) {
                if (perUnit > 1 && i > 0 && i % perUnit == 0) ++counter;
                showProgress(counter + 1, total, counter);
            }
            if (step(i) != 0) {
                // What is left of a broken frame must not be taken for the next reply.
                link_.drainLine();
                if (!askRetry()) return false;
                i = -1;
                counter = start;
                continue;
            }
            ui_.pump();
            if (perUnit == 1) ++counter;
            if (ui_.stopRequested()) {
                stop();
                return false;
            }
        }
        return true;
    }

    bool enterProgrammingMode() {
        while (link_.enterProgrammingMode() != 0)
            if (!askRetry()) return false;
        return true;
    }

    // Whoever serves the transfer may refuse the radio it found.
    bool accept(const std::uint8_t (&id)[10]) {
        if (ui_.acceptRadio(id)) return true;
        stop();
        return false;
    }

    // End, the close delay, and closing the port. A radio that did not confirm End, or a
    // port that does not close, is no success.
    TransferResult finish(int total) {
        showProgress(total, total, total);
        const bool ended = link_.end() == 0;
        endConfirmed_ = ended;
        if (!ended) link_.close();
        if (link_.closeDelay()) ui_.wait(3000);
        if (!ended) return TransferResult::CloseFailed;
        return link_.close() ? TransferResult::Done : TransferResult::CloseFailed;
    }

    CRadioLink& link_;
    const LanguageTexts& texts_;
    TransferUi& ui_;
    bool endConfirmed_ = false;  // the radio acknowledged End in finish()
};

}  // namespace zid
