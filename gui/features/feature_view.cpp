/*
 * Builds a feature editor window from a FeatureViewTable: tabbed pages of rows (separator,
 * heading, edit or spin field, list, check box) with an optional grid below. build() skips pages
 * whose present() test fails and records tabPages_, so a tab index maps to its table page.
 * widgets_, gridModels_ and grids_ are indexed by table page and row, and an absent page has an
 * empty widgets_ entry. Any edit flows through commitEdit or a choose call into changed, which
 * refreshes the row and its dependents, reruns the page's enable rules and may emit
 * channelsChanged. refreshAll rereads every page when the image or channels change elsewhere.
 */
#include "gui/features/feature_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/grid/grid_rows.h"
#include "core/text/language.h"
#include "gui/grid/flex_grid.h"
#include "gui/grid/form_scroll.h"
#include "gui/grid/spin_edit.h"
#include "gui/services/help_window.h"
#include "gui/services/qt_text.h"

namespace zid::gui {

CFeatureView::CFeatureView(AppContext& context, const FeatureViewTable& table, QWidget* parent)
    : QWidget(parent), context_(context), table_(table), feature_{context.image, context.texts} {
    setObjectName(QString("featureView%1").arg(table.command));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    close_ = new QPushButton(context.text(13), this);
    close_->setObjectName("1011");
    help_ = new QPushButton(context.text(14), this);
    help_->setObjectName("111");
    // Inside an MDI area the sub-window frame is closed; on its own the widget closes itself.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(help_, &QPushButton::clicked, this, [this] { HelpWindow::show(this, table_.help); });
    // build must run before the tab order and refreshAll below, because it fills widgets_ and
    // grids_.
    build();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    // Tab goes down each page's controls, then its grid, then Close and Help: the grid is
    // built after the rows, and would otherwise hand the focus to the window frame.
    QList<QWidget*> order{tabs_};
    // Absent pages have empty widgets_ entries and null grids, so they add nothing to the order.
    for (std::size_t p = 0; p < widgets_.size(); ++p) {
        for (const RowWidgets& row : widgets_[p])
            if (row.value) order << row.value;
        if (p < grids_.size() && grids_[p]) order << grids_[p];
    }
    order << close_ << help_;
    // setTabOrder chains each widget to the next, so the list order becomes the Tab order.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        // Switching tabs reruns the enable rules of the page that tab shows. Because absent pages
        // get no tab, the index goes through pageOfTab.
        if (tab >= 0) runEnableRules(pageOfTab(tab));
    });
    connect(context.notifier.get(), &ChangeNotifier::channelsChanged, this,
            &CFeatureView::refreshAll);
    connect(context.notifier.get(), &ChangeNotifier::imageReplaced, this,
            &CFeatureView::refreshAll);
    refreshAll();
    // Ctrl+Tab changes pages here; the MDI area would take it to change windows.
    qApp->installEventFilter(this);
    resize(560, 640);
    // A zero-delay timer shows the opening message after the constructor returns, once the event
    // loop runs again.
    if (const int message = table_.openingMessage(feature_))
        QTimer::singleShot(0, this, [this, message] { showMessage(message); });
}

CMSFlexGrid* CFeatureView::grid(int page) const {
    // Returns null for an out-of-range page and for a page without a grid.
    if (page < 0 || page >= static_cast<int>(grids_.size())) return nullptr;
    return grids_[static_cast<std::size_t>(page)];
}

int CFeatureView::pageOfTab(int tab) const {
    // An out-of-range tab falls back to page 0.
    if (tab < 0 || tab >= static_cast<int>(tabPages_.size())) return 0;
    return tabPages_[static_cast<std::size_t>(tab)];
}

