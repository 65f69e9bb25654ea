/*
 * Builds a tool window whose tree has one root, the radio's model name, and a child for each
 * editor kind shown in the edit menu, each child carrying its menu command as item data. A
 * double-click or Enter passes that command to the frame's runCommand; greyed children and the
 * root run nothing. Close, Help and F1 all use one help context.
 */
#include "gui/shell/tree_navigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/model_tables.h"
#include "gui/services/editor_registry.h"
#include "gui/shell/main_frame.h"

namespace zid::gui {

namespace {
constexpr int kHelpContext = 61;
}

CTreeNavigator::CTreeNavigator(CMainFrame& frame, const EditorRegistry& registry)
    : QDialog(&frame, Qt::Tool), frame_(frame) {
    AppContext& context = frame.context();
    setObjectName("CTreeNavigator");
    setWindowTitle(context.text(184));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("1013");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);

    // The root names the model; with a second band whose family resolves, that family's model name
    // is appended after a slash.
    QString rootText = QString::fromStdString(modelName(context.image).value_or(""));
    const auto family2 = bandFamily(context.image, 1);
    const bool secondBand = hasSecondBand(context.image);
    if (secondBand && family2) rootText += " / " + QString::fromStdString(*modelName(*family2));
    auto* root = new QTreeWidgetItem(tree_, {rootText});
    root->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
    for (const EditorKind& kind : registry.kinds()) {
        // Kinds with no command, kept out of the edit menu, or needing a second band the image
        // lacks, get no entry at all.
        if (kind.command == 0 || !kind.inEditMenu || (kind.secondBandOnly && !secondBand)) continue;
        auto* item = new QTreeWidgetItem(root, {context.text(kind.captionText)});
        item->setData(0, Qt::UserRole, kind.command);
        // A window not built yet is listed, greyed, as its menu command is.
        if (!frame.commandBuilt(kind.command)) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    root->setExpanded(true);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { activate(item); });

    auto* close = new QPushButton(context.text(13), this);
    close->setObjectName("1011");
    auto* help = new QPushButton(context.text(14), this);
    help->setObjectName("111");
    connect(close, &QPushButton::clicked, this, &CTreeNavigator::close);
    connect(help, &QPushButton::clicked, this, [this] { frame_.showHelp(kHelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);
    // Wide enough for the longest entry ("Operator Selectable Tone") in the user's font.
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right() +
                        2 * tree_->frameWidth() + tree_->indentation();
    tree_->resizeColumnToContents(0);
    // At least 240 wide and always 380 high: a column of 180 with 40 of margins asks 180 + 40 + 8
    // = 228 and gets 240.
    resize(std::max(240, tree_->columnWidth(0) + margins + 8), 380);
}

void CTreeNavigator::activate(QTreeWidgetItem* item) {
    // Greyed entries can still be current but open nothing; the root holds no command data, so
    // isValid fails and nothing runs.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    const QVariant command = item->data(0, Qt::UserRole);
    if (command.isValid()) frame_.runCommand(command.toInt());
}

void CTreeNavigator::keyPressEvent(QKeyEvent* event) {
    // Enter is taken here instead of going to QDialog, which would press a default button, and
    // opens the current entry; every other key but F1, Escape among them, goes on to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        activate(tree_->currentItem());
        return;
    }
    if (event->key() == Qt::Key_F1) {
        frame_.showHelp(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zid::gui
