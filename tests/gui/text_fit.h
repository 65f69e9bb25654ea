#pragma once
// What a window shows of its words: whether each fits the room it is given, and which texts
// a person reads there. Used to check a language's windows.
#include <QString>
#include <QStringList>

class QMenuBar;
class QWidget;

namespace zid::gui::test {

// "kind 'text' needs N px, has M" for every visible label, button, check box, group box title,
// tab and header section of `window` whose text does not fit.
QStringList cutTexts(QWidget& window);

// Every text `window` shows in such widgets, its title and its headers, without "&" marks.
QStringList shownTexts(QWidget& window);

// "menu: x in A, B" for every menu of the bar (and its submenus) in which two entries share an
// accelerator letter.
QStringList accelClashes(QMenuBar& bar);

}  // namespace zid::gui::test
