#pragma once
// The group edit window: name, time-out timer and its times, signalling and Group Add.
#include <QWidget>

#include "core/channels/group_fields.h"
#include "gui/channels/channel_target.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace zid::gui {

class FilteredEdit;
class SpinEdit;

class CGrEditView : public QWidget, public ChannelTarget {
    Q_OBJECT
  public:
    explicit CGrEditView(AppContext& context, QWidget* parent = nullptr);
    void showGroup(int g) override;
    void showChannel(int g, int) override { showGroup(g); }
    void refresh();
    int group() const override { return group_; }
    int channel() const override { return -1; }  // a whole group

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    AppContext& context_;
    GroupFields fields_;
    int group_ = 0;
    QLabel* number_;
    FilteredEdit* name_;
    SpinEdit* times_[4];
    QComboBox* signalling_;
    QCheckBox* groupAdd_;
};

}  // namespace zid::gui
