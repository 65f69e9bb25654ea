#pragma once
// The channel information window: the current group's name and the free area, the grid of
// its channels, and the buttons to change group or open the edit windows.
#include <QWidget>
#include <memory>

#include "app/app_context.h"
#include "channels/channel_grid.h"

class QLabel;

namespace zid::gui {

class CMSFlexGrid;

class CChInfoView : public QWidget {
    Q_OBJECT
  public:
    explicit CChInfoView(AppContext& context, QWidget* parent = nullptr);
    ~CChInfoView() override;

    CMSFlexGrid* grid() const { return grid_; }
    int group() const { return model_->group(); }
    void showGroup(int g);
    void refresh();

  private:
    void showMessage(int message);
    void updateGroupLine();

    AppContext& context_;
    std::unique_ptr<ChannelGridModel> model_;
    CMSFlexGrid* grid_;
    QLabel* groupName_;
    QLabel* freeArea_;
};

}  // namespace zid::gui
