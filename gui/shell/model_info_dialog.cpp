/*
 * A dialog that edits the model information read from the image at construction, kept in state_,
 * through head and band radio buttons and combo boxes. Each user choice changes state_ in a small
 * handler and then calls fill, which rebuilds every list and selection from state_. filling_ is
 * set during fill so the combo handlers ignore what fill itself does. On OK the frequency types
 * still unset are taken from the shown lists, collectModelChange reports what would change, a
 * confirmation may be asked, and the change class is kept for appliedClass. The caller applies
 * state() itself.
 */
#include "gui/shell/model_info_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/model/model_tables.h"
#include "core/text/text_ids.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

namespace {
constexpr int kHelpContext = 63;
}  // namespace

CModelInfoDlg::CModelInfoDlg(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), state_(readModelInfo(context.image)) {
    setObjectName("CModelInfoDlg");
    setWindowTitle(context.text(141));
    // Widgets are parented to the dialog, so the dialog deletes them. The id becomes the object
    // name as it stands.
    auto combo = [this](const char* id) {
        auto* c = new QComboBox(this);
        c->setObjectName(id);
        return c;
    };
    auto radio = [this, &context](int text, const char* id) {
        auto* r = new QRadioButton(context.text(text), this);
        r->setObjectName(id);
        return r;
    };
    auto* heads = new QGroupBox(context.text(155), this);
    heads->setObjectName("1007");
    singleHead_ = radio(156, "1002");
    dualHead_ = radio(157, "1006");
    head1_ = combo("1026");
    head2_ = combo("1028");
    auto* headForm = new QFormLayout(heads);
    auto* headRow = new QHBoxLayout;
    headRow->addWidget(singleHead_);
    headRow->addWidget(dualHead_);
    // A row added with only a layout spans both columns of the form.
    headForm->addRow(headRow);
    headForm->addRow(context.text(158), head1_);
    headForm->addRow(context.text(159), head2_);

    auto* bands = new QGroupBox(context.text(152), this);
    bands->setObjectName("1003");
    singleBand_ = radio(150, "1004");
    dualBand_ = radio(151, "1005");
    model1_ = combo("1016");
    type1_ = combo("1017");
    option1_ = combo("1019");
    model2_ = combo("1018");
    type2_ = combo("1022");
    option2_ = combo("1023");
    auto* bandForm = new QFormLayout(bands);
    auto* bandRow = new QHBoxLayout;
    bandRow->addWidget(singleBand_);
    bandRow->addWidget(dualBand_);
    bandForm->addRow(bandRow);
    bandForm->addRow(context.text(143), model1_);
    bandForm->addRow(context.text(145), type1_);
    bandForm->addRow(context.text(147), option1_);
    bandForm->addRow(context.text(144), model2_);
    bandForm->addRow(context.text(145), type2_);
    bandForm->addRow(context.text(147), option2_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(context.text(11), QDialogButtonBox::AcceptRole)->setObjectName("IDOK");
    buttons->addButton(context.text(12), QDialogButtonBox::RejectRole)->setObjectName("IDCANCEL");
    QPushButton* help = buttons->addButton(context.text(14), QDialogButtonBox::HelpRole);
    help->setObjectName("IDHELP");
    connect(buttons, &QDialogButtonBox::accepted, this, &CModelInfoDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CModelInfoDlg::reject);
    connect(help, &QPushButton::clicked, this, [this] { HelpWindow::show(this, kHelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heads);
    layout->addWidget(bands);
    layout->addWidget(buttons);

    // Reactions: every choice updates the state, then the dialog shows it again.
    connect(singleHead_, &QRadioButton::clicked, this, [this] {
        state_.secondHead = false;
        fill();
    });
    connect(dualHead_, &QRadioButton::clicked, this, [this] {
        state_.secondHead = true;
        fill();
    });
    connect(singleBand_, &QRadioButton::clicked, this, [this] {
        chooseSecondBand(state_, false);
        fill();
    });
    connect(dualBand_, &QRadioButton::clicked, this, [this] {
        chooseSecondBand(state_, true);
        fill();
    });
    // The combos hold each item's data value, not its row. For type combos that value is a code,
    // which typeIndexOfCode turns into a table index before it is stored.
    auto onChoice = [this](QComboBox* c, auto apply) {
        connect(c, &QComboBox::activated, this, [this, c, apply](int index) {
            // index < 0 is ignored because there is no item to read data from.
            if (filling_ || index < 0) return;
            apply(c->itemData(index).toInt());
            fill();
        });
    };
    onChoice(head1_, [this](int v) { state_.head1Type = v; });
    onChoice(head2_, [this](int v) { state_.head2Type = v; });
    onChoice(model1_, [this](int v) { chooseModel(state_, 0, v); });
    onChoice(model2_, [this](int v) { chooseModel(state_, 1, v); });
    onChoice(type1_, [this](int v) { state_.type1 = typeIndexOfCode(v); });
    onChoice(type2_, [this](int v) { state_.type2 = typeIndexOfCode(v); });
    onChoice(option1_, [this](int v) { state_.option1 = v; });
    onChoice(option2_, [this](int v) { state_.option2 = v; });
    fill();
}

void CModelInfoDlg::fillModels(QComboBox* combo, std::optional<int> leaveOut, int selected) {
    combo->clear();
    for (const ListItem& item : modelList(leaveOut))
        combo->addItem(toQString(item.text), item.data);
    // findData gives -1 when the selected value is not in the list, which leaves the combo with no
    // current item.
    combo->setCurrentIndex(combo->findData(selected));
}

void CModelInfoDlg::fillTypes(QComboBox* combo, int model, std::optional<int> selected) {
    combo->clear();
    for (const ListItem& item : typeList(model)) combo->addItem(toQString(item.text), item.data);
    // selected is an index into frequencyTypeTable, not a code. Unset, the model's default index
    // is used. Either way the table's code is what gets looked up among the items.
    const int code =
        selected ? frequencyTypeTable()[static_cast<std::size_t>(*selected)].code
                 : frequencyTypeTable()[static_cast<std::size_t>(defaultTypeIndex(model))].code;
    combo->setCurrentIndex(combo->findData(code));
}

void CModelInfoDlg::fill() {
    filling_ = true;
    singleHead_->setChecked(!state_.secondHead);
    dualHead_->setChecked(state_.secondHead);
    for (QComboBox* c : {head1_, head2_}) {
        c->clear();
        for (const ListItem& item : headTypeList(context_.texts))
            c->addItem(toQString(item.text), item.data);
    }
    // Head types and options are selected by row index, unlike models and types, which are
    // selected by data.
    head1_->setCurrentIndex(state_.head1Type);
    // With one head the second combo shows no selection and is disabled below.
    head2_->setCurrentIndex(state_.secondHead ? state_.head2Type : -1);
    head2_->setEnabled(state_.secondHead);

    singleBand_->setChecked(!state_.secondBand);
    dualBand_->setChecked(state_.secondBand);
    // Each band's model list is filled with the other band's model as leaveOut, and only when the
    // second band is on.
    fillModels(model1_, state_.secondBand ? std::optional<int>(state_.model2) : std::nullopt,
               state_.model1);
    fillTypes(type1_, state_.model1, state_.type1);
    for (QComboBox* c : {option1_, option2_}) {
        c->clear();
        for (const ListItem& item : optionList(context_.texts))
            c->addItem(toQString(item.text), item.data);
    }
    option1_->setCurrentIndex(state_.option1);
    if (state_.secondBand) {
        fillModels(model2_, state_.model1, state_.model2);
        fillTypes(type2_, state_.model2, state_.type2);
        option2_->setCurrentIndex(state_.option2);
    } else {
        // With one band the second band's lists are emptied and the option combo is left without a
        // selection; all three are disabled just below.
        model2_->clear();
        type2_->clear();
        option2_->setCurrentIndex(-1);
    }
    for (QComboBox* c : {model2_, type2_, option2_}) c->setEnabled(state_.secondBand);
    // It is cleared only at the end, so no activated signal raised while the lists were rebuilt
    // reaches the handlers.
    filling_ = false;
}

void CModelInfoDlg::accept() {
    // The shown type stands when the user never touched a list.
    if (!state_.type1) state_.type1 = typeIndexOfCode(type1_->currentData().toInt());
    // The second type is completed only when a second band exists, since type2_ is empty
    // otherwise.
    if (state_.secondBand && !state_.type2)
        state_.type2 = typeIndexOfCode(type2_->currentData().toInt());
    const ModelChange change = collectModelChange(context_.image, state_);
    if (!change.texts.empty()) {
        QString text;
        // The texts of the change are joined with newlines into one question.
        for (int t : change.texts) text += (text.isEmpty() ? "" : "\n") + context_.text(t);
        if (context_.prompts->ask(this, text, context_.text(txt::kWarningCaption),
                                  Icon::Exclamation, {Answer::Ok, Answer::Cancel},
                                  Answer::Cancel) != Answer::Ok)
            return;  // the dialog stays open with the user's choices
    }
    // applied_ is set only here, so it stays -1 when the dialog is closed any other way.
    applied_ = change.changeClass;
    QDialog::accept();
}

}  // namespace zid::gui
