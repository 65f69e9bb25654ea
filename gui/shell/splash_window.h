#pragma once
// The start-up picture: closes after five seconds, or at the first key or mouse press.
#include <QWidget>

namespace zid::gui {

struct AppContext;

class CSplashWnd : public QWidget {
    Q_OBJECT
  public:
    explicit CSplashWnd(const AppContext& context);
    ~CSplashWnd() override;
    // Shows the splash window over the application until it closes itself.
    static CSplashWnd* showSplash(const AppContext& context);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace zid::gui
