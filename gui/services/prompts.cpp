/*
 * Puts the prompts on Qt: answers map to standard message-box buttons and back, and the save
 * dialog adds the filter's first extension to names typed without one.
 */
#include "gui/services/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zid::gui {

namespace {

QMessageBox::StandardButton standard(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
    }
    // Reached only for a value outside the enumeration.
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Stop:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString defaultSuffix(const QString& filter) {
    // Example: in "Channel list (*.csv)" the scan starts after "*." and stops at ")", giving
    // "csv"; a filter without "*." or with "*.*" gives an empty suffix.
    const qsizetype star = filter.indexOf("*.");
    if (star < 0) return {};
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    return filter.mid(star + 2, end - star - 2);
}

Answer QtPrompts::ask(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                      const std::vector<Answer>& buttons, Answer defaultButton) {
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, parent);
    for (Answer a : buttons) box.addButton(standard(a));
    box.setDefaultButton(standard(defaultButton));
    // Escape, and closing the box, answer with the last button when there are several, else with
    // the only one.
    box.setEscapeButton(standard(buttons.size() > 1 ? buttons.back() : buttons.front()));
    const int result = box.exec();
    // exec returns the standard button pressed; it is mapped back by scanning, and anything
    // unmatched counts as the last button.
    for (Answer a : buttons)
        if (result == standard(a)) return a;
    return buttons.back();
}

QString QtPrompts::openFileName(QWidget* parent, const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter, nullptr,
                                        QFileDialog::ReadOnly);
}

QString QtPrompts::saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                const QString& name) {
    // A dialog object rather than the static helper, so a default suffix can be set.
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    dialog.selectFile(name);
    // Only the first selected file is returned; a cancel gives an empty name.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace zid::gui
