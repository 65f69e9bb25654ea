#pragma once
// What the desktop benchmarks share: a program with a 254-channel group in the channel
// grid ("kwkw"), prompts that answer nothing, milliseconds, and the grid's fill time.
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "gui/channels/ch_info_view.h"
#include "gui/channels/editors.h"
#include "gui/grid/flex_grid.h"
#include "gui/services/app_context.h"
#include "gui/services/editor_registry.h"
#include "gui/services/prompts.h"
#include "gui/services/qt_settings_store.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/startup.h"

namespace zid::gui::bench {

class SilentPrompts : public Prompts {
  public:
    Answer ask(QWidget*, const QString&, const QString&, Icon, const std::vector<Answer>& b,
               Answer d) override {
        return b.size() == 1 ? b.front() : d;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

inline double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Time to show group g in the grid and paint it, best of `runs`.
inline double showAndPaint(CChInfoView& view, int g, int runs = 20) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        view.showGroup((g + 1) % 160);
        QElapsedTimer t;
        t.start();
        view.showGroup(g);
        view.grid()->viewport()->repaint();
        QApplication::processEvents();
        best = std::min(best, ms(t));
    }
    return best;
}

// The program with its main window and the channel grid, group 0 holding 254 channels.
struct BenchProgram {
    BenchProgram() {
        context.store = std::make_unique<QtSettingsStore>(dir.filePath("s.ini"));
        context.prompts = std::make_unique<SilentPrompts>();
        if (!initialise(context, false)) return;
        registerChannelEditors(registry);
        frame = std::make_unique<CMainFrame>(context, registry);
        frame->show();
        view = qobject_cast<CChInfoView*>(frame->openEditor(cmd::kChannelInformation)->widget());
        ChannelCells cells(context.image, context.texts);
        for (int c = 0; c < 254; ++c)
            cells.setCellText("150.0", 0, c, ChannelColumn::Receive, false);
    }
    QTemporaryDir dir;
    AppContext context{StartupFlags{true, false}};
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    CChInfoView* view = nullptr;  // null when the program could not start
};

}  // namespace zid::gui::bench
