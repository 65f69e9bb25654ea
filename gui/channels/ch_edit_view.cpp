/*
 * Shows one channel at a time as a form. Group and channel spin edits choose the channel. Line
 * edits, tone combo boxes, list combo boxes and spin edits change its values through
 * ChannelFields, and a column of check boxes holds its on/off settings. Every edit writes straight
 * into the image. changed then refreshes all controls from the image and emits channelsChanged for
 * the other windows. That signal and imageReplaced also bring this window back through refresh.
 * Controls that need a channel are disabled where none exists at the chosen position.
 */
#include "gui/channels/ch_edit_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/channels/channel_functions.h"
#include "core/features/editor_list.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"
#include "core/model/tone.h"
#include "core/text/text_ids.h"
#include "gui/grid/form_scroll.h"
#include "gui/grid/spin_edit.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

CChEditView::CChEditView(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), fields_(context.image, context.texts) {
    setObjectName("CChEditView");
    // Labels and object names come from the channel field table entry of each field.
    auto label = [&](ChannelField f) {
        return context.text(channelFields()[fieldIndex(f)].labelText);
    };
    auto id = [](ChannelField f) {
        return QString::number(channelFields()[fieldIndex(f)].controlId);
    };
    auto* form = new QFormLayout;

    groupEdit_ = new SpinEdit(filter::kDigits, 3, this);
    groupEdit_->setIds(id(ChannelField::Group), "1026");
    channelEdit_ = new SpinEdit(filter::kDigits, 3, this);
    channelEdit_->setIds(id(ChannelField::Channel), "1027");
    form->addRow(label(ChannelField::Group), groupEdit_);
    form->addRow(label(ChannelField::Channel), channelEdit_);
    connect(groupEdit_, &SpinEdit::committed, this, [this](const QString& t) {
        // Typed text is parsed and passed through clampGroupNumber before the channel is shown.
        showChannel(clampGroupNumber(parseInteger(t.toStdString())), channel_);
    });
    // Arrow steps wrap over 160 groups. Adding 160 before the modulo turns a step down from group
    // 0 into 159 rather than -1.
    connect(groupEdit_, &SpinEdit::stepped, this,
            [this](int d) { showChannel((group_ + d + 160) % 160, channel_); });
    connect(channelEdit_, &SpinEdit::committed, this, [this](const QString& t) {
        showChannel(group_, clampChannelNumber(context_.image, parseInteger(t.toStdString())));
    });
    // Channel steps wrap the same way over maxChannelNumber. For example, with 16 channels a step
    // down from 0 gives (0 - 1 + 16) % 16 = 15.
    connect(channelEdit_, &SpinEdit::stepped, this, [this](int d) {
        const int highest = context_.image.limits().maxChannelNumber;
        showChannel(group_, (channel_ + d + highest) % highest);
    });

    // Builds a filtered line edit. Its text is written only when editing finishes, for example on
    // Enter or when the focus leaves.
    auto textEdit = [&](ChannelField f, int filterType, int length) {
        auto* e = new FilteredEdit(filterType, this);
        e->setObjectName(id(f));
        e->setMaxLength(length);
        form->addRow(label(f), e);
        connect(e, &QLineEdit::editingFinished, this, [this, f, e] { applyText(f, e); });
        return e;
    };
    // The frequencies take at most 9 characters through the decimal filter.
    receive_ = textEdit(ChannelField::Receive, filter::kDecimal, 9);
    transmit_ = textEdit(ChannelField::Transmit, filter::kDecimal, 9);

    // The text for off is fetched once and passed to toneListText for every list entry.
    const std::string_view off = context.texts.text(kToneOffText);
    auto toneCombo = [&](ChannelField f, ChannelColumn column) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(id(f));
        // Editable with a filtered edit of at most 5 characters, so a tone can be picked or typed.
        // NoInsert keeps typed tones out of the list.
        combo->setEditable(true);
        auto* edit = new FilteredEdit(filter::kName, combo);
        edit->setMaxLength(5);
        combo->setLineEdit(edit);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (int p = 0; p < kToneListSize; ++p) combo->addItem(toQString(toneListText(p, off)));
        form->addRow(label(f), combo);
        // Picking an entry stores the tone by its position in the tone list.
        connect(combo, &QComboBox::activated, this, [this, column](int position) {
            fields_.cells().setCellChoice(group_, channel_, column, position);
            changed();
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, column, combo] {
            // Nothing is written where no channel exists, or where the typed text equals the
            // stored text, so leaving the field unchanged stores nothing.
            if (!fields_.cells().store().channelExists(group_, channel_)) return;
            if (combo->currentText() ==
                toQString(fields_.cells().cellText(group_, channel_, column)))
                return;
            // Typed text reaches the cell through toLocal8Bit, as in applyText.
            fields_.cells().setCellText(combo->currentText().toLocal8Bit().toStdString(), group_,
                                        channel_, column, true);
            changed();
        });
        return combo;
    };
    decode_ = toneCombo(ChannelField::Decode, ChannelColumn::Decode);
    encode_ = toneCombo(ChannelField::Encode, ChannelColumn::Encode);
    name_ = textEdit(ChannelField::Name, filter::kName, 16);

    auto listCombo = [&](ChannelField f, std::initializer_list<int> texts) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(id(f));
        for (int t : texts) combo->addItem(context.text(t));
        form->addRow(label(f), combo);
        // The item's position is the value stored, so the text numbers must stay in the order of
        // the stored values.
        connect(combo, &QComboBox::activated, this, [this, f](int value) {
            fields_.setList(group_, channel_, f, value);
            changed();
        });
        return combo;
    };
    power_ = listCombo(ChannelField::Power, {203, 199});
    width_ = listCombo(ChannelField::Width, {387, 386});
    signalling_ = listCombo(ChannelField::Signalling, {278, 247, 356, 357, 358});

    scrambler_ = new SpinEdit(filter::kDigits, 2, this);
    scrambler_->setIds(id(ChannelField::Scrambler), "1023");
    form->addRow(label(ChannelField::Scrambler), scrambler_);
    connect(scrambler_, &SpinEdit::committed, this, [this](const QString& t) {
        // Committing the off text leaves the scrambler as it is.
        if (t == context_.text(txt::kOffText)) return;
        // The edit shows what setScrambler returns, so a value it adjusts is shown as stored.
        scrambler_->setText(toQString(fields_.setScrambler(group_, channel_, t.toStdString())));
        changed();
    });
    connect(scrambler_, &SpinEdit::stepped, this, [this](int d) {
        fields_.stepScrambler(group_, channel_, d);
        changed();
    });
    // Remote and repeater spin edits are built the same way and told apart by the repeater flag.
    for (ChannelField f : {ChannelField::Remote, ChannelField::Repeater}) {
        auto* spin = new SpinEdit(filter::kDigits, 2, this);
        spin->setIds(id(f), f == ChannelField::Remote ? "1022" : "1024");
        form->addRow(label(f), spin);
        lists_[f] = spin;
        const bool repeater = f == ChannelField::Repeater;
        // A negative number is stored as 0. Results -1 and -2 each raise their own warning, and
        // the form is refreshed in every case.
        auto apply = [this, spin, repeater](long n) {
            const int result =
                fields_.setListEntry(group_, channel_, repeater, static_cast<int>(std::max(0L, n)));
            if (result == -1) showMessage(240);
            if (result == -2) showMessage(243);
            changed();
        };
        connect(spin, &SpinEdit::committed, this, [this, f, apply](const QString& t) {
            // Unchanged text writes nothing.
            if (t == toQString(fields_.fieldText(group_, channel_, f))) return;
            apply(parseInteger(t.toStdString()));
        });
        connect(spin, &SpinEdit::stepped, this, [this, repeater, apply](int d) {
            // A step adds to the stored entry; a step below 0 is stored as 0 by apply.
            apply(fields_.listEntry(group_, channel_, repeater) + d);
        });
    }

    auto* checks = new QVBoxLayout;
    // Every field whose enum value is not below BusyLockout becomes a check box, in the table's
    // order.
    for (const FieldInfo& info : channelFields()) {
        const ChannelField f = info.field;
        if (f < ChannelField::BusyLockout) continue;
        if (f == ChannelField::Priority1) checks->addSpacing(12);  // the channel references
        auto* box = new QCheckBox(label(f), this);
        box->setObjectName(id(f));
        checks->addWidget(box);
        checks_[f] = box;
        connect(box, &QCheckBox::clicked, this, [this, f](bool on) {
            fields_.setChecked(group_, channel_, f, on);
            changed();
        });
    }
    checks->addStretch();
    auto* body = new QWidget;
    auto* layout = new QHBoxLayout(body);
    layout->addLayout(form, 3);
    layout->addSpacing(16);
    layout->addLayout(checks, 2);
    // The form and the check column sit side by side at 3 to 2 inside a scroll area.
    placeInScrollArea(this, body);
    connect(context.notifier.get(), &ChangeNotifier::channelsChanged, this, &CChEditView::refresh);
    connect(context.notifier.get(), &ChangeNotifier::imageReplaced, this, &CChEditView::refresh);
    // The window opens on the first channel of the first group.
    showChannel(0, 0);
    resize(620, 480);
}

