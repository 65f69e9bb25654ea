#pragma once
// An edit with its up-down arrows, as the form views have them: the text is committed when
// the edit is left or Enter is pressed, and each arrow click is one step.
#include <QWidget>

#include "grid/filtered_edit.h"

class QToolButton;

namespace zid::gui {

class SpinEdit : public QWidget {
    Q_OBJECT
  public:
    SpinEdit(int filterType, int maxLength, QWidget* parent = nullptr);
    FilteredEdit* edit() const { return edit_; }
    QString text() const { return edit_->text(); }
    void setText(const QString& text) { edit_->setText(text); }
    // The arrows get the spin's control id; the edit keeps the widget's own.
    void setIds(const QString& editId, const QString& spinId);

  signals:
    void committed(const QString& text);
    void stepped(int direction);

  private:
    FilteredEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace zid::gui
