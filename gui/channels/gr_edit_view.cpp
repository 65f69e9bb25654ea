/*
 * Implements the group edit window, which shows and edits one group's name, four time fields,
 * signalling mode and Group Add flag. Reads and writes go through fields_, a GroupFields over the
 * image. After a write, the control shows the value that fields_ reports back, so it always shows
 * the stored value. showGroup sets group_, rereads every control through refresh and announces the
 * selection. refresh also runs on imageReplaced and channelsChanged, so changes made in other
 * windows appear here.
 */
#include "gui/channels/gr_edit_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/channels/channel_functions.h"
#include "core/features/editor_list.h"
#include "core/grid/char_filter.h"
#include "gui/grid/form_scroll.h"
#include "gui/grid/spin_edit.h"
#include "gui/services/editor_registry.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

CGrEditView::CGrEditView(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), fields_(context.image, context.texts) {
    setObjectName("CGrEditView");
    auto* form = new QFormLayout;
    number_ = new QLabel(this);
    number_->setObjectName("groupNumber");
    form->addRow(context.text(345), number_);
    name_ = new FilteredEdit(filter::kName, this);
    name_->setObjectName("1273");
    form->addRow(context.text(360), name_);
    // editingFinished also fires when the focus merely leaves, so the isModified check skips
    // unchanged names. The flag is cleared before applying, so a second signal does not write
    // twice.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        if (!name_->isModified()) return;
        name_->setModified(false);
        fields_.apply(group_, GroupField::Name, name_->text().toLocal8Bit().toStdString());
        refresh();
        // The name can also appear in other windows, so they are told of the change. This window
        // refreshes too, through its own channelsChanged connection.
        emit context_.notifier->channelsChanged();
    });
    // One row per time field: the GroupField it edits, the label's text id and the object names
    // for its edit and spin parts. The index i ties each row to times_[i].
    const struct {
        GroupField field;
        int text;
        const char *edit, *spin;
    } rows[] = {{GroupField::TimeOut, 361, "1053", "1200"},
                {GroupField::PreAlert, 362, "1054", "1202"},
                {GroupField::Rekey, 363, "1055", "1204"},
                {GroupField::Reset, 364, "1056", "1206"}};
    for (int i = 0; i < 4; ++i) {
        const GroupField f = rows[i].field;
        times_[i] = new SpinEdit(filter::kDigits, 3, this);
        times_[i]->setIds(rows[i].edit, rows[i].spin);
        form->addRow(context.text(rows[i].text), times_[i]);
        // A committed text equal to the stored text is ignored. Otherwise the value fields_.apply
        // returns is shown, so a rejected or adjusted entry shows what was stored.
        auto commit = [this, f, i](const QString& t) {
            if (t == toQString(fields_.text(group_, f))) return;
            times_[i]->setText(toQString(fields_.apply(group_, f, t.toStdString())));
        };
        connect(times_[i], &SpinEdit::committed, this, commit);
        connect(times_[i], &SpinEdit::stepped, this, [this, f, i, commit](int d) {
            commit(times_[i]->text());  // a typed value not yet committed is stepped from
            // The step runs on the stored value (d > 0 is up), and the field is then reread and
            // selected so the next typing replaces it.
            fields_.step(group_, f, d > 0);
            times_[i]->setText(toQString(fields_.text(group_, f)));
            times_[i]->edit()->selectAll();
        });
    }
    signalling_ = new QComboBox(this);
    signalling_->setObjectName("1195");
    signalling_->addItems({context.text(367), context.text(368)});
    form->addRow(context.text(365), signalling_);
    // activated fires only on a user choice, not on setCurrentIndex in refresh, so refreshing does
    // not write back.
    connect(signalling_, &QComboBox::activated, this,
            [this](int v) { fields_.setSignalling(group_, v); });
    groupAdd_ = new QCheckBox(context.text(351), this);
    groupAdd_->setObjectName("1418");
    form->addRow(QString(), groupAdd_);
    // clicked, unlike toggled, is not sent by setChecked in refresh, so only the user's clicks
    // write the flag.
    connect(groupAdd_, &QCheckBox::clicked, this,
            [this](bool on) { fields_.setGroupAdd(group_, on); });

    auto* up = new QPushButton(context.text(23), this);
    up->setObjectName("1346");
    auto* down = new QPushButton(context.text(24), this);
    down->setObjectName("1347");
    connect(up, &QPushButton::clicked, this, [this] { showGroup(groupUp(group_)); });
    connect(down, &QPushButton::clicked, this, [this] { showGroup(groupDown(group_)); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch();
    placeInScrollArea(this, body);
    connect(context.notifier.get(), &ChangeNotifier::imageReplaced, this, &CGrEditView::refresh);
    // Group Copy, a name typed in the grid or a group deleted elsewhere change what is shown.
    connect(context.notifier.get(), &ChangeNotifier::channelsChanged, this, &CGrEditView::refresh);
    // Opens on the first group. showGroup also fills every control.
    showGroup(0);
    resize(380, 300);
}

void CGrEditView::showGroup(int g) {
    group_ = g;
    refresh();
    announceSelection();
}

void CGrEditView::refresh() {
    number_->setText(QString::number(group_ + 1));
    // The stored name is trimmed for display.
    name_->setText(toQString(fields_.text(group_, GroupField::Name)).trimmed());
    int length = context_.image.mainByte(layout::kCommon + layout::common::kGroupNameLength);
    // The common area's name-length byte sets the name field's limit. 0xFF gives 7, and any other
    // value is clamped to 1..16: 0 gives 1, 10 gives 10, 20 gives 16.
    name_->setMaxLength(length == 0xFF ? 7 : std::max(1, std::min(length, 16)));
    const GroupField f[] = {GroupField::TimeOut, GroupField::PreAlert, GroupField::Rekey,
                            GroupField::Reset};
    for (int i = 0; i < 4; ++i) times_[i]->setText(toQString(fields_.text(group_, f[i])));
    // The signalling choice is bit 0x02 of byte 4 of the group record: set selects the second
    // item, clear the first.
    signalling_->setCurrentIndex((context_.image.groupRecord(group_)[4] & 0x02) ? 1 : 0);
    groupAdd_->setChecked(fields_.groupAdd(group_));
}

void CGrEditView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 opens the help entry registered for Group Edit; other keys go to QWidget.
        HelpWindow::show(this, editorEntry(command::kGroupEdit)->help);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zid::gui
