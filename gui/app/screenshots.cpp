/*
 * Saves PNG pictures into a folder. They cover the main frame, each editor, the dialogs, the
 * splash, the help window and, when the image has no second band, test mode with its tune dialog.
 * Each picture is taken by showing the widget, processing pending events and grabbing it. Editors
 * open through the frame in a fixed order while a timer pictures and answers any message box they
 * raise. The frame is tiled and cascaded between the editors and the dialogs.
 */
#include "app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include "app/about_dialog.h"
#include "app/com_port_dialog.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/model_info_dialog.h"
#include "app/splash_window.h"
#include "app/transfer_dialog.h"
#include "app/tree_navigator.h"
#include "link/memory_map_dialog.h"
#include "link/prompt_ui.h"
#include "link/test_mode_dialog.h"
#include "link/tune_dialog.h"
#include "model/model_tables.h"

namespace zid::gui {

namespace {

void grab(QWidget& widget, const QString& dir, const QString& name) {
    widget.show();
    // Lets the shown widget be laid out and painted before it is grabbed, so the picture is not
    // blank or half drawn.
    QApplication::processEvents();
    widget.grab().save(dir + "/" + name + ".png");
}

// Test mode needs a radio: the simulated one answers, whatever port the user chose.
void grabTestMode(AppContext& context, QWidget& parent, const QString& dir) {
    if (hasSecondBand(context.image)) return;
    const std::string chosen = context.link.devicePath();
    // Test mode runs against the simulated radio; the user's device path is saved first and
    // restored afterwards.
    context.link.setDevicePath("sim");
    {
        // The inner scope ends the prompt, the session and the dialogs before the device path is
        // put back.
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
        // The session is left whether or not opening the port and starting succeeded.
        session.leave();
    }
    context.link.setDevicePath(chosen);
}

}  // namespace

int renderScreenshots(CMainFrame& frame, const QString& dir) {
    QDir().mkpath(dir);
    // A fixed 1024-by-700 normal window gives every picture of the frame the same extent.
    frame.resize(1024, 700);
    frame.showNormal();
    frame.runCommand(cmd::kChannelInformation);
    frame.runCommand(cmd::kTreeView);
    QApplication::processEvents();
    grab(frame, dir, "main");
    if (CTreeNavigator* tree = frame.treeNavigator()) grab(*tree, dir, "tree_navigator");
    // A window may greet with a message as it opens (Emergency Information without its key):
    // the message is pictured and answered, so that the pictures go on.
    QTimer answerMessages;
    QObject::connect(&answerMessages, &QTimer::timeout, [&dir] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->grab().save(dir + "/message_on_opening.png");
            box->done(QMessageBox::Ok);
        }
    });
    // The timer polls every 100 ms. Every answered box is saved under the same name, so a later
    // one overwrites an earlier one.
    answerMessages.start(100);
    // Every editor there is, alone and as it opens in the main window.
    for (int command :
         {cmd::kChannelInformation, cmd::kChannelEdit, cmd::kGroupEdit, cmd::kOptionalFeatures,
          cmd::kKeyAssignment, cmd::kScanInformation, cmd::kTwoTone, cmd::kDtmf, cmd::kZendral,
          cmd::kEmergency, cmd::kOst, cmd::kFunctionPort, cmd::kRemoteList, cmd::kRepeaterList,
          cmd::kTestFrequency, cmd::kEmbeddedMessage}) {
        QMdiSubWindow* window = frame.openEditor(command);
        // A command the frame does not open returns null and gets no picture.
        if (!window) continue;
        const QString name =
            window->windowTitle().toLower().replace(QRegularExpression("\\W+"), "_");
        grab(*window, dir, name);
        grab(frame, dir, "main_with_" + name);
    }
    // The timer is stopped here, so message boxes from the dialogs below are not answered.
    answerMessages.stop();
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
    CReadDlg read(context, &frame);
    grab(read, dir, "read");
    CWriteDlg write(context, &frame);
    // The write dialog is kept off screen, yet grab still renders it.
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
    // Always 0.
    return 0;
}

}  // namespace zid::gui
