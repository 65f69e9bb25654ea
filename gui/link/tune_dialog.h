#pragma once
// The alignment of one item: a tab per point, the value and the level with their bars,
// TX, and OK or Cancel (which restores the test state).
#include <QDialog>

#include "core/link/test_mode.h"
#include "gui/services/app_context.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace zid::gui {

class CTestModeDlg;

class CTuneDlg : public QDialog {
    Q_OBJECT
  public:
    CTuneDlg(AppContext& context, TestModeSession& session, int item, CTestModeDlg* owner);
    // The point switched on in the radio with its value shown; -1 until then.
    int shownPoint() const { return shownPoint_; }

  public slots:
    void accept() override;
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void selectPoint(int point);
    void valueChanged(int value);
    void levelChanged(int level);
    void toggleTransmit();
    void showValue();
    void failed();

    AppContext& context_;
    TestModeSession& session_;
    CTestModeDlg* owner_;
    int item_;
    int point_ = 0;
    int shownPoint_ = -1;
    bool finished_ = false;
    bool opened_ = false;
    QTabBar* tabs_;
    QSpinBox* value_;
    QProgressBar* valueBar_;
    QSpinBox* level_;
    QProgressBar* levelBar_;
    QPushButton* transmit_;
};

}  // namespace zid::gui
