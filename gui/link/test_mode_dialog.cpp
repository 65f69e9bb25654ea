/*
 * Runs test mode. runTestMode opens a TestModeSession on the link, shows CTestModeDlg over it, and
 * leaves the session however the dialog ended. The dialog's controls drive the session directly
 * (channel, signalling, spacing, transmit) and redraw from its state; a timer polls the link while
 * the session may transmit, and an alignment item opens a CTuneDlg. An application-wide event
 * filter gives Space, F1 and Enter their test-mode meaning. A stop signal caught during the run
 * closes the dialog through a socket notifier, so the session is left before the program acts on
 * the signal.
 */
#include "gui/link/test_mode_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <memory>

#include "core/link/stop_signals.h"
#include "core/model/model_tables.h"
#include "core/text/text_ids.h"
#include "gui/link/prompt_ui.h"
#include "gui/link/tune_dialog.h"
#include "gui/print/test_mode_print.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

namespace {

constexpr int kHelpContext = 53;

// The test channel spin: steps skip channels not in use and wrap between 16 and 1.
class TestChannelSpin : public QSpinBox {
  public:
    TestChannelSpin(const RadioImage& image, QWidget* parent) : QSpinBox(parent), image_(image) {
        setRange(1, layout::kTestChannelCount);
        lineEdit()->setObjectName("101");
    }
    // Each step moves to the next in-use channel by stepTestChannel, repeated for the step count,
    // so a step of 3 skips three in-use channels. editingFinished makes channelChosen take the
    // channel at once.
    void stepBy(int steps) override {
        int channel = value() - 1;
        for (int i = 0; i < std::abs(steps); ++i)
            channel = stepTestChannel(image_, channel, steps > 0 ? 1 : -1);
        setValue(channel + 1);
        emit editingFinished();
    }
    // Both arrows stay enabled at the ends of the range, because wrapping is done by
    // stepTestChannel, not by the spin box.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

  private:
    const RadioImage& image_;
};

}  // namespace

