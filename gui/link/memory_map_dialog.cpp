/*
 * Runs the memory map editor and the Deck/Head chooser in front of it. showMemoryMap asks for a
 * mode, then opens a CMemoryMapDlg whose grid edits a buffer from loadMemoryMap through a
 * MemoryMapModel. MemoryMapGrid's key and cursor overrides convert between the model's zero-based
 * indexes and the one-based line and column taken by the core memory-map helpers. The edits reach
 * the image only through copyMemoryMapBack on Close, after which the caller announces the replaced
 * image. Close and Cancel both save the scroll position and current cell in the per-mode view
 * state held in context.memoryViews.
 */
#include "gui/link/memory_map_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/link/memory_map_model.h"

namespace zid::gui {

namespace {
// True only for one character in 0-9, a-f or A-F. The unsigned char cast keeps std::isxdigit
// defined for bytes above 127, and toLatin1 gives 0, never a hex digit, for characters outside
// Latin-1.
bool isHexDigitKey(const QString& text) {
    return text.size() == 1 && std::isxdigit(static_cast<unsigned char>(text[0].toLatin1()));
}
}  // namespace

MemoryMapGrid::MemoryMapGrid(MemoryMapModel* model, MemoryCellDelegate* delegate, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(delegate) {
    setObjectName("1058");
    setModel(model);
    setItemDelegate(delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key or a double click would open the editor; keyPressEvent below decides which typed
    // keys reach this trigger.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(26);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setMinimumWidth(64);
    // Model column 16 lies between the hex cells (0-15) and the character cells, which start 17
    // columns to their right (see MemoryMapModel::setData), so it is kept narrow.
    setColumnWidth(16, 10);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    setFont(mono);
}

void MemoryMapGrid::setCurrentCell(int row, int column) {
    setCurrentIndex(model_->index(row - 1, column - 1));
}

bool MemoryMapGrid::event(QEvent* event) {
    // Ctrl+Tab belongs to the grid, not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab jumps to the other cell of the same byte, hex or character, as
        // memoryPartnerColumn gives it; the event is consumed so no other handler moves the
        // cursor.
        if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier)) {
            const QModelIndex at = currentIndex();
            setCurrentCell(at.row() + 1, memoryPartnerColumn(at.column() + 1));
            return true;
        }
    }
    return QTableView::event(event);
}

void MemoryMapGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex at = currentIndex();
    // False while an editor is already open, so Backspace or a typed key does not blank a value
    // being typed; also false for cells that hold no byte.
    const bool editable = state() != EditingState && (model_->flags(at) & Qt::ItemIsEditable);
    switch (event->key()) {
        case Qt::Key_F1:
            return;  // no help in this window
        // Enter opens the current cell's editor instead of reaching the dialog's default button;
        // inside an open editor, Enter is taken by the delegate's eventFilter.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (state() != EditingState) edit(at);
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // The editor opens blank, so the old value is replaced, not edited.
            if (editable) {
                delegate_->startEmptyOnce();
                edit(at);
            }
            return;
        default:
            break;
    }
    const QString text = event->text();
    // A printable key without Ctrl or Alt counts as typing a new value.
    const bool typed = !text.isEmpty() && text[0].isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed) {
        // Only hex digits open a hex cell's editor; the typed key starts the new value.
        if (MemoryMapModel::isHexColumn(at.column()) && !isHexDigitKey(text)) return;
        if (editable) delegate_->startEmptyOnce();
    }
    // The base view's AnyKeyPressed trigger opens the editor and passes the typed key into it; it
    // also handles every navigation key except left and right.
    QTableView::keyPressEvent(event);
}

QModelIndex MemoryMapGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex at = currentIndex();
    // Only left and right are replaced, so that the core helpers carry the cursor across line
    // ends; e.g. right from a line's last cell goes on to the next line.
    if (at.isValid() && (action == MoveRight || action == MoveLeft)) {
        const auto [row, column] =
            action == MoveRight ? memoryMoveRight(model_->lines(), at.row() + 1, at.column() + 1)
                                : memoryMoveLeft(model_->lines(), at.row() + 1, at.column() + 1);
        return model_->index(row - 1, column - 1);
    }
    return QTableView::moveCursor(action, modifiers);
}

// Runs for every move, by key, mouse or setCurrentCell, so the address label always follows the
// cursor.
void MemoryMapGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    emit addressChanged(QString::fromStdString(
        memoryAddressText(model_->lines(), current.row() + 1, current.column() + 1)));
}

// The base view gets NoHint so that it does not make its own move on Enter; the cursor then goes
// to the next byte by memoryMoveRight, crossing line ends as the arrows do.
void MemoryMapGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::EditNextItem ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::EditNextItem) {
        const QModelIndex at = currentIndex();
        const auto [row, column] = memoryMoveRight(model_->lines(), at.row() + 1, at.column() + 1);
        setCurrentCell(row, column);
    }
}

