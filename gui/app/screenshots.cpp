#include "app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>

#include "app/about_dialog.h"
#include "app/com_port_dialog.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/model_info_dialog.h"
#include "app/splash_window.h"
#include "app/transfer_dialog.h"
#include "app/tree_navigator.h"

namespace zid::gui {

namespace {

void grab(QWidget& widget, const QString& dir, const QString& name) {
    widget.show();
    QApplication::processEvents();
    widget.grab().save(dir + "/" + name + ".png");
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
    for (auto [command, name] :
         {std::pair{cmd::kChannelEdit, "channel_edit"}, std::pair{cmd::kGroupEdit, "group_edit"},
          std::pair{cmd::kOptionalFeatures, "optional_features"},
          std::pair{cmd::kScanInformation, "scan_information"},
          std::pair{cmd::kKeyAssignment, "key_assignment"}}) {
        if (QMdiSubWindow* window = frame.openEditor(command)) grab(*window, dir, name);
    }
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
    write.setAttribute(Qt::WA_DontShowOnScreen);
    grab(write, dir, "write");
    CSplashWnd* splash = CSplashWnd::showSplash(context);
    grab(*splash, dir, "splash");
    splash->close();
    HelpWindow* help = HelpWindow::show(&frame, 0);
    grab(*help, dir, "help");
    return 0;
}

}  // namespace zid::gui
