#pragma once
// The OK, Cancel and Help row of a dialog, in the program's words.
#include <functional>

class QDialog;
class QDialogButtonBox;

namespace zid::gui {

struct AppContext;

// Buttons named IDOK, IDCANCEL and IDHELP (texts 11, 12 and 14), OK the default. OK accepts
// and Cancel rejects `dialog`; Help runs `onHelp`.
QDialogButtonBox* okCancelHelpButtons(QDialog& dialog, const AppContext& context,
                                      std::function<void()> onHelp);

}  // namespace zid::gui
