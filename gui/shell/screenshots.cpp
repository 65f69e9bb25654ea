/*
 * Drives the program through its windows and saves a PNG of each into a folder. renderScreenshots
 * lays out the main frame, then opens every registered editor with a DefaultAnswers prompter
 * swapped in so no message box blocks, restores the real prompter, and grabs each dialog in turn.
 * grabTestMode points the link at the simulated radio for the test-mode and tune dialogs. Grabber
 * is the shared step: show, let pending events run, render to dir/NAME.png, then pass the widget
 * to the optional callback.
 */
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
        // A lone button is the only way out, so it is taken; with several, the box's own default
        // is taken, as Enter would pick.
        return buttons.size() == 1 ? buttons.front() : defaultButton;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// Shows a window, draws it into dir/NAME.png and lets `shown` see it.
struct Grabber {
    QString dir;
    const ShownWindow& shown;
    void operator()(QWidget& widget, const QString& name) const {
        widget.show();
        // Lets layout and painting happen before grab(), so the picture is not of a half-built
        // window.
        QApplication::processEvents();
        widget.grab().save(dir + "/" + name + ".png");
        if (shown) shown(widget, name);
    }
};

// Test mode needs a radio: the simulated one answers, whatever port the user chose.
void grabTestMode(AppContext& context, QWidget& parent, const Grabber& grab) {
    // With a second band no test-mode pictures are taken and the device path is not touched.
    if (hasSecondBand(context.image)) return;
    const std::string chosen = context.link.devicePath();
    context.link.setDevicePath("sim");
    {
        PromptUi ui(context, &parent);
        TestModeSession session(context.link, context.image, context.texts, ui);
        if (session.openPort() && session.start()) {
            CTestModeDlg dialog(context, session, &parent);
            grab(dialog, "test_mode");
            CTuneDlg tune(context, session, 8, &dialog);
            grab(tune, "tune");
            // The tune dialog is closed and the test-mode dialog hidden before leave(), which runs
            // whether or not the session started.
            tune.reject();
            dialog.hide();
        }
        session.leave();
    }
    context.link.setDevicePath(chosen);
}

}  // namespace

int renderScreenshots(CMainFrame& frame, const QString& dir, const ShownWindow& shown) {
    QDir().mkpath(dir);
    const Grabber grab{dir, shown};
    frame.resize(1024, 700);
    frame.showNormal();
    frame.runCommand(cmd::kChannelInformation);
    frame.runCommand(cmd::kTreeView);
    QApplication::processEvents();
    grab(frame, "main");
    if (CTreeNavigator* tree = frame.treeNavigator()) grab(*tree, "tree_navigator");
    // Every editor there is, alone and as it opens in the main window.
    std::unique_ptr<Prompts> asking =
        std::exchange(frame.context().prompts, std::make_unique<DefaultAnswers>());
    for (const EditorKind& kind : frame.registry().kinds()) {
        QMdiSubWindow* window = frame.openEditor(kind.command);
        // A kind whose command opens no window is skipped without a picture.
        if (!window) continue;
        // Named in English whatever the language, so pictures of two languages pair up.
        const std::string_view caption = LanguageTexts::builtinEnglish().text(kind.captionText);
        const QString name = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))
                                 .toLower()
                                 .replace(QRegularExpression("\\W+"), "_");
        grab(*window, name);
        grab(frame, "main_with_" + name);
    }
    frame.context().prompts = std::move(asking);
    frame.runCommand(cmd::kTileHorizontal);
    grab(frame, "main_tiled");
    frame.runCommand(cmd::kCascade);
    grab(frame, "main_cascaded");
    AppContext& context = frame.context();
    CAboutDlg about(context, &frame);
    grab(about, "about");
    CModelInfoDlg model(context, &frame);
    grab(model, "model_information");
    CComPortDlg port(context, &frame);
    grab(port, "com_port");
    CLanguageDlg language(context, &frame);
    grab(language, "language");
    CReadDlg read(context, &frame);
    grab(read, "read");
    CWriteDlg write(context, &frame);
    // Kept off the screen while still drawn into its picture.
    write.setAttribute(Qt::WA_DontShowOnScreen);
    grab(write, "write");
    CSplashWnd* splash = CSplashWnd::showSplash(context);
    grab(*splash, "splash");
    // Closing deletes the splash, as it is set to on close, so the pointer is not used after this.
    splash->close();
    CDeckHeadDlg deckOrHead(context, &frame);
    grab(deckOrHead, "select_deck_or_head");
    CMemoryMapDlg map(context, kMemoryDeck, &frame);
    grab(map, "memory_map");
    map.hide();
    grabTestMode(context, frame, grab);
    HelpWindow* help = HelpWindow::show(&frame, 0);
    grab(*help, "help");
    return 0;
}

}  // namespace zid::gui