CMemoryMapDlg::CMemoryMapDlg(AppContext& context, int mode, QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode), view_(context.memoryViews.view(mode)) {
    setObjectName("CMemoryMapDlg");
    setWindowTitle(context.text(177));
    // The model and grid are children of the dialog and are deleted with it.
    model_ = new MemoryMapModel(loadMemoryMap(context.image, mode), view_.lines, this);
    grid_ = new MemoryMapGrid(model_, new MemoryCellDelegate(this), this);
    address_ = new QLabel("0000", this);
    address_->setObjectName("1597");
    address_->setMinimumWidth(50);
    connect(grid_, &MemoryMapGrid::addressChanged, address_, &QLabel::setText);
    auto* close = new QPushButton(context.text(13), this);
    close->setObjectName("1051");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &CMemoryMapDlg::closeWithCopyBack);
    // Close keeps the edits, Cancel (as Escape) leaves the configuration as it was: a button
    // for each, so that neither is a guess.
    auto* cancel = new QPushButton(context.text(12), this);
    cancel->setObjectName("2");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CMemoryMapDlg::reject);
    // Catches Enter outside the grid, so that it closes nothing.
    auto* catcher = new QPushButton(this);
    catcher->setObjectName("1056");
    // As the default button it takes Enter pressed in widgets that do not use it; nothing is
    // connected to its click. Close and Cancel have autoDefault off, so neither takes over that
    // role.
    catcher->setDefault(true);
    catcher->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(20);
    bottom->addWidget(address_);
    bottom->addStretch(1);
    bottom->addWidget(close);
    bottom->addWidget(cancel);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    resize(1006, 337);
}

void CMemoryMapDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The position is restored on the first show only; a later show event leaves the cursor where
    // the user left it.
    if (restored_) return;
    restored_ = true;
    grid_->setCurrentCell(view_.currentLine, view_.currentColumn);
    // With ScrollPerItem the scroll value is the zero-based top row, so topLine 1 sets it to 0.
    grid_->verticalScrollBar()->setValue(view_.topLine - 1);
    // The grid may hold part of a line more or less than the view remembers: the current
    // line shows whole.
    grid_->scrollTo(grid_->currentIndex());
    grid_->setFocus();
}

void CMemoryMapDlg::storeView() {
    const QModelIndex at = grid_->currentIndex();
    view_.topLine = grid_->verticalScrollBar()->value() + 1;
    if (at.isValid()) {
        view_.currentLine = at.row() + 1;
        view_.currentColumn = at.column() + 1;
    }
}

void CMemoryMapDlg::closeWithCopyBack() {
    // An open editor is a child of the viewport; moving focus to the grid closes it and commits
    // its text into the buffer, which must happen before the buffer is copied back.
    if (QWidget* editing = QApplication::focusWidget();
        editing && editing->parent() == grid_->viewport())
        grid_->setFocus();  // an open editor commits first
    copyMemoryMapBack(context_.image, mode_);
    storeView();
    accept();
}

// Reached by Cancel, Escape and the close box: the buffer is not copied back, but the position is
// still kept.
void CMemoryMapDlg::reject() {
    // Escape and the close box leave the configuration as it was.
    storeView();
    QDialog::reject();
}

// mode_ stays -1 unless a mode button is pressed, so Cancel, Escape and the close box all leave it
// there.
CDeckHeadDlg::CDeckHeadDlg(AppContext& context, QWidget* parent) : QDialog(parent) {
    setObjectName("CDeckHeadDlg");
    setWindowTitle(context.text(1430));
    auto* layout = new QHBoxLayout(this);
    auto add = [&](const QString& caption, const char* name, int mode) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // mode is captured by value because the lambda runs long after add has returned.
        connect(button, &QPushButton::clicked, this, [this, mode] {
            mode_ = mode;
            accept();
        });
        layout->addWidget(button);
        return button;
    };
    // The deck button is the default, so Enter picks Deck.
    add(context.text(1431), "1012", kMemoryDeck)->setDefault(true);
    add(context.text(1432), "1013", kMemoryHead);
    auto* cancel = new QPushButton(context.text(12), this);
    cancel->setObjectName("IDCANCEL");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
}

void showMemoryMap(AppContext& context, QWidget* parent) {
    CDeckHeadDlg choose(context, parent);
    // Stops here on rejection, and on an accepted dialog whose mode is still negative.
    if (choose.exec() != QDialog::Accepted || choose.mode() < 0) return;
    CMemoryMapDlg map(context, choose.mode(), parent);
    // The image change is announced only after Close; after Cancel nothing was copied back.
    if (map.exec() == QDialog::Accepted) emit context.notifier->imageReplaced();
}

}  // namespace zid::gui
