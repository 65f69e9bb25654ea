#pragma once
// The Test Mode dialog: test channel, signalling, spacing or noise blanker, transmitter
// and the list of alignment items, over a running test-mode session.
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "core/link/test_mode.h"
#include "gui/services/app_context.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zid::gui {

class PromptUi;

class CTestModeDlg : public QDialog {
    Q_OBJECT
  public:
    CTestModeDlg(AppContext& context, TestModeSession& session, QWidget* parent);
    ~CTestModeDlg() override;
    // Shows the transmitter state (the Tune dialog's TX mirrors into this one).
    void showTransmit();
    void openTune(int item);
    // Closes the dialog, and the Tune dialog over it, as Close and Cancel would.
    void stop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void channelChosen(int number);
    void showChannel();
    void toggleTransmit();
    // While the transmitter may be on, the link is checked now and then; a failure closes
    // the dialog with a word on what it means.
    void pollLink();

    AppContext& context_;
    TestModeSession& session_;
    QSpinBox* channel_;
    QSpinBox* signalling_;
    QLabel* rx_;
    QLabel* tx_;
    QLabel* rxSignalling_;
    QLabel* txSignalling_;
    QLabel* icon_;
    QLabel* level_;
    // The control that had the focus when transmitting locked it; it gets it back after.
    QPointer<QWidget> focusBeforeTransmit_;
    QRadioButton* wide_;
    QRadioButton* narrow_;
    QComboBox* blanker_;
    QPushButton* transmit_;
    QListWidget* items_;
    QPushButton* print_;
    QPushButton* close_;
    QPushButton* help_;
    QTimer linkPoll_;
};

// The Test Mode command: reopen the port, start, the dialog, then End and close.
void runTestMode(AppContext& context, QWidget* parent);

}  // namespace zid::gui
