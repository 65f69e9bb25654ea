/*
 * Builds the start-up splash: a picture painted once into a pixmap from three lines of the current
 * texts, shown frameless and on top at the centre of the primary screen. An application-wide event
 * filter closes it on the first key or mouse press anywhere, or when some other modal widget is
 * shown. A five-second timer closes it otherwise, and closing deletes it, which removes the
 * filter.
 */
#include "gui/shell/splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "gui/services/app_context.h"

namespace zid::gui {

namespace {

// The program's picture, drawn rather than stored: a radio head on a dark blue field.
QPixmap drawPicture(const AppContext& context) {
    // Fixed at 420 by 220 pixels; the constructor sizes the window to match.
    QPixmap pixmap(420, 220);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(16, 42, 86));
    sky.setColorAt(1, QColor(6, 18, 40));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QPen(QColor(150, 170, 200), 2));
    p.setBrush(QColor(40, 44, 52));
    p.drawRoundedRect(QRect(280, 28, 120, 60), 8, 8);
    p.setBrush(QColor(120, 200, 120));
    p.drawRect(QRect(292, 38, 60, 18));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QRect(294 + i * 24, 64, 12, 12));
    QFont title("Arial", 26, QFont::DemiBold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 40, 220, 50), Qt::AlignLeft | Qt::AlignVCenter, "ZID");
    QFont line("Arial");
    line.setPixelSize(16);
    line.setWeight(QFont::Medium);
    p.setFont(line);
    p.drawText(QRect(24, 110, 380, 24), Qt::AlignLeft, context.text(2));
    p.drawText(QRect(24, 140, 380, 24), Qt::AlignLeft, context.text(3));
    p.drawText(QRect(24, 170, 380, 24), Qt::AlignLeft, context.text(4));
    return pixmap;
}

}  // namespace

CSplashWnd::CSplashWnd(const AppContext& context)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(drawPicture(context)) {
    setObjectName("CSplashWnd");
    setAttribute(Qt::WA_DeleteOnClose);
    // The keys stay with the main window behind it, so nothing typed at start-up is lost.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(picture_.size());
    // Centres by moving the window's own centre onto the screen's; with no primary screen it stays
    // where Qt puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Installed on the application, so presses meant for any window reach this filter, not just
    // those on the splash.
    qApp->installEventFilter(this);
    QTimer::singleShot(5000, this, &QWidget::close);
}

CSplashWnd::~CSplashWnd() {
    qApp->removeEventFilter(this);
}

CSplashWnd* CSplashWnd::showSplash(const AppContext& context) {
    auto* splash = new CSplashWnd(context);
    splash->show();
    return splash;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            close();
            break;
        case QEvent::Show:
            // A message at start-up (a file that cannot be opened) must not sit under the
            // splash, which stays on top.
            if (watched != this && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->isModal())
                close();
            break;
        default:
            break;
    }
    // Never consumes the event, so the key or click that closes the splash still reaches its own
    // window.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zid::gui
