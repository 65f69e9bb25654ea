// The yardstick of the start-up benchmark: a bare Qt program that shows an empty main
// window and exits as soon as that window has been painted once. Left to a zero timer
// alone, it would exit before its first paint and measure less than zid does, which
// paints its window, toolbar and channel information window before it exits.
// With --text it also shows one line in its status bar: the least a window with any text
// pays (the font database, one font, its glyphs), printed beside the yardstick, not in it.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <cstring>

namespace {

class ExitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) window.statusBar()->showMessage("Ready");
    ExitAfterFirstPaint exitAfterPaint;
    window.installEventFilter(&exitAfterPaint);
    window.showMaximized();
    return app.exec();
}
