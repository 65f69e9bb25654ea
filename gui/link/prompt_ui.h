/*
 * Adapts the core transfer's user interface to the GUI, asking over a parent window that can be
 * swapped while another dialog is in front.
 */
#pragma once
// The test mode's questions and messages, asked over whichever window is in front.
#include <QPointer>
#include <QWidget>

#include "core/link/transfer.h"
#include "gui/services/app_context.h"

namespace zid::gui {

class PromptUi : public TransferUi {
  public:
    PromptUi(AppContext& context, QWidget* parent) : context_(context), parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    // Progress reports are dropped.
    void progress(std::string_view, int, int) override {}
    bool askRetry(std::string_view question, std::string_view caption) override;
    bool askOkCancel(std::string_view question, std::string_view caption,
                     DefaultAnswer defaultAnswer) override;
    void message(std::string_view text, std::string_view caption, MessageIcon icon) override;
    void pump() override;

  private:
    AppContext& context_;
    // Reads as null once the window is destroyed, instead of dangling.
    QPointer<QWidget> parent_;
};

}  // namespace zid::gui