void CChEditView::showChannel(int g, int c) {
    group_ = g;
    channel_ = c;
    refresh();
    announceSelection();
}

void CChEditView::refresh() {
    // The numbers shown are one more than group_ and channel_, so the first group reads 1.
    groupEdit_->setText(QString::number(group_ + 1));
    channelEdit_->setText(QString::number(channel_ + 1));
    const bool exists = fields_.cells().store().channelExists(group_, channel_);
    auto show = [&](ChannelField f) { return toQString(fields_.fieldText(group_, channel_, f)); };
    receive_->setText(show(ChannelField::Receive));
    transmit_->setText(show(ChannelField::Transmit));
    // The name is shown trimmed. Its length limit is reread on each refresh from the cells' name
    // length.
    name_->setText(show(ChannelField::Name).trimmed());
    name_->setMaxLength(fields_.cells().nameLength());
    decode_->setEditText(show(ChannelField::Decode));
    encode_->setEditText(show(ChannelField::Encode));
    // Each combo is cleared to no selection first, so an absent value or one outside the list
    // shows empty. Power accepts only 0 and 1, and signalling only 0 to 4.
    for (QComboBox* combo : {power_, width_, signalling_}) combo->setCurrentIndex(-1);
    if (const auto v = fields_.listValue(group_, channel_, ChannelField::Power))
        power_->setCurrentIndex(*v <= 1 ? *v : -1);
    if (const auto v = fields_.listValue(group_, channel_, ChannelField::Width))
        width_->setCurrentIndex(*v);
    if (const auto v = fields_.listValue(group_, channel_, ChannelField::Signalling))
        signalling_->setCurrentIndex(*v <= 4 ? *v : -1);
    // Width is enabled only where a channel exists and it has a width value.
    width_->setEnabled(exists &&
                       fields_.listValue(group_, channel_, ChannelField::Width).has_value());
    scrambler_->setText(show(ChannelField::Scrambler));
    for (auto& [f, spin] : lists_) {
        spin->setText(show(f));
        spin->setEnabled(exists);
    }
    for (auto& [f, box] : checks_) {
        box->setChecked(fields_.fieldChecked(group_, channel_, f));
        const bool reference = isReference(f);
        // A reference check box also needs its kind of reference to be available.
        box->setEnabled(exists && (!reference || fields_.referenceAvailable(referenceKind(f))));
    }
    // Receive is not in this list, so it stays editable where no channel exists.
    for (QWidget* w : std::initializer_list<QWidget*>{transmit_, name_, decode_, encode_, power_,
                                                      signalling_, scrambler_})
        w->setEnabled(exists);
}