QWidget* CFeatureView::buildGrid(int page) {
    const auto p = static_cast<std::size_t>(page);
    // The grid is given the model by reference, so the model must stay in gridModels_ for as long
    // as the grid exists.
    gridModels_[p] = table_.pages[p].grid->make(feature_);
    auto* grid = new CMSFlexGrid(*gridModels_[p], context_.texts);
    grid->setObjectName(QString("grid%1").arg(page));
    grids_[p] = grid;
    grid->onMessage = [this](int message) { showMessage(message); };
    grid->onChanged = [this, page] { gridChanged(page); };
    // The current column's help, when set, replaces the page grid's help. The table's help is
    // passed as the fallback.
    grid->onHelp = [this, grid, page] {
        const auto& columns = gridModels_[static_cast<std::size_t>(page)]->columns();
        const int column = grid->currentIndex().column();
        int help = table_.pages[static_cast<std::size_t>(page)].grid->help;
        if (column >= 0 && column < static_cast<int>(columns.size()) &&
            columns[static_cast<std::size_t>(column)].help)
            help = columns[static_cast<std::size_t>(column)].help;
        HelpWindow::show(this, help, table_.help);
    };
    grid->onCopyRows = [this, page](int first, int last) {
        // copiedRows_ belongs to the window, not the page, so rows copied on one page can be
        // pasted on another.
        copiedRows_ = copyGridRows(*gridModels_[static_cast<std::size_t>(page)], first, last);
    };
    grid->onPasteRows = [this, page](int first, int count) {
        const int message =
            pasteGridRows(*gridModels_[static_cast<std::size_t>(page)], copiedRows_, first, count);
        // The page is refreshed even when the paste reports a message, since some rows may have
        // changed.
        gridChanged(page);
        if (message) showMessage(message);
    };
    grid->onDeleteRows = [this, grid, page](int first, int last) {
        // One row: the cell is edited from empty; several: their entries are cleared.
        if (first == last) {
            grid->beginEmptyEdit();
            return;
        }
        clearGridRows(*gridModels_[static_cast<std::size_t>(page)], first, last);
        gridChanged(page);
    };
    return grid;
}

void CFeatureView::gridChanged(int page) {
    if (CMSFlexGrid* grid = grids_[static_cast<std::size_t>(page)]) grid->refresh();
    // Rows beside the grid may show what it holds.
    for (std::size_t r = 0; r < table_.pages[static_cast<std::size_t>(page)].rows.size(); ++r)
        refreshRow(page, static_cast<int>(r));
    runEnableRules(page);
    // Only grids whose refreshes is not kNone tell other windows.
    if (table_.pages[static_cast<std::size_t>(page)].grid->refreshes != refresh::kNone)
        emit context_.notifier->channelsChanged();
}

