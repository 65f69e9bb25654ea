/*
 * Implements the Channel Function menu's commands and the small modal dialogs they open.
 * runChannelFunction first checks that the command belongs to the menu and is offered on the
 * target's group and channel. It then commits the target's open cell edit and either opens a
 * dialog or changes the image directly through ChannelStore. Every dialog is built on DialogFrame,
 * runs with exec(), and writes its result in the OK handler. Each change to the channels ends with
 * notify(), which emits channelsChanged so that open windows reread the image.
 */
#include "gui/channels/channel_function_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "core/channels/channel_cells.h"
#include "core/channels/channel_functions.h"
#include "core/grid/char_filter.h"
#include "core/model/numeric_text.h"
#include "core/model/tone.h"
#include "core/text/text_ids.h"
#include "gui/grid/filtered_edit.h"
#include "gui/grid/spin_edit.h"
#include "gui/services/editor_registry.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

namespace {

// A dialog shell owned on the caller's stack: a form for the rows, then OK and Cancel buttons.
// Cancel is wired to reject here, while each dialog connects its own handler to accepted. The
// QDialog member is the parent of every widget added, so they are deleted with the frame when the
// dialog function returns.
struct DialogFrame {
    QDialog dialog;
    QFormLayout* form;
    QDialogButtonBox* buttons;
    QPushButton* ok;
    DialogFrame(QWidget* parent, const QString& title, const QString& okText,
                const QString& cancelText)
        : dialog(parent) {
        dialog.setWindowTitle(title);
        form = new QFormLayout;
        buttons = new QDialogButtonBox(&dialog);
        ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
        // The OK and Cancel buttons get fixed object names, so they can be found by name.
        ok->setObjectName("IDOK");
        buttons->addButton(cancelText, QDialogButtonBox::RejectRole)->setObjectName("IDCANCEL");
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addLayout(form);
        layout->addWidget(buttons);
    }
};

// Each command that changes channels calls this, so every window listening on channelsChanged
// refreshes.
void notify(AppContext& context) {
    emit context.notifier->channelsChanged();
}

// Copies channel c of group g to a group and channel typed by the user. Both are shown one-based
// (g + 1, c + 1), while the clamped numbers are passed on as the store's indices.
void channelCopyDialog(AppContext& context, QWidget* parent, int g, int c) {
    DialogFrame f(parent, context.text(1502), context.text(1503), context.text(12));
    f.form->addRow(
        context.text(1504, {context.text(345).toStdString(), context.text(344).toStdString()}),
        new QLabel(context.text(1505, {g + 1LL, c + 1LL})));
    auto* group = new SpinEdit(filter::kDigits, 3, &f.dialog);
    group->setIds("1361", "1089");
    group->setText(QString::number(g + 1));
    auto* channel = new SpinEdit(filter::kDigits, 3, &f.dialog);
    channel->setIds("1362", "1090");
    channel->setText(QString::number(c + 1));
    f.form->addRow(context.text(1506, {context.text(345).toStdString()}), group);
    f.form->addRow(context.text(344), channel);
    // The lambda captures locals by reference; this is valid because exec() below runs the whole
    // dialog before they go out of scope.
    QObject::connect(f.buttons, &QDialogButtonBox::accepted, &f.dialog, [&] {
        const int tg = clampGroupNumber(parseInteger(group->text().toStdString()));
        const int tc =
            clampChannelNumber(context.image, parseInteger(channel->text().toStdString()));
        // When the target has no room, the error is shown, but notify and accept still run, so the
        // dialog closes in either case.
        if (!channelCopy(context.image, g, c, tg, tc))
            context.prompts->inform(&f.dialog, context.text(txt::kNoRoom),
                                    context.text(txt::kErrorCaption), Icon::Stop);
        notify(context);
        f.dialog.accept();
    });
    f.dialog.exec();
}

// Frequency Copy and QT/DQT Copy: the current channel's source cell, "to", and the target
// field whose text goes into the target cell through the cell rules.
struct CopyTarget {
    QWidget* widget;
    std::function<QString()> text;
};

// A shared body for the two copy dialogs. It shows the current channel's fromColumn cell
// read-only, then a target field made by makeTarget and seeded with that cell's text. On OK, the
// field's text is written into toColumn of the same channel through ChannelCells' rules.
void copyIntoDialog(AppContext& context, QWidget* parent, int g, int c, int titleText,
                    ChannelColumn fromColumn, const char* fromId, const QString& fromLabel,
                    ChannelColumn toColumn, const QString& toLabel,
                    const std::function<CopyTarget(QWidget*, const QString&)>& makeTarget) {
    ChannelCells cells(context.image, context.texts);
    DialogFrame f(parent, context.text(titleText), context.text(29), context.text(12));
    auto* source = new QLabel(toQString(cells.cellText(g, c, fromColumn)));
    source->setObjectName(fromId);
    f.form->addRow(fromLabel, source);
    f.form->addRow(new QLabel(context.text(389)));
    // The target widget is created with the dialog as parent, so the frame owns it. The returned
    // text function reads it when OK is pressed.
    const CopyTarget target = makeTarget(&f.dialog, source->text());
    f.form->addRow(toLabel, target.widget);
    QObject::connect(f.buttons, &QDialogButtonBox::accepted, &f.dialog, [&] {
        // The text goes through local 8-bit encoding because setCellText takes std::string.
        const CellResult r =
            cells.setCellText(target.text().toLocal8Bit().toStdString(), g, c, toColumn, true);
        // A non-zero message is a warning from the cell rules. The dialog still notifies and
        // closes after showing it.
        if (r.message)
            context.prompts->inform(&f.dialog, context.text(r.message),
                                    context.text(txt::kWarningCaption), Icon::Exclamation);
        notify(context);
        f.dialog.accept();
    });
    f.dialog.exec();
}

void frequencyCopyDialog(AppContext& context, QWidget* parent, int g, int c) {
    copyIntoDialog(context, parent, g, c, 390, ChannelColumn::Receive, "1037", context.text(1507),
                   ChannelColumn::Transmit, context.text(1508),
                   [](QWidget* dialog, const QString& start) {
                       // The transmit field accepts only decimal characters and at most 9 of them,
                       // starting from the receive frequency.
                       auto* transmit = new FilteredEdit(filter::kDecimal, dialog);
                       transmit->setObjectName("1043");
                       transmit->setMaxLength(9);
                       transmit->setText(start);
                       return CopyTarget{transmit, [transmit] { return transmit->text(); }};
                   });
}

void toneCopyDialog(AppContext& context, QWidget* parent, int g, int c) {
    // The text for tone off is looked up once and captured by value, so each list entry can show
    // it.
    const std::string_view off = context.texts.text(kToneOffText);
    copyIntoDialog(context, parent, g, c, 393, ChannelColumn::Decode, "1318", context.text(1509),
                   ChannelColumn::Encode, context.text(1510),
                   [off](QWidget* dialog, const QString& start) {
                       // The combo is editable, so a tone not in the list can be typed. The target
                       // text is the edit text, not the selected index.
                       auto* encode = new QComboBox(dialog);
                       encode->setObjectName("1353");
                       encode->setEditable(true);
                       for (int p = 0; p < kToneListSize; ++p)
                           encode->addItem(toQString(toneListText(p, off)));
                       encode->setEditText(start);
                       return CopyTarget{encode, [encode] { return encode->currentText(); }};
                   });
}

// Serves both Group Jump (copy false) and Group Copy (copy true). The same number field either
// selects the group to show or the group to copy into. The title, button texts and field ids
// differ by mode.
void groupNumberDialog(AppContext& context, QWidget* parent, ChannelTarget& target, bool copy) {
    const int source = target.group();
    DialogFrame f(parent, context.text(copy ? 1511 : 1512), context.text(copy ? 1503 : 11),
                  copy ? context.text(13) : context.text(12));
    auto* number = new SpinEdit(filter::kDigits, 3, &f.dialog);
    number->setIds(copy ? "1359" : "1400", copy ? "1089" : "1401");
    number->setText(QString::number(source + 1));
    f.form->addRow(context.text(345), number);
    // The spin arrows wrap across 160 groups. For example, 160 shown with +1 gives index 159, then
    // (159 + 1 + 160) % 160 + 1 = 1. 1 shown with -1 gives index 0, then (0 - 1 + 160) % 160 + 1 =
    // 160.
    QObject::connect(number, &SpinEdit::stepped, &f.dialog, [number](int d) {
        number->setText(QString::number(
            (clampGroupNumber(parseInteger(number->text().toStdString())) + d + 160) % 160 + 1));
    });
    QObject::connect(f.buttons, &QDialogButtonBox::accepted, &f.dialog, [&] {
        // The clamped value is written back, so an out-of-range entry shows the group that was
        // actually used.
        const int chosen = clampGroupNumber(parseInteger(number->text().toStdString()));
        number->setText(QString::number(chosen + 1));
        // Group Jump closes the dialog before moving the target. showGroup therefore runs after
        // accept but before exec returns.
        if (!copy) {
            f.dialog.accept();
            target.showGroup(chosen);
            return;
        }
        // Group Copy stays open for another target.
        if (chosen != source) {
            if (!ChannelStore(context.image).copyGroup(chosen, source))
                context.prompts->inform(&f.dialog, context.text(txt::kNoRoom),
                                        context.text(txt::kErrorCaption), Icon::Stop);
            else
                notify(context);
        }
        // The number is selected and focused again, so the next target group can be typed
        // directly.
        number->edit()->selectAll();
        number->edit()->setFocus();
    });
    number->setFocus();  // the number is what the user came to type
    f.dialog.exec();
}

}  // namespace

