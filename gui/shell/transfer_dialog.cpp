/*
 * A modal dialog that runs one read or write of the radio from its Start button, with a progress
 * bar and text that the transfer updates through the progress, question, message and pump calls.
 * TransferDialog holds the shared flow: a once-only preCheck after the first show, then start(),
 * which disables the buttons, runs the subclass's transfer() synchronously, and ends in accept on
 * Done or reject otherwise. While running_ is set, the close box and reject do nothing. CReadDlg
 * and CWriteDlg each add a verify box and their own transfer(); the write one reads back after
 * writing.
 */
#include "gui/shell/transfer_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/link/verify.h"
#include "core/text/message_ids.h"
#include "core/text/text_ids.h"
#include "gui/link/prompt_ui.h"
#include "gui/services/prompts.h"
#include "gui/services/qt_text.h"
#include "gui/services/radio_records.h"
#include "gui/shell/main_frame.h"

namespace zid::gui {

TransferDialog::TransferDialog(AppContext& context, QWidget* parent, bool write)
    : QDialog(parent), context_(context), write_(write) {
    setObjectName(write ? "CWriteDlg" : "CReadDlg");
    setWindowTitle(context.text(write ? 169 : 162));
    bar_ = new QProgressBar(this);
    bar_->setObjectName("1033");
    bar_->setTextVisible(false);
    text_ = new QLabel(this);
    text_->setObjectName("1857");
    start_ = new QPushButton(context.text(write ? 16 : 15), this);
    start_->setObjectName("1");
    start_->setDefault(true);
    cancel_ = new QPushButton(context.text(12), this);
    cancel_->setObjectName("2");
    help_ = new QPushButton(context.text(14), this);
    help_->setObjectName("9");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // Set on the shared link each time a transfer dialog is built, so every read or write starts
    // with this block size.
    context_.link.blockSize = 128;
    const int total = write ? writeUnits(context.image) : kReadUnits;
    progress(progressText(context.texts, 0, total), total, 0);
    connect(start_, &QPushButton::clicked, this, &TransferDialog::start);
    connect(cancel_, &QPushButton::clicked, this, &TransferDialog::reject);
    // Help only opens when the parent is the main frame; under any other parent the button does
    // nothing.
    connect(help_, &QPushButton::clicked, this, [this, write] {
        if (auto* frame = qobject_cast<CMainFrame*>(parentWidget()))
            frame->showHelp(write ? 52 : 51);
    });
}

void TransferDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The check before a write runs once the dialog is on screen.
    if (!checked_) {
        checked_ = true;
        // A zero timer runs after the show has finished, so any question preCheck asks appears
        // over a visible dialog; checked_ keeps it to the first show. A refused check goes
        // straight to QDialog::reject.
        QTimer::singleShot(0, this, [this] {
            if (!preCheck()) QDialog::reject();
        });
    }
}

void TransferDialog::start() {
    running_ = true;
    start_->setEnabled(false);
    cancel_->setEnabled(false);
    help_->setEnabled(false);
    // The window's close box does nothing while the transfer runs (closeEvent, reject):
    // changing the window flags here would hide the dialog and end its modal loop.
    setWindowTitle(context_.text(write_ ? 170 : 163));
    // Runs to the end inside this slot; the dialog stays responsive only through the pump() calls
    // made by the transfer.
    const TransferResult result = transfer();
    running_ = false;
    if (result == TransferResult::Done) {
        context_.prompts->inform(this, context_.text(write_ ? 171 : 164), kProgramCaption,
                                 Icon::Information);
        accept();
        return;
    }
    setWindowTitle(context_.text(write_ ? 169 : 162));
    // Also taken for Stopped and any other result; no success message is shown.
    QDialog::reject();
}

void TransferDialog::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();  // only Cancel in a question stops a transfer
    else
        QDialog::closeEvent(event);
}

void TransferDialog::reject() {
    // Escape and Cancel come here; while running they are ignored.
    if (!running_) QDialog::reject();
}

void TransferDialog::progress(std::string_view text, int total, int position) {
    bar_->setRange(0, total);
    bar_->setValue(position);
    text_->setText(toQString(text));
}

// The questions and messages are the test mode's as well.
bool TransferDialog::askRetry(std::string_view question, std::string_view caption) {
    return PromptUi(context_, this).askRetry(question, caption);
}

bool TransferDialog::askOkCancel(std::string_view question, std::string_view caption,
                                 DefaultAnswer defaultAnswer) {
    return PromptUi(context_, this).askOkCancel(question, caption, defaultAnswer);
}

void TransferDialog::message(std::string_view text, std::string_view caption, MessageIcon icon) {
    PromptUi(context_, this).message(text, caption, icon);
}

void TransferDialog::pump() {
    // Repaint and keep Cancel in a question working; no input reaches the disabled buttons.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CReadDlg::CReadDlg(AppContext& context, QWidget* parent) : TransferDialog(context, parent, false) {
    verify_ = new QCheckBox(context.text(msg::kVerifyReadBox), this);
    verify_->setObjectName("verify");
    verify_->setChecked(true);
    // Inserted at index 2, between the status text and the button row.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(2, verify_);
    // The bar counts the second look at the name memory from the start.
    connect(verify_, &QCheckBox::toggled, this, [this](bool on) {
        const int total = readUnits(ReadOptions{.verify = on});
        progress(progressText(context_.texts, 0, total), total, 0);
    });
    const int total = readUnits(ReadOptions{});
    progress(progressText(context_.texts, 0, total), total, 0);
}

TransferResult CReadDlg::transfer() {
    // Disabled so the choice cannot change once the read has begun.
    verify_->setEnabled(false);
    return readRadio(context_.link, context_.image, context_.texts, *this,
                     ReadOptions{.verify = verify_->isChecked()});
}

CWriteDlg::CWriteDlg(AppContext& context, QWidget* parent) : TransferDialog(context, parent, true) {
    verify_ = new QCheckBox(context.text(1135), this);
    verify_->setObjectName("verify");
    verify_->setChecked(true);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(2, verify_);
}

TransferResult CWriteDlg::transfer() {
    verify_->setEnabled(false);
    const TransferResult written = writeRadio(context_.link, context_.image, context_.texts, *this);
    // A failed write, or an unchecked box, returns the write's result with no read-back.
    if (written != TransferResult::Done || !verify_->isChecked()) return written;
    // The read-back has its own run of the progress bar.
    setWindowTitle(context_.text(1136));
    const VerifyReport report = verifyWrite(context_.link, context_.image, context_.texts, *this);
    if (report.passed()) return TransferResult::Done;
    // Never reported as a successful write.
    context_.prompts->inform(this,
                             QString::fromStdString(verifyFailureText(context_.texts, report)),
                             context_.text(txt::kErrorCaption), Icon::Stop);
    // Stopped sends start() to its reject branch, so after this failure message the dialog closes.
    return TransferResult::Stopped;
}

bool CWriteDlg::preCheck() {
    // A write goes ahead only when writeRefused says no.
    return !writeRefused(this, context_);
}

}  // namespace zid::gui