void CFeatureView::build() {
    // Outer vectors get one entry per table page. Inner rows are sized only for pages that are
    // built, and grids_ stays null elsewhere.
    widgets_.resize(table_.pages.size());
    gridModels_.resize(table_.pages.size());
    grids_.assign(table_.pages.size(), nullptr);
    for (std::size_t p = 0; p < table_.pages.size(); ++p) {
        const FeaturePage& page = table_.pages[p];
        if (!page.present(feature_)) continue;
        auto* pageWidget = new QWidget;
        auto* form = new QFormLayout(pageWidget);
        widgets_[p].resize(page.rows.size());
        for (std::size_t r = 0; r < page.rows.size(); ++r) {
            const FeatureRow& row = page.rows[r];
            // Handlers capture the page and row indices and look the row up in the table each
            // time, rather than keeping references.
            const int pi = static_cast<int>(p), ri = static_cast<int>(r);
            const QString label = row.labelText ? context_.text(row.labelText) : QString();
            RowWidgets& w = widgets_[p][r];
            switch (row.kind) {
                case RowKind::Separator: {
                    auto* line = new QFrame(pageWidget);
                    line->setFrameShape(QFrame::HLine);
                    line->setObjectName(QString::number(row.labelId));
                    form->addRow(line);
                    break;
                }
                case RowKind::GroupBox: {
                    auto* heading = new QLabel(label, pageWidget);
                    heading->setObjectName(QString::number(row.valueId));
                    QFont bold = heading->font();
                    bold.setBold(true);
                    heading->setFont(bold);
                    form->addRow(heading);
                    break;
                }
                case RowKind::Edit:
                case RowKind::EditSpin: {
                    // The field length comes from the row's maxLength for the current feature.
                    // refreshRow resets it, since it may depend on other values.
                    auto* spin = new SpinEdit(row.filter, row.maxLength(feature_), pageWidget);
                    spin->setIds(QString::number(row.valueId), QString::number(row.spinId));
                    if (row.fixedPitch)
                        spin->edit()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
                    connect(spin, &SpinEdit::committed, this,
                            [this, pi, ri](const QString& t) { commitEdit(pi, ri, t); });
                    // A typed value is committed first so the step starts from it. The row is then
                    // refreshed through changed and the text selected.
                    connect(spin, &SpinEdit::stepped, this, [this, pi, ri, spin](int d) {
                        commitEdit(pi, ri, spin->text());
                        const FeatureRow& current = table_.pages[static_cast<std::size_t>(pi)]
                                                        .rows[static_cast<std::size_t>(ri)];
                        if (current.step) current.step(feature_, d);
                        changed(pi, ri);
                        spin->edit()->selectAll();
                    });
                    // Plain Edit rows hide every direct child of the SpinEdit except its line
                    // edit, leaving a field without arrows.
                    if (row.kind == RowKind::Edit)
                        for (QWidget* arrow :
                             spin->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                            if (arrow != spin->edit()) arrow->hide();
                    // The filter sits on the inner line edit so Tab commits it. rowOf finds its
                    // row because the SpinEdit is its ancestor.
                    spin->edit()->installEventFilter(this);
                    w.value = spin;
                    w.label = new QLabel(label, pageWidget);
                    form->addRow(w.label, spin);
                    break;
                }
                case RowKind::List: {
                    auto* combo = new QComboBox(pageWidget);
                    combo->setObjectName(QString::number(row.valueId));
                    connect(combo, &QComboBox::activated, this, [this, pi, ri, combo](int index) {
                        const FeatureRow& current = table_.pages[static_cast<std::size_t>(pi)]
                                                        .rows[static_cast<std::size_t>(ri)];
                        // The row receives the item's data, not its index, so the list order does
                        // not have to match the stored numbers.
                        if (index >= 0) current.choose(feature_, combo->itemData(index).toInt());
                        changed(pi, ri);
                    });
                    combo->installEventFilter(this);
                    w.value = combo;
                    w.label = new QLabel(label, pageWidget);
                    form->addRow(w.label, combo);
                    break;
                }
                case RowKind::Check: {
                    auto* box = new QCheckBox(label, pageWidget);
                    box->setObjectName(QString::number(row.valueId));
                    connect(box, &QCheckBox::clicked, this, [this, pi, ri](bool on) {
                        const FeatureRow& current = table_.pages[static_cast<std::size_t>(pi)]
                                                        .rows[static_cast<std::size_t>(ri)];
                        current.choose(feature_, on ? 1 : 0);
                        changed(pi, ri);
                    });
                    box->installEventFilter(this);
                    w.value = box;
                    form->addRow(box);
                    break;
                }
            }
        }
        // The page index is recorded before addTab, so position n of tabPages_ matches tab n.
        tabPages_.push_back(static_cast<int>(p));
        if (!page.grid) {
            tabs_->addTab(formScrollArea(pageWidget), context_.text(page.captionText));
            continue;
        }
        // The rows above, the grid below taking the rest of the page.
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        // A grid page with no rows discards the empty form, and the grid takes the whole page.
        if (!page.rows.empty())
            column->addWidget(pageWidget);
        else
            delete pageWidget;
        column->addWidget(buildGrid(static_cast<int>(p)), 1);
        tabs_->addTab(holder, context_.text(page.captionText));
    }
    // A single page needs no tab bar.
    if (tabs_->count() < 2) tabs_->tabBar()->hide();
}

void CFeatureView::refreshRow(int page, int row) {
    const FeatureRow& r =
        table_.pages[static_cast<std::size_t>(page)].rows[static_cast<std::size_t>(row)];
    // An absent page has no widgets, so any row index is past the end of it and is skipped.
    if (static_cast<std::size_t>(row) >= widgets_[static_cast<std::size_t>(page)].size())
        return;  // a page that is not shown
    QWidget* value = widgets_[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)].value;
    if (!value) return;
    if (auto* spin = qobject_cast<SpinEdit*>(value)) {
        spin->setLimit(r.maxLength(feature_));
        spin->setText(toQString(r.text(feature_)));
    } else if (auto* combo = qobject_cast<QComboBox*>(value)) {
        combo->clear();
        // The list's items are rebuilt on every refresh, since the options may depend on other
        // values.
        for (const ListItem& item : r.options(feature_))
            combo->addItem(toQString(item.text), item.data);
        // Two items may read alike (Call Alert's two "Off"s): the one holding the value wins.
        const QString shown = toQString(r.text(feature_));
        // findText picks the first matching text, and the loop moves to a later item with the same
        // text whose data equals the stored number. For example, with "Off" at data 0 and at data
        // 5 and a stored 5, the second one is chosen. If the text is not found, index stays -1 and
        // nothing is selected.
        int index = combo->findText(shown);
        for (int i = index + 1; index >= 0 && i < combo->count(); ++i)
            if (combo->itemText(i) == shown && combo->itemData(i).toInt() == r.number(feature_))
                index = i;
        combo->setCurrentIndex(index);
    } else if (auto* box = qobject_cast<QCheckBox*>(value)) {
        box->setChecked(r.number(feature_) != 0);
    }
}

