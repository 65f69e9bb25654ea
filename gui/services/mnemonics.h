#pragma once
#include <QString>

// Alt+letter for every menu and menu entry: the language file names most of them without a
// marked letter, which would leave the menus out of reach of the keyboard.
class QMenu;
class QMenuBar;

namespace zid::gui {

// Marks a letter in each entry that has none: the first letter of a word, else any letter,
// not taken by another entry beside it. Entries that mark their own keep theirs.
// `reserved`: letters the bar leaves alone, held by buttons inside the main window (Alt+H
// of the windows' Help buttons); the menus themselves may use them.
void giveMnemonics(QMenuBar* bar, const QString& reserved = {});
void giveMnemonics(QMenu* menu);

// The marked letter of a text, lower case, or 0.
QChar mnemonicOf(const QString& text);

}  // namespace zid::gui
