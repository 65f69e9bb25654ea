// Opening the memory map of the deck's whole image (1024 lines) until it is painted, in
// milliseconds, against filling the channel grid with a 254-channel group in the same run.
#include <cstdio>

#include "bench/bench_support.h"
#include "gui/link/memory_map_dialog.h"

using namespace zid;
using namespace zid::gui;
using bench::ms;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BenchProgram program;
    if (!program.view) return 1;

    const double grid = bench::showAndPaint(*program.view, 0);
    double map = 1e9;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        CMemoryMapDlg dialog(program.context, kMemoryDeck, program.frame.get());
        dialog.show();
        dialog.grid()->viewport()->repaint();
        QApplication::processEvents();
        map = std::min(map, ms(t));
        dialog.close();
    }
    std::printf(
        "open memory map (16384 bytes): %.2f ms   fill 254-channel grid: %.2f ms   "
        "ratio %.2f   (aim: under 50 ms)\n",
        map, grid, map / grid);
    return 0;
}
