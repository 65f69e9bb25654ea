/*
 * Builds the Key Assignment window. A tab bar picks the head, and a grid edits that head's key
 * functions through KeyGridModel. A combo box writes the knob's function byte straight into the
 * image, and a drawn picture marks the current key in red. Grid edits, pastes and deletes all end
 * in the grid's onChanged, which redraws the picture and announces channelsChanged. showHead
 * closes any open edit before it switches the model's head; refresh then reloads the grid, the
 * knob and the picture, and it runs again whenever the image is replaced.
 */
#include "gui/features/key_view.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/areas/key_defaults.h"
#include "core/features/editor_list.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/help_window.h"

namespace zid::gui {

namespace {

// The window's help context, from the editor list entry of this command; the Help button and F1
// outside the grid use it, and F1 in the grid falls back to it.
int helpContext() {
    return editorEntry(command::kKeyAssignment)->help;
}

// Where key index k lies in the head's picture (left, top, right, bottom).
QRect keyRectangle(int key) {
    static constexpr int kRects[13][4] = {
        {51, 17, 64, 24},   {51, 29, 64, 36},   {147, 17, 159, 24}, {147, 29, 159, 36},
        {101, 46, 113, 53}, {124, 46, 136, 53}, {147, 46, 159, 53}, {170, 46, 182, 53},
        {193, 46, 205, 53}, {170, 17, 182, 24}, {193, 17, 205, 24}, {170, 29, 182, 36},
        {193, 29, 205, 36}};
    // Out-of-range indices take the nearest end entry instead of reading past the table: -1 draws
    // at the first rectangle, 20 at the last.
    const int* r = kRects[std::clamp(key, 0, 12)];
    // The two corners are both inside a QRect built from points, so the right and bottom values
    // are inclusive.
    return QRect(QPoint(r[0], r[1]), QPoint(r[2], r[3]));
}

// A drawing of the head: the keys of its type on a dark body, the selected one red.
QPixmap drawHead(bool thirteenKeys, int highlighted) {
    QPixmap pixmap(220, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(48, 52, 60));
    p.setPen(QColor(20, 20, 24));
    p.drawRoundedRect(QRectF(2, 2, 216, 60), 8, 8);
    p.setBrush(QColor(130, 200, 130));
    p.drawRect(QRect(72, 14, 66, 24));  // display
    // A head that is not the thirteen-key type draws seven keys; a highlighted index outside that
    // set, such as 2, leaves no key red.
    const std::vector<int> keys = thirteenKeys
                                      ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                      : std::vector<int>{0, 1, 4, 5, 6, 7, 8};
    for (int key : keys) {
        p.setBrush(key == highlighted ? QColor(220, 30, 30) : QColor(190, 190, 196));
        p.drawRect(keyRectangle(key));
    }
    return pixmap;
}

}  // namespace

CKeyView::CKeyView(AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      model_(std::make_unique<KeyGridModel>(context.image, context.texts)) {
    setObjectName("CKeyView");
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("1407");
    tabs_->addTab(context.text(462));
    tabs_->addTab(context.text(463));
    // Hidden when the image has no second head; the Ctrl+Tab toggle in eventFilter checks this
    // visibility, so it cannot switch to a missing head.
    tabs_->setVisible(hasSecondHead(context.image));
    connect(tabs_, &QTabBar::currentChanged, this, &CKeyView::showHead);

    auto* panel = new QGroupBox(context.text(465), this);
    panel->setObjectName("1020");
    grid_ = new CMSFlexGrid(*model_, context.texts, panel);
    grid_->setObjectName("1019");
    // The paste and delete handlers below call this too, so every way of changing a row redraws
    // the picture and emits channelsChanged.
    grid_->onChanged = [this] {
        updatePicture();
        emit context_.notifier->channelsChanged();
    };
    // Copy keeps the function codes in copied_ only, not on the clipboard; Paste reads them back
    // from there.
    grid_->onCopyRows = [this](int first, int last) { copied_ = model_->codes(first, last); };
    // count is the selected row span, or 0 when a single cell is selected, as
    // CMSFlexGrid::pasteRows passes it.
    grid_->onPasteRows = [this](int first, int count) {
        model_->paste(first, count, copied_);
        grid_->refresh();
        grid_->onChanged();
    };
    grid_->onDeleteRows = [this](int first, int last) {
        model_->clear(first, last);
        grid_->refresh();
        grid_->onChanged();
    };
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updatePicture(); });
    // The filter sees the grid's keys first, so F1 and Ctrl+Tab are handled here before the grid's
    // own keyPressEvent.
    grid_->installEventFilter(this);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(grid_);

