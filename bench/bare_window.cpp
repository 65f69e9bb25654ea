// The yardstick of the start-up benchmark: a bare Qt program that shows an empty main
// window and exits as soon as that window has been painted once. Left to a zero timer
// alone, it would exit before its first paint and measure less than zid does, which
// paints its window, toolbar and channel information window before it exits.
// Two more windows are printed beside the yardstick, not in it:
//   --text         one line in the status bar: the least a window with any text pays (the
//                  font database, one font, its glyphs);
//   --same-window  what zid shows at start-up built from plain Qt widgets with none of
//                  zid's own code: menu titles, toolbar, a channel grid in an MDI window
//                  with a bold title, the status bar. What that costs, no change to zid
//                  can take away without dropping something from the screen.
#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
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

// The channel grid's shape: numbered rows, eight named columns, the cells empty as in a
// new configuration.
class ChannelTable : public QAbstractTableModel {
  public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 254; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == 0) return index.row() + 1;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const names[] = {"CH",     "RX Freq.",     "TX Freq.",  "Decode",
                                            "Encode", "Channel Name", "Group Add", "Signaling"};
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal) return names[section];
        return {};
    }
};

void buildSameWindow(QMainWindow& window) {
    for (const char* title : {"&File", "&Model", "&Edit", "&Channel Function", "&Program", "&Setup",
                              "&View", "&Window", "&Help"})
        window.menuBar()->addMenu(title)->addAction("...");
    // One image file per icon, at the size shown: the style's own icons read every size
    // they have (up to 128 pixels) when made, which zid does not pay either.
    QToolBar* tools = window.addToolBar("Tools");
    for (const char* stem : {"file", "standardbutton-open", "standardbutton-save", "left", "right",
                             "file", "down", "up", "file"})
        tools->addAction(
            QIcon(QString(":/qt-project.org/styles/commonstyle/images/%1-32.png").arg(stem)), "");

    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* form = new QWidget;
    auto* rows = new QVBoxLayout(form);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Group Name"));
    auto* group = new QLineEdit("1:");
    group->setReadOnly(true);
    top->addWidget(group);
    top->addWidget(new QLabel("Free Area = 2560 Bytes"));
    top->addStretch();
    rows->addLayout(top);
    auto* grid = new QTableView;
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    grid->setModel(new ChannelTable);
    grid->setCurrentIndex(grid->model()->index(0, 1));
    rows->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    for (const char* label : {"Grp Up", "Grp Dn"}) buttons->addWidget(new QPushButton(label));
    buttons->addStretch();
    for (const char* label : {"Channel Edit", "Grp Edit"})
        buttons->addWidget(new QPushButton(label));
    rows->addLayout(buttons);
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->setWindowTitle("Channel Information");
    sub->resize(730, 490);
    sub->show();

    window.statusBar()->addWidget(new QLabel("/dev/ttyS0"), 1);
    window.statusBar()->addPermanentWidget(new QLabel("13 Dec 2026"));
    window.statusBar()->addPermanentWidget(new QLabel("15:06:50 UTC"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) window.statusBar()->showMessage("Ready");
    if (argc > 1 && std::strcmp(argv[1], "--same-window") == 0) buildSameWindow(window);
    ExitAfterFirstPaint exitAfterPaint;
    window.installEventFilter(&exitAfterPaint);
    window.showMaximized();
    return app.exec();
}
