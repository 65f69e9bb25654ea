#pragma once
// The Print Out List: which areas to print, and the groups whose channels go with them.
#include <QDialog>
#include <functional>
#include <map>

#include "core/print/paper.h"
#include "core/print/print_selection.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace zid::gui {

struct AppContext;

class CPrintOutListDialog : public QDialog {
    Q_OBJECT
  public:
    // `preview` shows the chosen pages while the dialog waits; `setup` is Print Setup.
    CPrintOutListDialog(AppContext& context, QWidget* parent,
                        std::function<void(const print::PrintSelection&)> preview,
                        std::function<void()> setup);
    // What the boxes and range edits say now.
    print::PrintSelection selection() const;
    // For a PDF: a choice of paper, starting at `initial`, and what it says now.
    void offerPaper(print::Paper initial);
    print::Paper paper() const;

  private:
    void updateButtons();
    void setAll(bool on);
    void takeRange(bool firstEdited);

    AppContext& context_;
    std::map<unsigned, QCheckBox*> boxes_;
    QLineEdit* first_;
    QLineEdit* last_;
    QPushButton* ok_;
    QPushButton* preview_;
    QHBoxLayout* range_;
    QComboBox* paper_ = nullptr;
};

}  // namespace zid::gui
