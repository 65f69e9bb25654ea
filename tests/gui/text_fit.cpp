/*
 * Finds texts that do not fit their widgets and menu access keys that clash, for GUI tests to
 * assert on. cutTexts walks a window and its shown descendants, compares the width or height each
 * text needs with the space it has, and returns one line per shortfall. shownTexts gathers the
 * texts a window shows, and accelClashes groups each menu's visible actions by access-key letter,
 * recursing into submenus. All three pass texts through plain(), so mnemonic markers and shortcuts
 * after a tab never count as shown text.
 */
#include "tests/gui/text_fit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>

namespace zid::gui::test {

namespace {

// "Save &As\tCtrl+S" becomes "Save As". "&&" is parked as \x01 so that it survives removing the
// single markers and comes back as a literal "&".
QString plain(QString text) {
    text.remove(QRegularExpression("\\t.*$"));  // a shortcut after a tab
    text.replace("&&", "\x01").remove('&').replace("\x01", "&");
    return text.trimmed();
}

// Gives, for example, "QLabel #title 'text'"; the " #name" part appears only when the widget has
// an object name.
QString describe(const QWidget& w, const QString& text) {
    QString name = w.objectName().isEmpty() ? QString() : " #" + w.objectName();
    return QString("%1%2 '%3'").arg(w.metaObject()->className(), name, text);
}

// Visible relative to the window, so this works before the window is on screen. Widgets of zero
// width are skipped.
bool shown(const QWidget& w, const QWidget& window) {
    return w.isVisibleTo(&window) && w.width() > 0;
}

// For multi-line header texts only the longest line sets the needed width.
int widestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

template <class F>
void eachHeaderSection(QHeaderView& h, F f) {
    if (!h.model()) return;
    for (int i = 0; i < h.count(); ++i) {
        // Hidden sections and sections of zero size show nothing, so they are skipped.
        if (h.isSectionHidden(i) || h.sectionSize(i) <= 0) continue;
        f(i, h.model()->headerData(i, h.orientation(), Qt::DisplayRole).toString());
    }
}

}  // namespace

QStringList cutTexts(QWidget& window) {
    QStringList cut;
    auto report = [&](const QWidget& w, const QString& text, int need, int has) {
        // Only a real shortfall is reported; a text that needs exactly the space it has fits.
        if (need > has)
            cut << describe(w, text) + QString(" needs %1 px, has %2").arg(need).arg(has);
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // The window itself is checked as well as its children.
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (!shown(*w, window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Labels showing a pixmap or no text have nothing to measure.
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            if (l->wordWrap()) {
                // A word-wrapped label is measured by the height it needs at its current width,
                // not by its width.
                const int height = l->heightForWidth(l->contentsRect().width());
                if (height > 0) report(*l, l->text(), height, l->contentsRect().height());
            } else {
                report(*l, l->text(), l->minimumSizeHint().width(), l->width());
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            report(*b, b->text(), b->sizeHint().width(), b->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty()) continue;
            report(*g, g->title(), g->minimumSizeHint().width(), g->width());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                // The needed width is the text without its markers plus the style's horizontal tab
                // padding.
                const int need = t->fontMetrics().horizontalAdvance(plain(t->tabText(i))) +
                                 t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
                report(*t, t->tabText(i), need, t->tabRect(i).width());
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Editable combos are skipped.
            if (c->isEditable() || c->currentText().isEmpty()) continue;
            report(*c, c->currentText(), c->sizeHint().width(), c->width());
        } else if (auto* v = qobject_cast<QTableView*>(w)) {
            // The cells in view, measured as the view measures them for a column's size.
            QAbstractItemModel* m = v->model();
            // The cast lets the test call sizeHintForColumn, which QTableView declares protected
            // but QAbstractItemView makes public.
            const auto* view = static_cast<const QAbstractItemView*>(v);
            for (int col = 0; m && col < m->columnCount(); ++col) {
                if (v->isColumnHidden(col) || v->columnWidth(col) <= 0) continue;
                report(*v, m->headerData(col, Qt::Horizontal).toString() + " (cells)",
                       view->sizeHintForColumn(col), v->columnWidth(col));
            }
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // The header margin counts on both sides of the text.
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            eachHeaderSection(*h, [&](int i, const QString& text) {
                if (text.isEmpty()) return;
                if (h->orientation() == Qt::Horizontal) {
                    report(*h, text, widestLine(h->fontMetrics(), text) + margin, h->sectionSize(i));
                    // A horizontal header must also be tall enough for one font line per line of
                    // its text.
                    const int lines = static_cast<int>(text.count('\n')) + 1;
                    report(*h, text, lines * h->fontMetrics().height(), h->height());
                } else {
                    // Vertical header sections share the header's width.
                    report(*h, text, widestLine(h->fontMetrics(), text) + margin, h->width());
                }
            });
        }
    }
    return cut;
}

QStringList shownTexts(QWidget& window) {
    QStringList texts;
    auto add = [&](const QString& text) {
        const QString p = plain(text);
        if (!p.isEmpty()) texts << p;
    };
    add(window.windowTitle());
    // The window is not added to the list here, because its title was already taken above.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!shown(*w, window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Rich text is turned into its plain text through QTextDocument, so markup never shows
            // as text.
            if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) {
                QTextDocument doc;
                doc.setHtml(l->text());
                add(doc.toPlainText());
            } else {
                add(l->text());
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            add(b->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            add(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            eachHeaderSection(*h, [&](int, const QString& text) { add(text); });
        } else if (w->isWindow() || w->inherits("QMdiSubWindow")) {
            add(w->windowTitle());
        }
    }
    return texts;
}

namespace {

void menuClashes(QMenu& menu, const QString& path, QStringList& clashes) {
    QMap<QChar, QStringList> byKey;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString text = a->text();
        // The key is the character after the first "&" that is not followed by another "&". It is
        // lower-cased, so "F" and "f" clash.
        const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
        if (at >= 0) byKey[text.at(at + 1).toLower()] << plain(text);
        // Each submenu is checked in its own scope, with a path such as "File > Recent".
        if (a->menu()) menuClashes(*a->menu(), path + " > " + plain(text), clashes);
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QString("%1: %2 in %3").arg(path, it.key(), it.value().join(", "));
}

}  // namespace

QStringList accelClashes(QMenuBar& bar) {
    QStringList clashes;
    // Menu-bar titles get their own map, so a letter used in the bar and again inside a menu is
    // not a clash.
    QMap<QChar, QStringList> top;
    for (QAction* a : bar.actions()) {
        if (!a->isVisible()) continue;
        const QString text = a->text();
        const qsizetype at = text.indexOf(QRegularExpression("&[^&]"));
        if (at >= 0) top[text.at(at + 1).toLower()] << plain(text);
        if (a->menu()) menuClashes(*a->menu(), plain(text), clashes);
    }
    for (auto it = top.cbegin(); it != top.cend(); ++it)
        if (it.value().size() > 1)
            clashes << QString("menu bar: %1 in %2").arg(it.key(), it.value().join(", "));
    return clashes;
}

}  // namespace zid::gui::test
