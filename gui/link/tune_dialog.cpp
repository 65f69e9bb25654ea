/*
 * Builds the alignment dialog for one item and keeps its controls in step with a TestModeSession.
 * Each tab is a point of the item: choosing one asks the session to switch that point in, then
 * reloads the value from the session. Value and level edits go to the session as a step count or a
 * new level, and any session call that returns false ends the dialog as Cancel does. OK and Cancel
 * each call tuneFinish exactly once and make the owning Test Mode dialog redraw its transmitter
 * state, since TX may have changed here.
 */
#include "gui/link/tune_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include "gui/link/test_mode_dialog.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

// The item indexes alignmentItems() directly, so it must be in range for that table.
CTuneDlg::CTuneDlg(AppContext& context, TestModeSession& session, int item, CTestModeDlg* owner)
    : QDialog(owner), context_(context), session_(session), owner_(owner), item_(item) {
    setObjectName("CTuneDlg");
    setWindowTitle(toQString(alignmentItemName(context.texts, item)));
    const auto& entry = alignmentItems()[static_cast<std::size_t>(item)];
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("2363");
    // Tab index p is the point number that selectPoint later passes to the session.
    for (int p = 0; p < entry.points; ++p)
        tabs_->addTab(toQString(alignmentPointName(context.texts, item, p)));

    // Text 1445 takes the channel's two test frequencies, indexes 0 and 1, as arguments; the label
    // is filled once here and is not updated afterwards.
    auto* frequencies =
        new QLabel(context.text(1445, {testFrequencyText(context.image, session.channel(), 0),
                                       testFrequencyText(context.image, session.channel(), 1)}),
                   this);
    frequencies->setObjectName("frequencies");

    value_ = new QSpinBox(this);
    value_->setObjectName("1885");
    value_->setRange(1, 255);
    value_->setKeyboardTracking(false);  // a typed value is one nudge, not one per digit
    valueBar_ = new QProgressBar(this);
    valueBar_->setObjectName("1029");
    valueBar_->setRange(1, 255);
    valueBar_->setTextVisible(false);

    auto* levelBox = new QGroupBox(context.text(197), this);
    auto* levelGrid = new QGridLayout(levelBox);
    level_ = new QSpinBox(levelBox);
    level_->setObjectName("1886");
    level_->setRange(0, 255);
    level_->setKeyboardTracking(false);
    // Level, value and TX are set before the connections below are made, so building the dialog
    // sends nothing to the session.
    level_->setValue(session.level());
    levelBar_ = new QProgressBar(levelBox);
    levelBar_->setObjectName("1030");
    levelBar_->setRange(0, 255);
    levelBar_->setTextVisible(false);
    levelBar_->setValue(session.level());
    levelGrid->addWidget(level_, 0, 0, 2, 1);
    levelGrid->addWidget(levelBar_, 0, 1, 1, 2);
    levelGrid->addWidget(new QLabel("0", levelBox), 1, 1, Qt::AlignLeft);
    levelGrid->addWidget(new QLabel("31", levelBox), 1, 2, Qt::AlignRight);

    transmit_ = new QPushButton(context.text(20), this);
    transmit_->setObjectName("tx");
    transmit_->setCheckable(true);
    transmit_->setChecked(session.transmitting());
    auto* ok = new QPushButton(context.text(11), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(context.text(12), this);
    cancel->setObjectName("IDCANCEL");
    auto* help = new QPushButton(context.text(14), this);
    help->setObjectName("IDHELP");

    auto* grid = new QGridLayout(this);
    grid->addWidget(tabs_, 0, 0, 1, 4);
    grid->addWidget(frequencies, 1, 0, 1, 4);
    grid->addWidget(value_, 2, 0, 2, 1);
    grid->addWidget(valueBar_, 2, 1, 1, 3);
    grid->addWidget(new QLabel("1", this), 3, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("255", this), 3, 3, Qt::AlignRight);
    grid->addWidget(levelBox, 4, 0, 1, 4);
    grid->addWidget(transmit_, 5, 0);
    grid->addWidget(ok, 5, 1);
    grid->addWidget(cancel, 5, 2);
    grid->addWidget(help, 5, 3);

    // QTabBar sends currentChanged(0) as the first tab is added, but this connection comes after
    // the tabs, so the radio is first switched only in showEvent.
    connect(tabs_, &QTabBar::currentChanged, this, &CTuneDlg::selectPoint);
    connect(value_, &QSpinBox::valueChanged, this, &CTuneDlg::valueChanged);
    connect(level_, &QSpinBox::valueChanged, this, &CTuneDlg::levelChanged);
    connect(transmit_, &QPushButton::clicked, this, &CTuneDlg::toggleTransmit);
    connect(ok, &QPushButton::clicked, this, &CTuneDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CTuneDlg::reject);
    connect(help, &QPushButton::clicked, this, [this] { HelpWindow::show(this, 53); });
    // Loads point 0's value into the box before the radio has been told to select it.
    showValue();
}

// opened_ makes selection happen on the first show only, so a later show event does not switch the
// radio back to point 0.
void CTuneDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (opened_) return;
    opened_ = true;
    selectPoint(0);
}

void CTuneDlg::selectPoint(int point) {
    // The clamp turns the -1 that currentChanged can send into point 0.
    point_ = std::max(point, 0);
    // Reset before the switch, so shownPoint() reports -1 while the switch is pending or after it
    // has failed.
    shownPoint_ = -1;
    if (!session_.tuneSelect(item_, point_)) return failed();
    showValue();
    shownPoint_ = point_;
}

void CTuneDlg::showValue() {
    // Without the blocker, setValue would call valueChanged, and that would nudge the radio a
    // second time.
    const QSignalBlocker block(value_);
    value_->setValue(session_.value(item_, point_));
    valueBar_->setValue(value_->value());
}

void CTuneDlg::valueChanged(int value) {
    // The session moves in steps, so the typed value becomes a difference: session at 120 and 125
    // typed gives 5 steps, and an arrow press down to 119 gives -1.
    const int count = value - session_.value(item_, point_);
    if (!session_.nudge(item_, point_, count)) return failed();
    // Rereads the session, so the box shows what the radio now holds rather than what was typed.
    showValue();
}

void CTuneDlg::levelChanged(int level) {
    if (!session_.setLevel(level)) return failed();
    levelBar_->setValue(session_.level());
}

void CTuneDlg::toggleTransmit() {
    // Toggles the session's state rather than reading the button, which already flipped itself on
    // the click. The button is then reset from the session, and the owner is updated before a
    // failure closes the dialog.
    const bool ok = session_.setTransmit(!session_.transmitting());
    transmit_->setChecked(session_.transmitting());
    owner_->showTransmit();
    if (!ok) failed();
}

// An operation the user cancelled ends the dialog as Cancel does.
void CTuneDlg::failed() {
    reject();
}

void CTuneDlg::accept() {
    // reject can arrive from Cancel, Escape, closing the window or failed(); finished_ ensures
    // tuneFinish runs only once.
    if (finished_) return;
    finished_ = true;
    // The true or false passed to tuneFinish is the only difference between the OK path and the
    // Cancel path.
    session_.tuneFinish(item_, point_, true);
    owner_->showTransmit();
    QDialog::accept();
}

void CTuneDlg::reject() {
    if (finished_) return;
    finished_ = true;
    session_.tuneFinish(item_, point_, false);
    owner_->showTransmit();
    QDialog::reject();
}

}  // namespace zid::gui