CTestModeDlg::CTestModeDlg(AppContext& context, TestModeSession& session, QWidget* parent)
    : QDialog(parent), context_(context), session_(session) {
    setObjectName("CTestModeDlg");
    setWindowTitle(context.text(185));
    auto label = [&](int text) { return new QLabel(context.text(text), this); };
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };

    auto* channelBox = named(new QGroupBox(context.text(186), this), "186");
    auto* grid = new QGridLayout(channelBox);
    channel_ = named(new TestChannelSpin(context.image, channelBox), "2365");
    signalling_ = named(new QSpinBox(channelBox), "2367");
    // The spin counts from 1 and the session from 0. Without keyboard tracking, a typed number is
    // reported once editing ends, not once per digit.
    signalling_->setRange(1, kSignallingCount);
    signalling_->setWrapping(true);
    signalling_->setKeyboardTracking(false);
    signalling_->findChild<QLineEdit*>()->setObjectName("2366");
    rx_ = named(new QLabel(channelBox), "1867");
    tx_ = named(new QLabel(channelBox), "1868");
    rxSignalling_ = named(new QLabel(channelBox), "1869");
    txSignalling_ = named(new QLabel(channelBox), "1878");
    icon_ = named(new QLabel(channelBox), "icon");
    grid->addWidget(label(188), 0, 0);
    grid->addWidget(channel_, 0, 1);
    grid->addWidget(icon_, 0, 2);
    grid->addWidget(label(192), 1, 0);
    grid->addWidget(rx_, 1, 1, 1, 2);
    grid->addWidget(label(193), 2, 0);
    grid->addWidget(tx_, 2, 1, 1, 2);
    grid->addWidget(label(189), 3, 0);
    grid->addWidget(signalling_, 3, 1);
    grid->addWidget(rxSignalling_, 4, 1);
    grid->addWidget(txSignalling_, 5, 1);
    // The level every deck was set to: 20 at the start, changed in the Tune dialog.
    level_ = named(new QLabel(channelBox), "level");
    grid->addWidget(named(label(191), "191"), 6, 0);
    grid->addWidget(level_, 6, 1);

    auto* spacingBox = named(new QGroupBox(context.text(375), this), "375");
    auto* spacing = new QGridLayout(spacingBox);
    wide_ = named(new QRadioButton(context.text(119), spacingBox), "1408");
    narrow_ = named(new QRadioButton(context.text(120), spacingBox), "1409");
    blanker_ = named(new QComboBox(spacingBox), "1123");
    blanker_->addItems({context.text(122), context.text(123)});
    spacing->addWidget(named(label(190), "190"), 0, 0);
    spacing->addWidget(wide_, 0, 1);
    spacing->addWidget(narrow_, 0, 2);
    spacing->addWidget(label(121), 1, 0);
    spacing->addWidget(blanker_, 1, 1, 1, 2);
    // When spacing is selectable, the radio buttons are used and the combo box is disabled;
    // otherwise the combo box is used. Wide starts checked.
    const bool selectable = spacingSelectable(context.image);
    wide_->setChecked(true);
    wide_->setEnabled(selectable);
    narrow_->setEnabled(selectable);
    blanker_->setEnabled(!selectable);

    transmit_ = named(new QPushButton(context.text(20), this), "1030");
    transmit_->setCheckable(true);
    transmit_->setAutoDefault(false);

    auto* adjustBox = named(new QGroupBox(context.text(187), this), "187");
    auto* adjust = new QVBoxLayout(adjustBox);
    items_ = named(new QListWidget(adjustBox), "2357");
    // Each entry carries its item number in UserRole, so double click and Enter open the Tune
    // dialog for that item, whatever its row.
    for (int item : session.visibleItems()) {
        auto* entry =
            new QListWidgetItem(toQString(alignmentItemName(context.texts, item)), items_);
        entry->setData(Qt::UserRole, item);
    }
    items_->setCurrentRow(0);
    adjust->addWidget(items_);

    print_ = named(new QPushButton(context.text(17), this), "1106");
    connect(print_, &QPushButton::clicked, this,
            [this] { printTestModeData(context_, session_, this); });
    close_ = named(new QPushButton(context.text(13), this), "2");
    help_ = named(new QPushButton(context.text(14), this), "111");
    for (QPushButton* b : {print_, close_, help_}) b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(channelBox);
    left->addWidget(spacingBox);
    left->addWidget(transmit_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(adjustBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(channel_, &QSpinBox::editingFinished, this,
            [this] { channelChosen(channel_->value()); });
    connect(signalling_, &QSpinBox::valueChanged, this, [this](int n) {
        // A refused signalling puts the spin back to the session's value with its signals blocked,
        // so the revert does not run this slot again.
        if (!session_.selectSignalling(n - 1)) {
            const QSignalBlocker block(signalling_);
            signalling_->setValue(session_.signalling() + 1);
        }
        showChannel();
    });
    connect(wide_, &QRadioButton::clicked, this, [this] { session_.setSpacing(0); });
    connect(narrow_, &QRadioButton::clicked, this, [this] { session_.setSpacing(1); });
    // The combo box's index is passed to setSpacing as it is.
    connect(blanker_, &QComboBox::activated, this, [this](int n) { session_.setSpacing(n); });
    connect(transmit_, &QPushButton::clicked, this, &CTestModeDlg::toggleTransmit);
    connect(items_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* entry) { openTune(entry->data(Qt::UserRole).toInt()); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(help_, &QPushButton::clicked, this, [this] { HelpWindow::show(this, kHelpContext); });
    // Started and stopped by showTransmit.
    linkPoll_.setInterval(kLinkPollMs);
    connect(&linkPoll_, &QTimer::timeout, this, &CTestModeDlg::pollLink);
    // Filtering at the application level lets keys be handled before the focused widget sees them.
    // The filter is removed in the destructor because qApp outlives the dialog.
    qApp->installEventFilter(this);
    showChannel();
    showTransmit();
}

CTestModeDlg::~CTestModeDlg() {
    qApp->removeEventFilter(this);
}

void CTestModeDlg::channelChosen(int number) {
    const int channel = number - 1;
    // A typed channel that is not in use is not taken.
    if (channel != session_.channel() &&
        (!testChannelInUse(context_.image, channel) || !session_.selectChannel(channel))) {
        const QSignalBlocker block(channel_);
        channel_->setValue(session_.channel() + 1);
    }
    showChannel();
}

void CTestModeDlg::showChannel() {
    const int channel = session_.channel();
    // The rx_ label uses direction 0 and tx_ uses direction 1.
    rx_->setText("  " + QString::fromStdString(testFrequencyText(context_.image, channel, 0)));
    tx_->setText("  " + QString::fromStdString(testFrequencyText(context_.image, channel, 1)));
    // Beside "Signaling" its own name would say it twice: the number, for each direction.
    const long long signalling = session_.signalling() + 1;
    rxSignalling_->setText(context_.text(1437, {signalling}));
    txSignalling_->setText(context_.text(1438, {signalling}));
    level_->setText("  " + QString::number(session_.level()));
}

void CTestModeDlg::toggleTransmit() {
    session_.setTransmit(!session_.transmitting());
    showTransmit();
}

void CTestModeDlg::showTransmit() {
    const bool on = session_.transmitting();
    transmit_->setChecked(on);
    icon_->setText(context_.text(on ? 1435 : 1436));
    icon_->setStyleSheet(on ? "color: red; font-weight: bold" : "font-weight: bold");
    const bool selectable = spacingSelectable(context_.image);
    // The focused widget is remembered as transmit goes on, because the widgets about to be
    // disabled may hold focus. It gets focus back when transmit goes off, if it is still enabled.
    if (on) focusBeforeTransmit_ = focusWidget();
    for (QWidget* w : {static_cast<QWidget*>(channel_), static_cast<QWidget*>(signalling_),
                       static_cast<QWidget*>(items_)})
        w->setEnabled(!on);
    wide_->setEnabled(!on && selectable);
    narrow_->setEnabled(!on && selectable);
    blanker_->setEnabled(!on && !selectable);
    if (!on && focusBeforeTransmit_ && focusBeforeTransmit_->isEnabled())
        focusBeforeTransmit_->setFocus();
    // The poll runs exactly while the session may transmit. It is started only when inactive,
    // since starting it again would restart its interval.
    if (session_.mayTransmit() && !linkPoll_.isActive()) linkPoll_.start();
    if (!session_.mayTransmit()) linkPoll_.stop();
}

void CTestModeDlg::pollLink() {
    if (!session_.mayTransmit()) {
        linkPoll_.stop();
        return;
    }
    // While the link answers, the dialog stays open. On failure the poll stops, a message chosen
    // by whether transmitting is still allowed is shown, and the dialog closes through stop().
    if (session_.pollLink()) return;
    linkPoll_.stop();
    const QString text = context_.text(session_.mayTransmit() ? 1439 : 1440);
    context_.prompts->inform(this, text, context_.text(txt::kErrorCaption), Icon::Stop);
    stop();
}

void CTestModeDlg::openTune(int item) {
    CTuneDlg tune(context_, session_, item, this);
    tune.exec();
    // The Tune dialog may have switched transmit too.
    showTransmit();
    showChannel();  // the level may have changed there
}

bool CTestModeDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses while this dialog is active. Keys passed on to parent widgets are ignored,
    // since the parents are not the focus widget.
    if (event->type() != QEvent::KeyPress || !isActiveWindow()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || widget != QApplication::focusWidget()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Space toggles transmit from any widget except the buttons, where it still clicks them. It is
    // consumed even when transmit is disabled, so it never reaches the widget.
    if (key == Qt::Key_Space && widget != transmit_ && widget != print_ && widget != close_ &&
        widget != help_) {
        if (transmit_->isEnabled()) toggleTransmit();
        return true;
    }
    if (key == Qt::Key_F1) {
        HelpWindow::show(this, kHelpContext);
        return true;
    }
    // Enter in the list opens Tune for the current item. In any other widget except a button,
    // Enter moves focus on like Tab, after a typed channel is taken.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (widget == items_) {
            if (QListWidgetItem* entry = items_->currentItem())
                openTune(entry->data(Qt::UserRole).toInt());
            return true;
        }
        if (!qobject_cast<QPushButton*>(widget)) {
            if (widget == channel_->findChild<QLineEdit*>()) channelChosen(channel_->value());
            focusNextChild();
            return true;
        }
    }
    return false;
}

