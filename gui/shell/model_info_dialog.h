#pragma once
// The Model Information dialog: heads, bands, models, frequency types and option boards.
#include <QDialog>

#include "core/features/model_info.h"
#include "gui/services/app_context.h"

class QComboBox;
class QRadioButton;

namespace zid::gui {

class CModelInfoDlg : public QDialog {
    Q_OBJECT
  public:
    CModelInfoDlg(AppContext& context, QWidget* parent);
    const ModelInfoState& state() const { return state_; }
    // The change class applied by the last OK (for the main window to follow up).
    int appliedClass() const { return applied_; }
    void accept() override;

  private:
    void fill();
    void fillModels(QComboBox* combo, std::optional<int> leaveOut, int selected);
    void fillTypes(QComboBox* combo, int model, std::optional<int> selected);

    AppContext& context_;
    ModelInfoState state_;
    int applied_ = -1;
    bool filling_ = false;
    QRadioButton *singleHead_, *dualHead_, *singleBand_, *dualBand_;
    QComboBox *head1_, *head2_, *model1_, *type1_, *option1_, *model2_, *type2_, *option2_;
};

}  // namespace zid::gui
