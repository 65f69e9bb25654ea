#pragma once
// The channel information window: the current group's name and the free area, the grid of
// its channels, and the buttons to change group or open the edit windows.
#include <QWidget>
#include <memory>

#include "core/channels/channel_grid.h"
#include "gui/channels/channel_target.h"
#include "gui/services/app_context.h"

class QLabel;

namespace zid::gui {

class CMSFlexGrid;

class CChInfoView : public QWidget, public ChannelTarget {
    Q_OBJECT
  public:
    explicit CChInfoView(AppContext& context, QWidget* parent = nullptr);
    ~CChInfoView() override;

    CMSFlexGrid* grid() const { return grid_; }
    // ChannelTarget: the group shown and the grid's current row.
    int group() const override { return model_->group(); }
    int channel() const override;
    void showGroup(int g) override;
    void showChannel(int g, int c) override;
    void commitEdit() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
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