// Group Edit and Channel Edit count as members here even though runChannelFunction leaves them to
// the caller.
bool isChannelFunction(int command) {
    using namespace cmd;
    for (int c : {kChannelCopy, kFrequencyCopy, kToneCopy, kGroupJump, kGroupCopy, kChannelInsert,
                  kChannelDelete, kGroupEdit, kChannelEdit, kGroupUp, kGroupDown})
        if (c == command) return true;
    return false;
}

bool channelFunctionOffered(const AppContext& context, const ChannelTarget* target, int command) {
    // A null target, or a command outside the menu, is never offered.
    if (!target || !isChannelFunction(command)) return false;
    const int g = target->group(), c = target->channel();
    switch (command) {
        case cmd::kGroupJump:
        case cmd::kGroupEdit:
        case cmd::kGroupUp:
        case cmd::kGroupDown:
            return true;
        case cmd::kGroupCopy:
            // Group Copy is also offered from a group window: channel -1 is raised to 0 for the
            // availability check.
            return functionsOffered(context.image, g, std::max(c, 0)).groupCopy;
        default:
            break;
    }
    // The rest need a channel: a group window has none.
    if (c < 0) return false;
    const FunctionAvailability a = functionsOffered(context.image, g, c);
    switch (command) {
        case cmd::kChannelCopy:
            return a.channelCopy;
        case cmd::kFrequencyCopy:
            return a.frequencyCopy;
        case cmd::kToneCopy:
            return a.toneCopy;
        default:
            return true;  // Channel Insert, Channel Delete, Channel Edit
    }
}

