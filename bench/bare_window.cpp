// The yardstick of the start-up benchmark: a bare Qt program that shows an empty main
// window and exits as soon as it is shown.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    return app.exec();
}
