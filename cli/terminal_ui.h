#pragma once
// Serves a transfer from the terminal: a progress bar on stderr, failures retried a
// given number of times, questions answered by --yes.
#include "core/link/transfer.h"

namespace zid::cli {

class TerminalUi : public TransferUi {
  public:
    TerminalUi(int retries, bool yes) : retriesLeft_(retries), yes_(yes) {}
    void progress(std::string_view text, int total, int position) override;
    bool askRetry(std::string_view question, std::string_view caption) override;
    // Only --yes answers OK; whatever the default, the terminal never goes on by itself.
    bool askOkCancel(std::string_view question, std::string_view caption,
                     DefaultAnswer defaultAnswer) override;
    void message(std::string_view text, std::string_view caption, MessageIcon icon) override;
    bool cancelledByQuestion() const { return declined_; }

  private:
    void endProgressLine();
    int retriesLeft_;
    bool yes_;
    bool declined_ = false;
    bool progressShown_ = false;
    int lastPosition_ = -1;
};

}  // namespace zid::cli