void CFeatureView::runEnableRules(int page) {
    const FeaturePage& p = table_.pages[static_cast<std::size_t>(page)];
    // A page that is not built has a size mismatch here and is skipped.
    if (widgets_[static_cast<std::size_t>(page)].size() != p.rows.size()) return;  // absent
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        QWidget* value = widgets_[static_cast<std::size_t>(page)][r].value;
        if (!value) continue;
        const bool enabled = p.rows[r].enabled(feature_);
        // Only rows whose enabled state actually changes are refreshed.
        if (enabled == value->isEnabled()) continue;
        value->setEnabled(enabled);
        // What a row shows can depend on whether it is enabled (a disabled reference is empty).
        refreshRow(page, static_cast<int>(r));
    }
}

std::pair<int, int> CFeatureView::rowOf(const QObject* widget) const {
    for (std::size_t p = 0; p < widgets_.size(); ++p)
        for (std::size_t r = 0; r < widgets_[p].size(); ++r) {
            const QWidget* value = widgets_[p][r].value;
            // A non-widget object casts to null, so it matches only by identity.
            if (value &&
                (value == widget || value->isAncestorOf(qobject_cast<const QWidget*>(widget))))
                return {static_cast<int>(p), static_cast<int>(r)};
        }
    return {-1, -1};
}

void CFeatureView::refreshAll() {
    for (std::size_t p = 0; p < table_.pages.size(); ++p) {
        for (std::size_t r = 0; r < widgets_[p].size(); ++r)
            refreshRow(static_cast<int>(p), static_cast<int>(r));
        if (grids_[p]) grids_[p]->refresh();
        runEnableRules(static_cast<int>(p));
    }
}

void CFeatureView::commitEdit(int page, int row, const QString& text) {
    const FeatureRow& r =
        table_.pages[static_cast<std::size_t>(page)].rows[static_cast<std::size_t>(row)];
    // guard_ blocks a nested commit while this one and its message are running. Rows without a
    // commit function ignore typed text.
    if (guard_ || !r.commit) return;
    // Untouched fields are skipped, so tabbing through them writes nothing.
    if (text == toQString(r.text(feature_))) return;  // unchanged
    guard_ = true;
    const CommitOutcome outcome = r.commit(feature_, text.toLocal8Bit().toStdString());
    if (!outcome.accepted && outcome.message) showMessage(outcome.message);
    guard_ = false;
    // changed runs even for rejected text, so the field shows the stored value again.
    changed(page, row);
}

void CFeatureView::changed(int page, int row) {
    const FeatureRow& r =
        table_.pages[static_cast<std::size_t>(page)].rows[static_cast<std::size_t>(row)];
    refreshRow(page, row);
    const auto& pageRows = table_.pages[static_cast<std::size_t>(page)].rows;
    // A dependent id is first searched on this page, so pages repeating the same rows update their
    // own copy. Only when it is not there does the table-wide search decide.
    for (int id : r.dependents) {
        // Pages that repeat the same rows (one per code) keep a change on its own page.
        const auto same = std::find_if(pageRows.begin(), pageRows.end(),
                                       [id](const FeatureRow& f) { return f.valueId == id; });
        if (same != pageRows.end())
            refreshRow(page, static_cast<int>(same - pageRows.begin()));
        else if (const auto at = findRowPosition(table_, id))
            refreshRow(at->page, at->row);
    }
    runEnableRules(page);
    // Other windows are told only when the row's refreshes is not kNone.
    if (r.refreshes != refresh::kNone) emit context_.notifier->channelsChanged();
}

