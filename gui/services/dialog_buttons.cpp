/*
 * Builds a dialog's button row parented to the dialog, so the dialog owns and deletes it; the
 * caller still has to place it in a layout.
 */
#include "gui/services/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "gui/services/app_context.h"

namespace zid::gui {

QDialogButtonBox* okCancelHelpButtons(QDialog& dialog, const AppContext& context,
                                      std::function<void()> onHelp) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(context.text(11), QDialogButtonBox::AcceptRole);
    // The object names let each button be found by name whatever its language text.
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(context.text(12), QDialogButtonBox::RejectRole);
    cancel->setObjectName("IDCANCEL");
    QPushButton* help = buttons->addButton(context.text(14), QDialogButtonBox::HelpRole);
    help->setObjectName("IDHELP");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The dialog is the context object, so the connection ends when the dialog is destroyed; Help
    // neither accepts nor rejects the dialog.
    QObject::connect(help, &QPushButton::clicked, &dialog, std::move(onHelp));
    return buttons;
}

}  // namespace zid::gui
