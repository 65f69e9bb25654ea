#pragma once
// The Read and Write dialogs: a progress bar and its text, the start button, Cancel and Help.
// The transfer runs on this thread, keeping the window alive between blocks.
#include <QDialog>

#include "core/link/transfer.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zid::gui {

class TransferDialog : public QDialog, public TransferUi {
    Q_OBJECT
  public:
    TransferDialog(AppContext& context, QWidget* parent, bool write);

    // TransferUi
    void progress(std::string_view text, int total, int position) override;
    bool askRetry(std::string_view question, std::string_view caption) override;
    bool askOkCancel(std::string_view question, std::string_view caption,
                     DefaultAnswer defaultAnswer) override;
    void message(std::string_view text, std::string_view caption, MessageIcon icon) override;
    void pump() override;

    bool running() const { return running_; }
    QPushButton* startButton() const { return start_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    virtual TransferResult transfer() = 0;
    virtual bool preCheck() { return true; }
    void start();

    AppContext& context_;

  private:
    QProgressBar* bar_;
    QLabel* text_;
    QPushButton* start_;
    QPushButton* cancel_;
    QPushButton* help_;
    bool write_;
    bool running_ = false;
    bool checked_ = false;
};

class CReadDlg : public TransferDialog {
    Q_OBJECT
  public:
    CReadDlg(AppContext& context, QWidget* parent);
    QCheckBox* verifyBox() const { return verify_; }

  protected:
    TransferResult transfer() override;

  private:
    QCheckBox* verify_;  // read again what no checksum covers (on by default)
};

class CWriteDlg : public TransferDialog {
    Q_OBJECT
  public:
    CWriteDlg(AppContext& context, QWidget* parent);
    QCheckBox* verifyBox() const { return verify_; }

  protected:
    TransferResult transfer() override;
    bool preCheck() override;

  private:
    QCheckBox* verify_;  // read the radio back after the write (on by default)
};

}  // namespace zid::gui
