#pragma once
// A line edit that takes only what its character filter accepts, in the case the filter
// wants, and selects its whole text when it gets the focus.
#include <QLineEdit>

namespace zid::gui {

class FilteredEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FilteredEdit(int filterType, QWidget* parent = nullptr);
    void setFilterType(int type) { filter_ = type; }
    int filterType() const { return filter_; }
    // Pastes the clipboard's first line as if it were typed.
    void paste();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Types one character through the filter; false when the filter refuses it.
    bool typeCharacter(QChar c);
    int filter_;
    // The select-all of a focus change waits for the event loop (a mouse click would undo
    // it at once); a key typed before then wins, or the first character would be selected
    // and replaced by the second.
    bool selectPending_ = false;
};

}  // namespace zid::gui
