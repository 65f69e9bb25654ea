/*
 * Shows one group's channels in a grid. The group's name and the free area sit above it, and
 * buttons below change the group or open the channel and group editors. The grid edits through a
 * ChannelGridModel owned here. The grid's callbacks route messages, help, and row copy, paste and
 * delete back to this window. Every change updates the group line and emits channelsChanged. The
 * current channel is the grid's current row, and showGroup switches the model's group after ending
 * any open cell edit.
 */
#include "gui/channels/ch_info_view.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/channels/channel_functions.h"
#include "core/channels/group_fields.h"
#include "core/features/editor_list.h"
#include "core/text/text_ids.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/editor_registry.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

CChInfoView::CChInfoView(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      model_(std::make_unique<ChannelGridModel>(context.image, context.texts)) {
    setObjectName("CChInfoView");
    auto* nameLabel = new QLabel(context.text(360), this);
    groupName_ = new QLabel(this);
    groupName_->setObjectName("groupName");
    groupName_->setMinimumWidth(160);
    groupName_->setFrameShape(QFrame::Panel);
    groupName_->setFrameShadow(QFrame::Sunken);
    freeArea_ = new QLabel(this);
    freeArea_->setObjectName("freeArea");
    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel);
    top->addWidget(groupName_);
    top->addWidget(freeArea_);
    top->addStretch();

    grid_ = new CMSFlexGrid(*model_, context.texts, this);
    grid_->setObjectName("1019");
    // Every message the grid raises goes through the same error or warning box.
    grid_->onMessage = [this](int message) { showMessage(message); };
    grid_->onHelp = [this] {
        HelpWindow::show(this, editorEntry(command::kChannelInformation)->help);
    };
    // Changes in the grid update the group line, whose free area can change, and tell the other
    // windows.
    grid_->onChanged = [this] {
        updateGroupLine();
        emit context_.notifier->channelsChanged();
    };
    grid_->onCopyRows = [this](int first, int last) {
        // Copied rows are kept in the context's row buffer, not in this window, so they can be
        // pasted into another group.
        context_.rowBuffer.copy(context_.image, group(), first, last);
    };
    grid_->onPasteRows = [this](int first, int count) {
        // A failed paste shows message 229 as an error. The grid is refreshed and onChanged is run
        // either way.
        if (!context_.rowBuffer.paste(context_.image, group(), first, count)) showMessage(229);
        grid_->refresh();
        grid_->onChanged();
    };
    grid_->onDeleteRows = [this](int first, int last) {
        // Deleted rows are removed straight from the image, then the grid and the other windows
        // update as after a paste.
        RowBuffer::remove(context_.image, group(), first, last);
        grid_->refresh();
        grid_->onChanged();
    };
    // Moving the current cell announces the new selection.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { announceSelection(); });

    auto button = [&](int text, const char* id) {
        auto* b = new QPushButton(context.text(text), this);
        b->setObjectName(id);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* up = button(23, "1346");
    QPushButton* down = button(24, "1347");
    QPushButton* channelEdit = button(22, "1107");
    QPushButton* groupEdit = button(21, "1267");
    // Grp Up goes to the next group and Grp Dn to the one before, wrapping, as the
    // Channel Function menu's Group Up and Group Down do.
    connect(up, &QPushButton::clicked, this, [this] { showGroup(groupUp(group())); });
    connect(down, &QPushButton::clicked, this, [this] { showGroup(groupDown(group())); });
    connect(channelEdit, &QPushButton::clicked, this, [this] {
        // runCommand may be unset; the editor buttons then do nothing.
        if (context_.runCommand) context_.runCommand(cmd::kChannelEdit);
    });
    connect(groupEdit, &QPushButton::clicked, this, [this] {
        if (context_.runCommand) context_.runCommand(cmd::kGroupEdit);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    buttons->addWidget(channelEdit);
    buttons->addWidget(groupEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    connect(context.notifier.get(), &ChangeNotifier::channelsChanged, this, [this] {
        // Changes from other windows are skipped while a cell is being edited, so the edit in
        // progress is not overwritten.
        if (!grid_->editing()) refresh();
    });
    connect(context.notifier.get(), &ChangeNotifier::imageReplaced, this, &CChInfoView::refresh);
    updateGroupLine();
    resize(720, 460);
}

CChInfoView::~CChInfoView() = default;

int CChInfoView::channel() const {
    const QModelIndex current = grid_->currentIndex();
    // With no current cell, the channel is 0.
    return current.isValid() ? current.row() : 0;
}

void CChInfoView::showGroup(int g) {
    // An open cell edit is ended first so that it lands in the old group before the model
    // switches.
    grid_->endEdit(true);
    model_->setGroup(g);
    refresh();
    announceSelection();
}

void CChInfoView::showChannel(int g, int c) {
    showGroup(g);
    const QModelIndex current = grid_->currentIndex();
    // The current column is kept when it is a channel column; otherwise the cursor goes to
    // Receive.
    grid_->setCurrentIndex(
        grid_->tableModel()->index(c, current.isValid() && channelColumnAt(current.column())
                                          ? current.column()
                                          : columnIndex(ChannelColumn::Receive)));
}

void CChInfoView::commitEdit() {
    grid_->endEdit(true);
}

void CChInfoView::refresh() {
    grid_->refresh();
    updateGroupLine();
}

void CChInfoView::updateGroupLine() {
    GroupFields group(context_.image, context_.texts);
    // Text 1500 is filled with the 1-based group number and the group's name.
    groupName_->setText(context_.text(
        1500, {model_->group() + 1LL,
               toQString(group.text(model_->group(), GroupField::Name)).toStdString()}));
    // Text 1501 is filled with the free area count between texts 346 and 347.
    freeArea_->setText(
        context_.text(1501, {context_.text(346).toStdString(),
                             static_cast<long long>(model_->cells().store().freeArea()),
                             context_.text(347).toStdString()}));
}

void CChInfoView::showMessage(int message) {
    // As in the grid, message 229 is an error and every other message is a warning.
    const bool error = message == 229;
    context_.prompts->inform(this, context_.text(message),
                             context_.text(error ? txt::kErrorCaption : txt::kWarningCaption),
                             error ? Icon::Stop : Icon::Exclamation);
}

// F1 on the group line or a button: the window's page, as in the grid.
void CChInfoView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        HelpWindow::show(this, editorEntry(command::kChannelInformation)->help);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zid::gui
