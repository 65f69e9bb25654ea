#pragma once
// The one delegate of the program's grids: it makes each cell's editor from what the core
// says of the cell (a filtered edit, a list, an editable list), fills it with the cell's text
// and commits it through the model. Tab commits and moves on, Enter commits, Esc restores.
#include <QPointer>
#include <QStyledItemDelegate>

namespace zid::gui {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // The editor last made; the view knows whether it is still open.
    QWidget* lastEditor() const { return editor_; }
    // Where typed keys go in an editor: the text part of an editable list, else the editor.
    static QWidget* keyTarget(QWidget* editor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    mutable QPointer<QWidget> editor_;
};

}  // namespace zid::gui
