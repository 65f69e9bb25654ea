#pragma once
// The one form view of every feature editor: built from the view's page table, it shows
// each row's value, commits edits when they are left, steps on the arrows, writes lists and
// check boxes at once, and keeps the enable rules and dependent rows current.
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "core/features/form.h"
#include "core/grid/grid_rows.h"
#include "gui/services/app_context.h"

class QTabWidget;
class QPushButton;

namespace zid::gui {

class CMSFlexGrid;

class CFeatureView : public QWidget {
    Q_OBJECT
  public:
    CFeatureView(AppContext& context, const FeatureViewTable& table, QWidget* parent = nullptr);
    QTabWidget* tabs() const { return tabs_; }
    // The grid of a page, or null; the page shown by a tab (pages may be absent).
    CMSFlexGrid* grid(int page) const;
    int pageOfTab(int tab) const;
    void refreshAll();
    // Shows one row's value again (and nothing else).
    void refreshRow(int page, int row);
    void runEnableRules(int page);
    // The help context of the row that holds a widget, or the view's.
    int helpContextOf(QWidget* widget) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round this window's controls and never stop on its frame.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct RowWidgets {
        QWidget* value = nullptr;  // edit, spin edit, combo or check box
        QWidget* label = nullptr;
    };
    void build();
    QWidget* buildGrid(int page);
    void gridChanged(int page);
    void changed(int page, int row);
    void commitEdit(int page, int row, const QString& text);
    void showMessage(int message);
    // The page and row whose value control is or holds a widget; -1 -1 for none.
    std::pair<int, int> rowOf(const QObject* widget) const;

    AppContext& context_;
    const FeatureViewTable& table_;
    FeatureContext feature_;
    QTabWidget* tabs_;
    QPushButton* close_;
    QPushButton* help_;
    std::vector<std::vector<RowWidgets>> widgets_;
    std::vector<std::unique_ptr<GridModel>> gridModels_;  // by page; null without a grid
    std::vector<CMSFlexGrid*> grids_;
    std::vector<int> tabPages_;  // the page each tab shows
    GridRows copiedRows_;        // Copy in a grid, for Paste
    bool guard_ = false;         // a commit's message box must not start another commit
};

}  // namespace zid::gui
