#pragma once
// Undo and redo for every edit of the configuration. Windows edit the image in place; this
// notes the image after each user event, command and change signal, and when the bytes
// moved, that is one step on the stack. No editor has to do anything for it.
#include <QObject>
#include <QPointer>
#include <QUndoStack>
#include <optional>
#include <string>
#include <utility>

#include "core/features/image_history.h"
#include "gui/services/app_context.h"

class QAction;
class QKeyEvent;

namespace zid::gui {

class UndoHistory : public QObject {
    Q_OBJECT
  public:
    // `window`: the main window, whose keys and focus are watched.
    UndoHistory(AppContext& context, QWidget* window);
    ~UndoHistory() override;

    QUndoStack& stack() { return stack_; }
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // Records the edit made since the last step, if any.
    void checkpoint();
    // Records it once the event being handled is done.
    void scheduleCheckpoint();
    // A new, opened or read configuration: nothing to take back.
    void restart();
    // Records what the program changed on its own since the last step as part of that step.
    void amendLastStep();
    // The configuration was saved as it is now (what saving wrote into it is amended).
    void markSaved();
    void undo();
    void redo();
    // The window is going: stop watching it and stop telling it anything.
    void detach();

    // Used by the steps: puts a state back, and the file name with it when given.
    void put(const ImageState& state, const std::optional<std::string>& fileName);

  signals:
    // A state was put back; `modelChanged` when it names another model.
    void restored(bool modelChanged);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isUndoKey(const QKeyEvent& key) const;
    // Ends the entry being typed in, so that its value is a step of its own.
    QPointer<QWidget> commitTyping();
    void refocus(QPointer<QWidget> widget);

    AppContext& context_;
    QWidget* window_;
    ImageHistory history_;
    QUndoStack stack_;
    QAction* undo_;
    QAction* redo_;
    bool pending_ = false;
    // The file name at the last step, and its pair with the current one.
    std::string lastName_;
    std::pair<std::string, std::string> takeNames() const;
};

}  // namespace zid::gui