    auto* knobLabel = new QLabel(context.text(464), this);
    knobLabel->setObjectName("1411");
    knob_ = new QComboBox(this);
    knob_->setObjectName("1047");
    for (const KeyFunction& f : knobFunctions()) knob_->addItem(context.text(f.text), f.code);
    // activated fires only on a user's choice, so refresh's setCurrentIndex never writes the byte
    // back into the image.
    connect(knob_, &QComboBox::activated, this, [this](int index) {
        context_.image.mainByte(knobOffset(model_->head())) =
            static_cast<std::uint8_t>(knob_->itemData(index).toInt());
    });
    picture_ = new QLabel(this);
    picture_->setObjectName("1029");

    auto* close = new QPushButton(context.text(13), this);
    close->setObjectName("1011");
    auto* help = new QPushButton(context.text(14), this);
    help->setObjectName("111");
    connect(close, &QPushButton::clicked, this, [this] {
        // Only a view inside an MDI subwindow closes; otherwise the button does nothing.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    });
    connect(help, &QPushButton::clicked, this, [this] { HelpWindow::show(this, helpContext()); });

    auto* right = new QVBoxLayout;
    right->addWidget(picture_);
    auto* knobRow = new QHBoxLayout;
    knobRow->addWidget(knobLabel);
    knobRow->addWidget(knob_, 1);
    right->addLayout(knobRow);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(panel, 1);
    body->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(body);
    layout->addLayout(buttons);
    connect(context.notifier.get(), &ChangeNotifier::imageReplaced, this, &CKeyView::refresh);
    // Runs last, because refresh touches grid_, knob_ and picture_, which must all exist by now.
    showHead(0);
    resize(620, 420);
}

CKeyView::~CKeyView() = default;

void CKeyView::showHead(int head) {
    // The pending cell edit is committed while the model still points at the head it was made on.
    grid_->endEdit(true);
    model_->setHead(head);
    refresh();
}

void CKeyView::refresh() {
    grid_->refresh();
    // findData gives -1 when the stored byte matches no knob function, which leaves the combo with
    // no current item.
    knob_->setCurrentIndex(knob_->findData(context_.image.mainByte(knobOffset(model_->head()))));
    updatePicture();
}

void CKeyView::updatePicture() {
    const QModelIndex current = grid_->currentIndex();
    // With no current cell, the key of row 0 is highlighted.
    highlighted_ = model_->keyIndex(current.isValid() ? current.row() : 0);
    picture_->setPixmap(picture());
}

QPixmap CKeyView::picture() const {
    return drawHead(headIsType1(context_.image, model_->head()), highlighted_);
}

// F1 on the knob, the tabs or a button: the window's page.
void CKeyView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        HelpWindow::show(this, helpContext());
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CKeyView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1) {
            // F1 opens the help of the function assigned to the highlighted key; a code matching
            // no entry keeps the window's context.
            const int code = context_.image.mainByte(panelKeyOffset(model_->head(), highlighted_));
            int help = helpContext();
            for (const KeyFunction& f : keyFunctions())
                if (f.code == code) help = f.help;
            HelpWindow::show(this, help, helpContext());
            return true;
        }
        if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier) &&
            tabs_->isVisible()) {
            // Toggles between tab 0 and tab 1; currentChanged then calls showHead.
            tabs_->setCurrentIndex(1 - tabs_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zid::gui
