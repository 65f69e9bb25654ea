/*
 * Lists the installed languages, each item holding its code as user data, and selects the stored
 * choice or else the language in use. On OK, only the selected code is written to the settings
 * store. addLanguageEntry adds a Setup menu action that runs the dialog modally.
 */
#include "gui/shell/language_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/services/dialog_buttons.h"
#include "gui/services/help_window.h"

namespace zid::gui {

CLanguageDlg::CLanguageDlg(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), languages_(installedLanguages(context.languageFile)) {
    setObjectName("CLanguageDlg");
    setWindowTitle(context.text(1002));
    list_ = new QListWidget(this);
    list_->setObjectName("languageList");
    // The choice already kept for the next start, else the language in use.
    const auto stored = context.store->readString(kSettingsSection, kLanguageKey);
    // The stored code counts only if it names an installed language; otherwise the code in use is
    // tried.
    const InstalledLanguage* marked = stored ? findLanguage(languages_, *stored) : nullptr;
    if (!marked) marked = findLanguage(languages_, context.languageCode);
    for (const InstalledLanguage& language : languages_) {
        auto* item = new QListWidgetItem(QString::fromStdString(language.name), list_);
        item->setData(Qt::UserRole, QString::fromStdString(language.code));
        // Compared by address, since marked points into languages_, which the loop walks by
        // reference.
        if (&language == marked) list_->setCurrentItem(item);
    }
    // If neither code is installed, row 0 is selected; on an empty list this selects nothing.
    if (!list_->currentItem()) list_->setCurrentRow(0);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CLanguageDlg::accept);
    auto* label = new QLabel(context.text(1003), this);
    label->setBuddy(list_);
    auto* note = new QLabel(context.text(1004), this);
    note->setObjectName("languageNote");
    note->setWordWrap(true);

    auto* buttons = okCancelHelpButtons(
        *this, context, [this] { HelpWindow::showPage(this, "language.html"); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(note);
    layout->addWidget(buttons);
    list_->setFocus();
}

void CLanguageDlg::accept() {
    // With no current item (an empty list), nothing is written, but the dialog still closes as
    // accepted.
    if (const QListWidgetItem* item = list_->currentItem())
        context_.store->writeString(kSettingsSection, kLanguageKey,
                                    item->data(Qt::UserRole).toString().toStdString());
    QDialog::accept();
}

void addLanguageEntry(QMenu* setup, AppContext& context, QWidget* parent) {
    // The dialog lives on the stack for one exec call. The lambda holds the context by reference,
    // so the context must outlive the menu action.
    QAction* action = setup->addAction(context.text(1001), parent, [&context, parent] {
        CLanguageDlg dialog(context, parent);
        dialog.exec();
    });
    action->setObjectName("language");
}

}  // namespace zid::gui
