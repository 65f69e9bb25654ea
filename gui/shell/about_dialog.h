#pragma once
#include <QDialog>

#include "gui/services/app_context.h"

namespace zid::gui {

// The About box: the program's icon and its six lines from the language file.
class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    CAboutDlg(AppContext& context, QWidget* parent);
};

}  // namespace zid::gui
