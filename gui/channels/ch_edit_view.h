#pragma once
// The channel edit window: every setting of one channel, chosen by group and channel number.
#include <QWidget>
#include <map>

#include "core/channels/channel_fields.h"
#include "gui/channels/channel_target.h"
#include "gui/services/app_context.h"

class QCheckBox;
class QComboBox;

namespace zid::gui {

class FilteredEdit;
class SpinEdit;

class CChEditView : public QWidget, public ChannelTarget {
    Q_OBJECT
  public:
    explicit CChEditView(AppContext& context, QWidget* parent = nullptr);
    void showChannel(int g, int c) override;
    void showGroup(int g) override { showChannel(g, channel_); }
    void refresh();
    int group() const override { return group_; }
    int channel() const override { return channel_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void applyText(ChannelField f, FilteredEdit* edit);
    void showMessage(int message);
    void changed();

    AppContext& context_;
    ChannelFields fields_;
    int group_ = 0;
    int channel_ = 0;
    bool applying_ = false;  // a message box of one apply must not start another
    SpinEdit* groupEdit_;
    SpinEdit* channelEdit_;
    FilteredEdit* receive_;
    FilteredEdit* transmit_;
    FilteredEdit* name_;
    QComboBox* decode_;
    QComboBox* encode_;
    QComboBox* power_;
    QComboBox* width_;
    QComboBox* signalling_;
    SpinEdit* scrambler_;
    std::map<ChannelField, QCheckBox*> checks_;
    std::map<ChannelField, SpinEdit*> lists_;
};

}  // namespace zid::gui
