// The radio commands of the main window: Read, Write and the Communication Port.
#include "core/features/configuration.h"
#include "core/features/model_info.h"
#include "core/link/transfer.h"
#include "core/text/message_ids.h"
#include "gui/services/radio_records.h"
#include "gui/shell/com_port_dialog.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/model_info_dialog.h"
#include "gui/shell/transfer_dialog.h"

namespace zid::gui {

bool CMainFrame::readFromRadio() {
    // A read replaces the configuration; changes not yet saved are offered first.
    if (!askToSaveChanges()) return false;
    CReadDlg dialog(context_, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Kept exactly as read, before anything is made of it.
    backUpRead(this, context_);
    if (!takesWithStandardCapacity(context_.text(msg::kTheRadiosConfiguration).toStdString()))
        return false;
    closeAllWindows();
    context_.file.fileName = adoptTransferCopy(context_.image, ImageSource::Radio);
    history_->restart();
    renewState();
    openEditor(cmd::kChannelInformation);
    return true;
}

void CMainFrame::writeToRadio() {
    // Nobody is asked to confirm a write that cannot happen.
    if (writeRefused(this, context_) || !confirmOutOfBand(this, context_)) return;
    CWriteDlg dialog(context_, this);
    dialog.exec();
}

void CMainFrame::modelInformation() {
    CModelInfoDlg dialog(context_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A re-initialisation leaves nothing of the edits: they are offered for saving first.
    if ((dialog.appliedClass() & 2) && !askToSaveChanges()) return;
    closeAllWindows();
    applyModelChange(context_.image, dialog.state(), dialog.appliedClass());
    if (dialog.appliedClass() != 0) context_.file.fileName = kDefaultDataFileName;
    renewState();
    emit context_.notifier->imageReplaced();
    openEditor(cmd::kChannelInformation);
}

void CMainFrame::communicationPort() {
    CComPortDlg dialog(context_, this);
    if (dialog.exec() == QDialog::Accepted) renewState();
}

}  // namespace zid::gui
