/*
 * Builds the port dialog by probing each listed device through the shared radio link. Each device
 * gets a radio button, enabled only when the device opens as a serial line. The simulated port and
 * a free path field follow the devices. Probing changes the link's path and port number, so the
 * constructor restores both afterwards. accept then writes the chosen path, its COM number when
 * the path matches one, and the close delay into the link.
 */
#include "gui/shell/com_port_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/services/dialog_buttons.h"
#include "gui/shell/main_frame.h"
#include "sim/sim_port.h"

namespace zid::gui {

CComPortDlg::CComPortDlg(AppContext& context, QWidget* parent, std::vector<SerialPortInfo> ports)
    : QDialog(parent), context_(context), ports_(std::move(ports)) {
    setObjectName("CComPortDlg");
    setWindowTitle(context.text(178));
    auto* group = new QGroupBox(context.text(179), this);
    group->setObjectName("1012");
    auto* groupLayout = new QVBoxLayout(group);

    // Read before probing, because probe overwrites the link's device path.
    const std::string current = context.link.devicePath();
    const std::uint8_t number = context.link.portNumber();
    bool selected = false;
    for (std::size_t i = 0; i < ports_.size(); ++i) {
        const auto& port = ports_[i];
        auto* button = new QRadioButton(
            QString::fromStdString(port.path + "  —  " + formatText(context.texts, port.description)),
            group);
        // The twenty COM buttons keep their numbers; further devices get names of their own.
        button->setObjectName(i < 20 ? QString::number(1013 + i) : QString("port%1").arg(i));
        button->setProperty("devicePath", QString::fromStdString(port.path));
        std::string problem;
        // Each probe opens and closes the device, so building the dialog touches every listed
        // port.
        const bool usable = probe(port.path, problem);
        button->setEnabled(usable);
        // Only a usable port can start checked. A current path that failed to open falls through
        // to the path field below.
        if (usable && port.path == current) {
            button->setChecked(true);
            selected = true;
        }
        groupLayout->addWidget(button);
        buttons_.push_back(button);
        // A port that opened but is not serial comes back with an empty problem, so it is disabled
        // and gets no label.
        if (!usable && !problem.empty()) {
            // Which group to join, or which program holds the port.
            auto* why = new QLabel(QString::fromStdString(problem), group);
            why->setObjectName(button->objectName() + "problem");
            why->setWordWrap(true);
            why->setIndent(24);
            button->setToolTip(why->text());
            groupLayout->addWidget(why);
        }
    }
    context.link.setPortNumber(number);  // probing leaves the port closed on its old setting
    context.link.setDevicePath(current);

    simButton_ = new QRadioButton(context.text(1137), group);
    simButton_->setObjectName("sim");
    groupLayout->addWidget(simButton_);
    pathButton_ = new QRadioButton(context.text(1138), group);
    pathButton_->setObjectName("path");
    pathEdit_ = new QLineEdit(group);
    pathEdit_->setObjectName("pathEdit");
    pathEdit_->setPlaceholderText("/dev/ttyUSB0");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathButton_);
    pathRow->addWidget(pathEdit_, 1);
    groupLayout->addLayout(pathRow);
    // Nothing matched: the simulated name checks the sim button, and any other path, even an empty
    // one, goes into the path field.
    if (!selected) {
        if (current == sim::kSimPortName) {
            simButton_->setChecked(true);
        } else {
            pathButton_->setChecked(true);
            pathEdit_->setText(QString::fromStdString(current));
        }
    }
    // Typing in the field checks its button, so accept reads the typed path.
    connect(pathEdit_, &QLineEdit::textEdited, this, [this] { pathButton_->setChecked(true); });

    closeDelay_ = new QCheckBox(context.text(180), this);
    closeDelay_->setObjectName("1037");
    // Only a stored delay of exactly 1 checks the box; accept writes back 1 or 0.
    closeDelay_->setChecked(context.link.closeDelay() == 1);

    auto* buttons = okCancelHelpButtons(*this, context, [this] {
        // Help is shown only when the parent is the main frame; under any other parent the help
        // button does nothing.
        if (auto* frame = qobject_cast<CMainFrame*>(parentWidget())) frame->showHelp(60);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(closeDelay_);
    layout->addWidget(buttons);
}

// A port is offered when it opens and speaks as a serial line.
bool CComPortDlg::probe(const std::string& path, std::string& problem) {
    CRadioLink& link = context_.link;
    // Closes first so that open() uses the new path; the 50 wait falls between the close and the
    // open.
    link.close();
    link.setDevicePath(path);
    link.wait(50);
    if (!link.open()) {
        // The error is formatted with the language texts and becomes the label and tooltip under
        // the disabled button.
        problem = formatText(context_.texts, link.lastOpenError());
        link.close();
        return false;
    }
    const bool serial = link.isRs232();
    link.close();
    return serial;
}

void CComPortDlg::accept() {
    std::string path;
    // All these buttons share the group box and are auto-exclusive, so at most one is checked. The
    // later checks therefore only pick up whichever that is.
    for (QRadioButton* button : buttons_)
        if (button->isChecked()) path = button->property("devicePath").toString().toStdString();
    if (simButton_->isChecked()) path = sim::kSimPortName;
    if (pathButton_->isChecked() && !pathEdit_->text().trimmed().isEmpty())
        path = pathEdit_->text().trimmed().toStdString();
    // An empty choice leaves the port number and path unchanged; this covers nothing checked, or
    // the path button with blank text. Only the close delay is then written.
    if (!path.empty()) {
        // A path that stands for COMn keeps that number; others keep the last number.
        for (int n = 1; n <= 20; ++n)
            if (path == defaultDevicePath(n))
                context_.link.setPortNumber(static_cast<std::uint8_t>(n));
        context_.link.setDevicePath(path);
    }
    context_.link.setCloseDelay(closeDelay_->isChecked() ? 1 : 0);
    QDialog::accept();
}

}  // namespace zid::gui
