#pragma once
// Where the keys go when a window of the program closes: every dialog, message box,
// progress dialog, file dialog and the splash pass through here, so none of them has to
// see to it on its own.
#include <QObject>
#include <QPointer>
#include <map>

class QWidget;

namespace zid::gui {

class FocusKeeper : public QObject {
  public:
    // Watches every window of the application for as long as `mainWindow` lives.
    explicit FocusKeeper(QWidget* mainWindow);
    ~FocusKeeper() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Before {
        QPointer<QWidget> window;  // active when the closing window opened
        QPointer<QWidget> focus;   // its focus widget then
        QPointer<QWidget> owner;   // the widget the closing window was shown for
    };
    void opened(QWidget* window);
    void closed(QWidget* window);
    void giveBack(const Before& before);
    void keysToActiveEditor();

    QWidget* main_;
    std::map<QWidget*, Before> open_;
    // Closed while another window had the keys; the window system may still activate them
    // late, and then the keys go back from there.
    std::map<QWidget*, Before> closedUnseen_;
};

}  // namespace zid::gui