// Tab and Shift+Tab move only among this window's enabled, visible controls that take Tab focus.
// When the focus is outside the window, the default handling applies.
bool CFeatureView::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from)) return QWidget::focusNextPrevChild(next);
    QWidget* w = from;
    // Once round the chain at most: the first control of this window that takes the focus.
    for (QWidget* start = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // Coming back to the starting widget means no other control took the focus, so the move
        // reports failure.
        if (w == start) return false;
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisible())
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QWidget* now = QApplication::focusWidget();
        // setFocus may be refused or passed to another widget, so success is judged by where the
        // focus actually ended up.
        if (now && now != from && isAncestorOf(now)) return true;
    }
}

void CFeatureView::showMessage(int message) {
    context_.prompts->inform(this, context_.text(message), kProgramCaption, Icon::Exclamation);
}

int CFeatureView::helpContextOf(QWidget* widget) const {
    const auto [page, row] = rowOf(widget);
    // A widget that belongs to no row, such as a grid or button, gets the table's help.
    if (page < 0) return table_.help;
    return table_.pages[static_cast<std::size_t>(page)].rows[static_cast<std::size_t>(row)].help;
}

bool CFeatureView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        const bool ctrlTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                             (key->modifiers() & Qt::ControlModifier);
        const bool plainTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                              !(key->modifiers() & Qt::ControlModifier);
        // Plain Tab from any line edit inside this window commits it before the focus moves. A
        // line edit outside every row gives page -1 and is not committed.
        if (plainTab && qobject_cast<QLineEdit*>(widget) && isAncestorOf(widget)) {
            // Commit before the focus moves, so that a control this value enables (the
            // channel beside a group) is already enabled when the next one is chosen.
            const auto [page, row] = rowOf(widget);
            if (page >= 0) commitEdit(page, row, static_cast<QLineEdit*>(widget)->text());
        }
        if (ctrlTab && (widget == this || isAncestorOf(widget)) && tabs_->count() > 1) {
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            // Adding count - 1 steps back with wraparound. With 3 tabs and tab 0 current,
            // Ctrl+Shift+Tab gives (0 + 2) % 3 = 2, and Ctrl+Tab from tab 2 gives (2 + 1) % 3 = 0.
            tabs_->setCurrentIndex((tabs_->currentIndex() + (back ? tabs_->count() - 1 : 1)) %
                                   tabs_->count());
            tabs_->setFocus();
            // Only Ctrl+Tab is consumed. Every other event continues to its widget.
            return true;
        }
    }
    // For each row value that is the object losing the focus and has a leave action, leave runs
    // and other windows are told.
    if (event->type() == QEvent::FocusOut) {
        // A list that loses the focus may have a follow-up (ID Format).
        for (std::size_t p = 0; p < widgets_.size(); ++p)
            for (std::size_t r = 0; r < widgets_[p].size(); ++r)
                if (widgets_[p][r].value == watched && table_.pages[p].rows[r].leave) {
                    table_.pages[p].rows[r].leave(feature_);
                    emit context_.notifier->channelsChanged();
                }
    }
    return QWidget::eventFilter(watched, event);
}

void CFeatureView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QWidget* focus = QApplication::focusWidget();
        // Return on Close or Help clicks that button instead of moving on.
        if (focus == close_ || focus == help_) {
            static_cast<QPushButton*>(focus)->click();
            return;
        }
        focusNextChild();  // Enter moves on like Tab (and commits the edit it leaves)
        return;
    }
    if (event->key() == Qt::Key_F1) {
        // F1 shows the help for the focused control's row, with the table's help as the fallback.
        HelpWindow::show(this, helpContextOf(QApplication::focusWidget()), table_.help);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zid::gui
