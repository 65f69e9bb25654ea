#pragma once
// Key Assignment: the key grid of each head with its in-cell function list, the Up/Down
// knob, and a picture of the head that marks the selected key in red.
#include <QWidget>
#include <memory>
#include <vector>

#include "core/features/key_assignment.h"
#include "gui/services/app_context.h"

class QComboBox;
class QLabel;
class QTabBar;

namespace zid::gui {

class CMSFlexGrid;

class CKeyView : public QWidget {
    Q_OBJECT
  public:
    explicit CKeyView(AppContext& context, QWidget* parent = nullptr);
    ~CKeyView() override;
    void showHead(int head);
    CMSFlexGrid* grid() const { return grid_; }
    int highlightedKey() const { return highlighted_; }
    QPixmap picture() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void refresh();
    void updatePicture();

    AppContext& context_;
    std::unique_ptr<KeyGridModel> model_;
    QTabBar* tabs_;
    CMSFlexGrid* grid_;
    QComboBox* knob_;
    QLabel* picture_;
    int highlighted_ = 0;
    std::vector<int> copied_;  // function codes of the rows last copied
};

}  // namespace zid::gui
