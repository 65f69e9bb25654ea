#include "gui/services/undo_history.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QUndoCommand>

namespace zid::gui {

namespace {

// One edit: the states before and after it.
class ImageStepCommand : public QUndoCommand {
  public:
    // `amends`: a change the program made on its own (names padded for saving) belongs to
    // the edit before it.
    // `names`: the file name before and after (a model change names the file anew).
    ImageStepCommand(UndoHistory& history, ImageStep step, std::pair<std::string, std::string> names,
                     bool amends = false)
        : history_(history), step_(std::move(step)), names_(std::move(names)), amends_(amends) {}
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ImageStepCommand*>(other);
        if (!next->amends_) return false;
        step_.after = next->step_.after;
        names_.second = next->names_.second;
        return true;
    }
    void undo() override { history_.put(step_.before, fileName(names_.first)); }
    void redo() override {
        // Pushed after the edit was made: only a later redo puts the state back.
        if (made_) history_.put(step_.after, fileName(names_.second));
        made_ = true;
    }

  private:
    // A step that did not rename the file leaves the name alone (a Save As since then holds).
    std::optional<std::string> fileName(const std::string& name) const {
        if (names_.first == names_.second) return std::nullopt;
        return name;
    }
    UndoHistory& history_;
    ImageStep step_;
    std::pair<std::string, std::string> names_;
    bool amends_;
    bool made_ = false;
};

}  // namespace

UndoHistory::UndoHistory(AppContext& context, QWidget* window)
    : QObject(window),
      context_(context),
      window_(window),
      history_(context.image),
      lastName_(context.file.fileName) {
    stack_.setUndoLimit(kUndoDepth);
    undo_ = new QAction(context.text(1202), this);
    undo_->setObjectName("undo");
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo_->setEnabled(false);
    redo_ = new QAction(context.text(1203), this);
    redo_->setObjectName("redo");
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo_->setEnabled(false);
    connect(&stack_, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&stack_, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(undo_, &QAction::triggered, this, &UndoHistory::undo);
    connect(redo_, &QAction::triggered, this, &UndoHistory::redo);
    // Editors write as the user leaves a field or a dialog, and announce what they changed.
    connect(qApp, &QApplication::focusChanged, this, &UndoHistory::scheduleCheckpoint);
    connect(context.notifier.get(), &ChangeNotifier::channelsChanged, this,
            &UndoHistory::scheduleCheckpoint);
    connect(context.notifier.get(), &ChangeNotifier::imageReplaced, this,
            &UndoHistory::scheduleCheckpoint);
    qApp->installEventFilter(this);
}

UndoHistory::~UndoHistory() {
    detach();
}

void UndoHistory::detach() {
    qApp->removeEventFilter(this);
    qApp->disconnect(this);
    context_.notifier->disconnect(this);
    stack_.disconnect();  // clearing the stack as it goes signals a clean change
    disconnect();
}

void UndoHistory::checkpoint() {
    if (std::optional<ImageStep> step = history_.takeStep(context_.image))
        stack_.push(new ImageStepCommand(*this, std::move(*step), takeNames()));
    lastName_ = context_.file.fileName;
}

std::pair<std::string, std::string> UndoHistory::takeNames() const {
    return {lastName_, context_.file.fileName};
}

void UndoHistory::scheduleCheckpoint() {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            checkpoint();
        },
        Qt::QueuedConnection);
}

void UndoHistory::restart() {
    stack_.clear();
    history_.restart(context_.image);
    lastName_ = context_.file.fileName;
}

void UndoHistory::amendLastStep() {
    if (std::optional<ImageStep> step = history_.takeStep(context_.image))
        stack_.push(new ImageStepCommand(*this, std::move(*step), takeNames(), true));
    lastName_ = context_.file.fileName;
}

void UndoHistory::markSaved() {
    amendLastStep();  // saving stamps the program's version into the image
    stack_.setClean();
}

void UndoHistory::undo() {
    const auto typed = commitTyping();
    checkpoint();
    stack_.undo();
    refocus(typed);
}

void UndoHistory::redo() {
    const auto typed = commitTyping();
    checkpoint();
    stack_.redo();
    refocus(typed);
}

void UndoHistory::put(const ImageState& state, const std::optional<std::string>& fileName) {
    const bool modelChanged = modelRecordDiffers(context_.image.working(), *state);
    history_.restore(context_.image, state);
    if (fileName) context_.file.fileName = lastName_ = *fileName;
    emit context_.notifier->imageReplaced();
    emit restored(modelChanged);
}

QPointer<QWidget> UndoHistory::commitTyping() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window_ || qobject_cast<QAbstractItemView*>(focus)) return {};
    // A cell's editor goes when it is left: the grid takes the focus back.
    QWidget* back = focus;
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) back = w;
    QPointer<QWidget> kept(back);
    focus->clearFocus();  // leaving the field commits it, as a click elsewhere would
    return kept;
}

void UndoHistory::refocus(QPointer<QWidget> widget) {
    if (widget && widget->isVisible() && widget->isEnabled()) widget->setFocus();
}

bool UndoHistory::isUndoKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    return (undo_->isEnabled() && undo_->shortcuts().contains(pressed)) ||
           (redo_->isEnabled() && redo_->shortcuts().contains(pressed));
}

bool UndoHistory::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // A text field would keep Ctrl+Z for its own typing: the configuration's undo
            // comes first (it ends the typing too).
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == window_ &&
                isUndoKey(*static_cast<QKeyEvent*>(event))) {
                event->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Whatever a user event changed is one step, once the event is handled.
            scheduleCheckpoint();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace zid::gui
