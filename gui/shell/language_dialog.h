#pragma once
// Setup > Language: the languages installed; the one chosen is kept for the next start.
#include <QDialog>
#include <vector>

#include "core/text/languages.h"
#include "gui/services/app_context.h"

class QListWidget;
class QMenu;

namespace zid::gui {

class CLanguageDlg : public QDialog {
    Q_OBJECT
  public:
    CLanguageDlg(AppContext& context, QWidget* parent);
    void accept() override;

  private:
    AppContext& context_;
    std::vector<InstalledLanguage> languages_;
    QListWidget* list_;
};

// The Setup menu's entry that opens the dialog.
void addLanguageEntry(QMenu* setup, AppContext& context, QWidget* parent);

}  // namespace zid::gui
