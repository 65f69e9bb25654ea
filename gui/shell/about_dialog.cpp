/*
 * Builds the About box: a 48-pixel computer icon taken from the current style sits beside a column
 * of six labels, each text looked up by number in the context, above a single button that accepts
 * the dialog.
 */
#include "gui/shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zid::gui {

CAboutDlg::CAboutDlg(AppContext& context, QWidget* parent) : QDialog(parent) {
    setObjectName("CAboutDlg");
    setWindowTitle(context.text(7));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* lines = new QVBoxLayout;
    // Each pair gives a text number and the object name its label gets; the labels stack top to
    // bottom in this order.
    const std::pair<int, const char*> texts[] = {{1, "2690"}, {2, "1009"},  {3, "1010"},
                                                 {4, "1011"}, {5, "line5"}, {6, "line6"}};
    for (auto [text, name] : texts) {
        auto* label = new QLabel(context.text(text), this);
        label->setObjectName(name);
        lines->addWidget(label);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    // Stretch 1 gives the text column all spare width, while the icon keeps its size and stays
    // aligned to the top.
    row->addLayout(lines, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(context.text(11), QDialogButtonBox::AcceptRole)->setObjectName("IDOK");
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

}  // namespace zid::gui