bool runChannelFunction(AppContext& context, QWidget* parent, ChannelTarget* target, int command) {
    if (!isChannelFunction(command)) return false;
    // A menu command that is not offered is still reported as handled (true), so the caller does
    // nothing else with it.
    if (!channelFunctionOffered(context, target, command)) return true;
    // What a cell editor holds belongs to the channel before the command touches it.
    target->commitEdit();
    const int g = target->group(), c = target->channel();
    // The store is built before the switch, but only Channel Insert and Channel Delete use it.
    ChannelStore store(context.image);
    switch (command) {
        case cmd::kChannelCopy:
            channelCopyDialog(context, parent, g, c);
            return true;
        case cmd::kFrequencyCopy:
            frequencyCopyDialog(context, parent, g, c);
            return true;
        case cmd::kToneCopy:
            toneCopyDialog(context, parent, g, c);
            return true;
        case cmd::kGroupJump:
            groupNumberDialog(context, parent, *target, false);
            return true;
        case cmd::kGroupCopy:
            groupNumberDialog(context, parent, *target, true);
            return true;
        case cmd::kChannelInsert:
            // Insert and delete act at channel c of group g, with no dialog, and notify right
            // away.
            store.insertPosition(g, c);
            notify(context);
            return true;
        case cmd::kChannelDelete:
            store.deletePosition(g, c);
            notify(context);
            return true;
        case cmd::kGroupUp:
            // groupUp and groupDown compute the neighbouring group, and the target shows it.
            target->showGroup(groupUp(g));
            return true;
        case cmd::kGroupDown:
            target->showGroup(groupDown(g));
            return true;
        default:
            // Returning false tells the caller to open the Group Edit or Channel Edit window
            // itself.
            return false;  // Group Edit and Channel Edit open their windows
    }
}

}  // namespace zid::gui