void CTestModeDlg::stop() {
    // A Tune dialog open in its own nested exec is closed first, so that call returns before this
    // dialog is rejected.
    if (auto* tune = findChild<CTuneDlg*>(); tune && tune->isVisible()) tune->reject();
    reject();
}

void runTestMode(AppContext& context, QWidget* parent) {
    // With a second band, no port is opened and no session is started.
    if (hasSecondBand(context.image)) return;
    // An ended session, a kill or a stop closes the dialog instead of the program, so that
    // the transmitter goes off and End is sent; then the program ends (or stops) as it was
    // asked to.
    StopSignals stopSignals(nullptr, true);
    PromptUi ui(context, parent);
    TestModeSession session(context.link, context.image, context.texts, ui);
    if (session.openPort() && session.start()) {
        CTestModeDlg dialog(context, session, parent);
        std::unique_ptr<QSocketNotifier> notifier;
        // A negative handle means there is nothing to watch, so no notifier is made.
        if (stopSignals.readHandle() >= 0) {
            notifier =
                std::make_unique<QSocketNotifier>(stopSignals.readHandle(), QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &dialog, [&] {
                // The notifier is disabled first, so a further signal does not call stop again
                // while the dialog closes.
                notifier->setEnabled(false);
                dialog.stop();
            });
        }
        // If a signal was caught before the dialog could show, the dialog is skipped.
        if (StopSignals::caught() == 0) {
            // Prompts appear over the dialog while it runs, and over the original parent again
            // afterwards.
            ui.setParent(&dialog);
            dialog.exec();
            ui.setParent(parent);
        }
    }
    // Runs whether or not the port opened, the session started or the dialog showed.
    session.leave();
    // The signal number is read before endAsSignalled acts on it.
    const int signal = StopSignals::caught();
    stopSignals.endAsSignalled();
    // A stop (Ctrl+Z in the terminal that started the program) returns here when the
    // program is continued: test mode stays ended, and the user is told why its window went.
    if (signal != 0 && StopSignals::isPause(signal))
        context.prompts->inform(parent, context.text(1890), context.text(185), Icon::Information);
}

}  // namespace zid::gui
