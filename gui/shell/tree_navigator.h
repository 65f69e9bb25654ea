#pragma once
// A small window listing the editor windows; a double-click or Enter opens one.
#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace zid::gui {

class CMainFrame;
class EditorRegistry;

class CTreeNavigator : public QDialog {
    Q_OBJECT
  public:
    CTreeNavigator(CMainFrame& frame, const EditorRegistry& registry);
    QTreeWidget* tree() const { return tree_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void activate(QTreeWidgetItem* item);
    CMainFrame& frame_;
    QTreeWidget* tree_;
};

}  // namespace zid::gui
