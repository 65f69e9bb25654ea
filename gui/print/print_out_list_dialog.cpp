/*
 * Builds the print-selection dialog: one check box per print area, a channel range, an optional
 * paper choice, and buttons whose preview and setup actions are supplied by the caller. Boxes are
 * kept in boxes_ under their area bit, and selection() ORs together the bits of the boxes that are
 * both checked and enabled, then reads the range from the two edits. updateButtons disables OK and
 * Preview while no box is checked and enables the range edits only while the channel-information
 * box is checked. takeRange passes the edited end through print::setFirst or setLast and writes
 * both ends back into the edits.
 */
#include "gui/print/print_out_list_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/model_tables.h"
#include "gui/services/app_context.h"
#include "gui/services/help_window.h"

namespace zid::gui {

namespace {
constexpr int kHelpContext = 8;
// The boxes stand in the order of their bits, this many in the left column.
constexpr int kLeftColumnBoxes = 8;

// With autoDefault off, a focused button does not take over the default, so Enter presses OK.
QPushButton* button(QWidget* parent, int id, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}
}  // namespace

CPrintOutListDialog::CPrintOutListDialog(AppContext& context, QWidget* parent,
                                         std::function<void(const print::PrintSelection&)> preview,
                                         std::function<void()> setup)
    : QDialog(parent), context_(context) {
    setObjectName("166");
    setWindowTitle(context.text(97));
    auto* grid = new QGridLayout;
    // Sorting by bit fixes the placement: the first eight areas run down column 0 and the rest
    // start again at row 0 in column 1, so the ninth area lands at row 0, column 1.
    std::vector<print::PrintArea> areas = print::printAreas();
    std::sort(areas.begin(), areas.end(),
              [](const print::PrintArea& a, const print::PrintArea& b) { return a.bit < b.bit; });
    int place = 0;
    for (const print::PrintArea& area : areas) {
        auto* box = new QCheckBox(context.text(area.labelText), this);
        box->setObjectName(QString::number(area.checkBoxId));
        boxes_[area.bit] = box;
        const bool left = place < kLeftColumnBoxes;
        grid->addWidget(box, left ? place : place - kLeftColumnBoxes, left ? 0 : 1);
        ++place;
        connect(box, &QCheckBox::toggled, this, &CPrintOutListDialog::updateButtons);
    }
    // An area the image does not offer is disabled, not removed; code can still check it, which is
    // why selection() also tests isEnabled.
    for (const auto& [bit, box] : boxes_)
        box->setEnabled(print::sectionOffered(context.image, bit));

    auto* rangeLabel = new QLabel(context.text(98), this);
    rangeLabel->setObjectName("1378");
    first_ = new QLineEdit(QString::number(print::kFirstChannel), this);
    first_->setObjectName("1379");
    last_ = new QLineEdit(QString::number(print::kLastChannel), this);
    last_->setObjectName("1044");
    for (QLineEdit* edit : {first_, last_}) {
        edit->setMaxLength(3);
        // The validator only keeps the text to digits in 0–999; takeRange decides the actual
        // range.
        edit->setValidator(new QIntValidator(0, 999, edit));
        edit->setMaximumWidth(60);
    }
    // Which edit finished decides whether setFirst or setLast adjusts the range.
    connect(first_, &QLineEdit::editingFinished, this, [this] { takeRange(true); });
    connect(last_, &QLineEdit::editingFinished, this, [this] { takeRange(false); });
    auto* range = new QHBoxLayout;
    range_ = range;
    range->addWidget(rangeLabel);
    range->addWidget(first_);
    range->addWidget(new QLabel("-", this));
    range->addWidget(last_);
    range->addStretch();

    ok_ = button(this, 1, context.text(11));
    ok_->setDefault(true);
    auto* cancel = button(this, 2, context.text(12));
    auto* printSetup = button(this, 3, context.text(25));
    preview_ = button(this, 4, context.text(36));
    auto* help = button(this, 111, context.text(14));
    auto* clearAll = button(this, 112, context.text(27));
    auto* selectAll = button(this, 113, context.text(28));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok_, cancel, printSetup, preview_, selectAll, clearAll, help})
        buttons->addWidget(b);
    buttons->addStretch();

    // Runs takeRange before accepting so the range is settled even when no editingFinished came
    // first; it is treated as an edit of the first channel.
    connect(ok_, &QPushButton::clicked, this, [this] {
        takeRange(true);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(printSetup, &QPushButton::clicked, this, [setup] { setup(); });
    connect(preview_, &QPushButton::clicked, this, [this, preview] {
        takeRange(true);
        // preview blocks until the preview closes; activateWindow then returns focus to this
        // dialog.
        preview(selection());
        activateWindow();
    });
    connect(help, &QPushButton::clicked, this, [this] { HelpWindow::show(this, kHelpContext); });
    connect(selectAll, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { setAll(false); });

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(range);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(buttons);

    // Model and Embedded Message start checked; if the image disables either one, it still does
    // not enter selection().
    boxes_[print::section::kModel]->setChecked(true);
    boxes_[print::section::kEmbeddedMessage]->setChecked(true);
    updateButtons();
}

print::PrintSelection CPrintOutListDialog::selection() const {
    print::PrintSelection s;
    // Starts from zero, so with no usable box checked the selection has no sections.
    s.sections = 0;
    for (const auto& [bit, box] : boxes_)
        if (box->isChecked() && box->isEnabled()) s.sections |= bit;
    // The range is read even when the channel box is unchecked and its edits are disabled.
    s.first = print::channelNumber(first_->text().toStdString());
    s.last = print::channelNumber(last_->text().toStdString());
    return s;
}

void CPrintOutListDialog::offerPaper(print::Paper initial) {
    // A second call does nothing, so the paper row is added only once.
    if (paper_) return;
    paper_ = new QComboBox(this);
    paper_->setObjectName("paper");
    for (const print::Paper p : {print::Paper::A4, print::Paper::Letter})
        paper_->addItem(QString::fromStdString(print::paperName(context_.texts, p)),
                        static_cast<int>(p));
    // findData finds the initial paper by the enum value stored as item data.
    paper_->setCurrentIndex(paper_->findData(static_cast<int>(initial)));
    auto* label = new QLabel(context_.text(1600), this);
    label->setBuddy(paper_);
    // Added after the stretch, so the paper choice sits at the right end of the range row.
    range_->addWidget(label);
    range_->addWidget(paper_);
    // In the Tab order after the range, before the buttons.
    setTabOrder(last_, paper_);
}

print::Paper CPrintOutListDialog::paper() const {
    // Without the paper choice, the locale's paper is reported.
    if (!paper_) return print::localePaper();
    return static_cast<print::Paper>(paper_->currentData().toInt());
}

void CPrintOutListDialog::updateButtons() {
    bool any = false;
    for (const auto& [bit, box] : boxes_) any = any || box->isChecked();
    ok_->setEnabled(any);
    preview_->setEnabled(any);
    const bool channels = boxes_[print::section::kChannelInformation]->isChecked();
    first_->setEnabled(channels);
    last_->setEnabled(channels);
}

void CPrintOutListDialog::setAll(bool on) {
    // Disabled boxes keep their state under Select All and Clear All.
    for (const auto& [bit, box] : boxes_)
        if (box->isEnabled()) box->setChecked(on);
    updateButtons();
}

void CPrintOutListDialog::takeRange(bool firstEdited) {
    print::PrintSelection s;
    s.first = print::channelNumber(first_->text().toStdString());
    s.last = print::channelNumber(last_->text().toStdString());
    if (firstEdited)
        print::setFirst(s, s.first);
    else
        print::setLast(s, s.last);
    // Both edits are rewritten, since adjusting one end may also change the other.
    first_->setText(QString::number(s.first));
    last_->setText(QString::number(s.last));
}

}  // namespace zid::gui
