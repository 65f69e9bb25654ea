/*
 * Marks an Alt letter in menu entries that have none, one menu at a time, down the whole tree.
 * Letters already marked in a menu are taken first, plus the reserved ones at the bar's level.
 * Each unmarked entry then gets the first free letter at a word start, else any free letter.
 */
#include "gui/services/mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace zid::gui {

QChar mnemonicOf(const QString& text) {
    // Stops one short of the end, so a trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;  // "&&" is an ampersand shown
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

namespace {

void mark(const QList<QAction*>& actions, const QString& reserved = {}) {
    QSet<QChar> taken;
    // Letters compare in lower case; the reservation applies only to the bar's own level, since
    // submenus are marked with none.
    for (const QChar c : reserved) taken.insert(c.toLower());
    for (QAction* a : actions)
        if (const QChar m = mnemonicOf(a->text()); !m.isNull()) taken.insert(m);
    for (QAction* a : actions) {
        if (a->isSeparator() || a->text().isEmpty() || !mnemonicOf(a->text()).isNull()) continue;
        const QString text = a->text();
        // The shortcut shown after a tab is not part of the name.
        const qsizetype end = text.contains('\t') ? text.indexOf('\t') : text.size();
        qsizetype chosen = -1;
        // Example: with "f" taken, "File Open" gets its mark before "O" in the word-start pass;
        // "Ff" with "f" taken finds nothing in either pass.
        for (int pass = 0; pass < 2 && chosen < 0; ++pass)
            for (qsizetype i = 0; i < end && chosen < 0; ++i) {
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                if (text[i].isLetterOrNumber() && (pass == 1 || wordStart) &&
                    !taken.contains(text[i].toLower()))
                    chosen = i;
            }
        // An entry whose letters are all taken stays without a mnemonic.
        if (chosen < 0) continue;
        taken.insert(text[chosen].toLower());
        a->setText(QString(text).insert(chosen, '&'));
    }
}

}  // namespace

void giveMnemonics(QMenuBar* bar, const QString& reserved) {
    mark(bar->actions(), reserved);
    for (QAction* a : bar->actions())
        if (a->menu()) giveMnemonics(a->menu());
}

void giveMnemonics(QMenu* menu) {
    mark(menu->actions());
    for (QAction* a : menu->actions())
        if (a->menu()) giveMnemonics(a->menu());
}

}  // namespace zid::gui
