// The channel grid: filling it with a group of 254 channels ("kwkw") and redrawing after a
// paste of 100 rows, in milliseconds, each against the same work on an empty group.
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "gui/channels/ch_info_view.h"
#include "gui/channels/editors.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/editor_registry.h"
#include "gui/services/qt_settings_store.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/startup.h"

using namespace zid;
using namespace zid::gui;
using bench::ms;
using bench::showAndPaint;

// Reports two ratios. The first compares filling the grid with the full group 0 against an empty
// group. The second compares pasting and redrawing 100 filled rows against pasting 100 empty ones.
int main(int argc, char** argv) {
    // The platform has to be set before QApplication is built, because the platform plugin is
    // chosen in its constructor; this lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchProgram program;
    if (!program.view) return 1;
    CChInfoView* view = program.view;
    AppContext& context = program.context;

    // BenchProgram fills only group 0, so group 5 is empty.
    const double full = showAndPaint(*view, 0);
    const double empty = showAndPaint(*view, 5);
    std::printf("fill 254-channel group: %.2f ms   empty group: %.2f ms   ratio %.2f\n", full,
                empty, full / empty);

    // Paste 100 rows into an empty group, then redraw.
    RadioImage& image = context.image;
    // Each round deletes channels, so the full group 0 is saved here and restored at the start of
    // every round.
    const ImageCopy withFull = image.working();
    double paste = 1e9, emptyPaste = 1e9;
    for (int i = 0; i < 10; ++i) {
        image.working() = withFull;
        // This leaves channels 0 to 99 in group 0.
        for (int c = 100; c < 254; ++c) ChannelStore(image).deleteChannel(0, c);
        context.rowBuffer.copy(image, 0, 0, 99);
        // Showing group 7 gives the paste a target other than group 0; the clock starts only after
        // this switch.
        view->showGroup(7);
        QElapsedTimer t;
        t.start();
        view->grid()->onPasteRows(0, 0);
        view->grid()->viewport()->repaint();
        QApplication::processEvents();
        // The best of the 10 rounds is kept for each kind of paste.
        paste = std::min(paste, ms(t));
        context.rowBuffer.copy(image, 9, 0, 99);  // 100 empty rows
        view->showGroup(8);
        QElapsedTimer e;
        e.start();
        view->grid()->onPasteRows(0, 0);
        view->grid()->viewport()->repaint();
        QApplication::processEvents();
        emptyPaste = std::min(emptyPaste, ms(e));
    }
    std::printf(
        "paste 100 rows + redraw: %.2f ms   paste of 100 empty rows: %.2f ms   ratio %.2f\n", paste,
        emptyPaste, paste / emptyPaste);
    return 0;
}
