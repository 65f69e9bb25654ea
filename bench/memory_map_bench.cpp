// Opening the memory map of the deck's whole image (1024 lines) until it is painted, in
// milliseconds, against filling the channel grid with a 254-channel group in the same run.
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>

#include "app/editor_registry.h"
#include "app/main_frame.h"
#include "app/qt_settings_store.h"
#include "app/startup.h"
#include "bench_support.h"
#include "channels/ch_info_view.h"
#include "channels/editors.h"
#include "grid/flex_grid.h"
#include "link/memory_map_dialog.h"

using namespace zid;
using namespace zid::gui;
using bench::ms;
using bench::SilentPrompts;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    AppContext context(StartupFlags{true, false});
    context.store = std::make_unique<QtSettingsStore>(dir.filePath("s.ini"));
    context.prompts = std::make_unique<SilentPrompts>();
    if (!initialise(context, false)) return 1;
    EditorRegistry registry;
    registerChannelEditors(registry);
    CMainFrame frame(context, registry);
    frame.show();
    auto* view = qobject_cast<CChInfoView*>(frame.openEditor(cmd::kChannelInformation)->widget());
    ChannelCells cells(context.image, context.texts);
    for (int c = 0; c < 254; ++c) cells.setCellText("150.0", 0, c, column::kReceive, false);

    double grid = 1e9, map = 1e9;
    for (int i = 0; i < 20; ++i) {
        view->showGroup(1);
        QElapsedTimer t;
        t.start();
        view->showGroup(0);
        view->grid()->viewport()->repaint();
        QApplication::processEvents();
        grid = std::min(grid, ms(t));

        t.restart();
        CMemoryMapDlg dialog(context, kMemoryDeck, &frame);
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
