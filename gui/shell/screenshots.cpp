#include "gui/shell/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>
#include <memory>
#include <utility>

#include "core/model/model_tables.h"
#include "gui/link/memory_map_dialog.h"
#include "gui/link/prompt_ui.h"
#include "gui/link/test_mode_dialog.h"
#include "gui/link/tune_dialog.h"
#include "gui/services/help_window.h"
#include "gui/services/prompts.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/com_port_dialog.h"
#include "gui/shell/language_dialog.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/model_info_dialog.h"
#include "gui/shell/splash_window.h"
#include "gui/shell/transfer_dialog.h"
#include "gui/shell/tree_navigator.h"

namespace zid::gui {

namespace {

// A window that says something as it opens (a list the radio's options leave out) is drawn
// without waiting for someone to close the message.
class DefaultAnswers : public Prompts {
  public:
    Answer ask(QWidget*, const QString&, const QString&, Icon, const std::vector<Answer>& buttons,
               Answer defaultButton) override {
        return buttons.size() == 1 ? buttons.front() : defaultButton;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

void grab(QWidget& widget, const QString& dir, const QString& name) {
    widget.show();
    QApplication::processEvents();
    widget.grab().save(dir + "/" + name + ".png");
}

// Test mode needs a radio: the simulated one answers, whatever port the user chose.
void grabTestMode(AppContext& context, QWidget& parent, const QString& dir) {
    if (hasSecondBand(context.image)) return;
    const std::string chosen = context.link.devicePath();
    context.link.setDevicePath("sim");
    {
        PromptUi ui(context, &parent);
        TestModeSession session(context.link, context.image, context.texts, ui);
        if (session.openPort() && session.start()) {
            CTestModeDlg dialog(context, session, &parent);
            grab(dialog, dir, "test_mode");
            CTuneDlg tune(context, session, 8, &dialog);
            grab(tune, dir, "tune");
            tune.reject();
            dialog.hide();
        }
        session.leave();
    }
    context.link.setDevicePath(chosen);
}

}  // namespace

int renderScreenshots(CMainFrame& frame, const QString& dir) {
    QDir().mkpath(dir);
    frame.resize(1024, 700);
    frame.showNormal();
    frame.runCommand(cmd::kChannelInformation);
    frame.runCommand(cmd::kTreeView);
    QApplication::processEvents();
    grab(frame, dir, "main");
    if (CTreeNavigator* tree = frame.treeNavigator()) grab(*tree, dir, "tree_navigator");
    // Every editor there is, alone and as it opens in the main window.
    std::unique_ptr<Prompts> asking =
        std::exchange(frame.context().prompts, std::make_unique<DefaultAnswers>());
    for (const EditorKind& kind : frame.registry().kinds()) {
        QMdiSubWindow* window = frame.openEditor(kind.command);
        if (!window) continue;
        const QString name =
            window->windowTitle().toLower().replace(QRegularExpression("\\W+"), "_");
        grab(*window, dir, name);
        grab(frame, dir, "main_with_" + name);
    }
    frame.context().prompts = std::move(asking);
    frame.runCommand(cmd::kTileHorizontal);
    grab(frame, dir, "main_tiled");
    frame.runCommand(cmd::kCascade);
    grab(frame, dir, "main_cascaded");
    AppContext& context = frame.context();
    CAboutDlg about(context, &frame);
    grab(about, dir, "about");
    CModelInfoDlg model(context, &frame);
    grab(model, dir, "model_information");
    CComPortDlg port(context, &frame);
    grab(port, dir, "com_port");
    CLanguageDlg language(context, &frame);
    grab(language, dir, "language");
    CReadDlg read(context, &frame);
    grab(read, dir, "read");
    CWriteDlg write(context, &frame);
    write.setAttribute(Qt::WA_DontShowOnScreen);
    grab(write, dir, "write");
    CSplashWnd* splash = CSplashWnd::showSplash(context);
    grab(*splash, dir, "splash");
    splash->close();
    CDeckHeadDlg deckOrHead(context, &frame);
    grab(deckOrHead, dir, "select_deck_or_head");
    CMemoryMapDlg map(context, kMemoryDeck, &frame);
    grab(map, dir, "memory_map");
    map.hide();
    grabTestMode(context, frame, dir);
    HelpWindow* help = HelpWindow::show(&frame, 0);
    grab(*help, dir, "help");
    return 0;
}

}  // namespace zid::gui
