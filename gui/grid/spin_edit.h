#pragma once
// An edit with its up-down arrows, as the form views have them: the text is committed when
// the edit is left or Enter is pressed, and each arrow click or Up/Down key is one step.
#include <QWidget>

#include "gui/grid/filtered_edit.h"

class QToolButton;

namespace zid::gui {

class SpinEdit : public QWidget {
    Q_OBJECT
  public:
    SpinEdit(int filterType, int maxLength, QWidget* parent = nullptr);
    FilteredEdit* edit() const { return edit_; }
    QString text() const { return edit_->text(); }
    // Shows a value. The typing limit does not cut what is shown: an off text ("Off") or
    // a special text ("Continuous") may be longer than the digits that can be typed.
    void setText(const QString& text);
    // The number of characters that can be typed (0: no limit).
    void setLimit(int limit) { limit_ = limit; }
    // The arrows get the spin's control id; the edit keeps the widget's own.
    void setIds(const QString& editId, const QString& spinId);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    void committed(const QString& text);
    void stepped(int direction);

  private:
    FilteredEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int limit_;
};

}  // namespace zid::gui