void CChEditView::applyText(ChannelField f, FilteredEdit* edit) {
    // An unmodified edit writes nothing. The modified flag is cleared before the write, so a
    // second editingFinished, for example while a message box is open, finds nothing to apply.
    if (applying_ || !edit->isModified()) return;
    applying_ = true;
    edit->setModified(false);
    // Only Receive, Transmit and Name come here; any other field would write the name column.
    const ChannelColumn column = f == ChannelField::Receive    ? ChannelColumn::Receive
                                 : f == ChannelField::Transmit ? ChannelColumn::Transmit
                                                               : ChannelColumn::Name;
    const CellResult r = fields_.cells().setCellText(edit->text().toLocal8Bit().toStdString(),
                                                     group_, channel_, column, true);
    // A non-zero message from the cell is shown before the form refreshes.
    if (r.message) showMessage(r.message);
    applying_ = false;
    changed();
}

void CChEditView::showMessage(int message) {
    // Message 229 is shown as an error with a stop icon; every other message is a warning.
    const bool error = message == 229;
    context_.prompts->inform(this, context_.text(message),
                             context_.text(error ? txt::kErrorCaption : txt::kWarningCaption),
                             error ? Icon::Stop : Icon::Exclamation);
}

void CChEditView::changed() {
    // Refreshing comes first so this window shows what was stored, then the other windows are
    // told.
    refresh();
    emit context_.notifier->channelsChanged();
}

void CChEditView::keyPressEvent(QKeyEvent* event) {
    // F1 opens the Channel Edit help page from anywhere in the form.
    if (event->key() == Qt::Key_F1) {
        HelpWindow::show(this, editorEntry(command::kChannelEdit)->help);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zid::gui
