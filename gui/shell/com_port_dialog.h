#pragma once
// The Communication Port dialog: the serial devices of this machine, each tried, the
// simulated radio, a typed device path, and the close delay.
#include <QDialog>
#include <vector>

#include "core/link/serial_system.h"
#include "gui/services/app_context.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace zid::gui {

class CComPortDlg : public QDialog {
    Q_OBJECT
  public:
    CComPortDlg(AppContext& context, QWidget* parent,
                std::vector<SerialPortInfo> ports = listSerialPorts());
    void accept() override;

  private:
    // problem: why a port is not offered (no permission, held by another program, ...).
    bool probe(const std::string& path, std::string& problem);

    AppContext& context_;
    std::vector<SerialPortInfo> ports_;
    std::vector<QRadioButton*> buttons_;
    QRadioButton* simButton_;
    QRadioButton* pathButton_;
    QLineEdit* pathEdit_;
    QCheckBox* closeDelay_;
};

}  // namespace zid::gui
