// zid: the desktop program.
#include <QApplication>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "common/zid_version.h"
#include "core/link/serial_system.h"
#include "gui/channels/editors.h"
#include "gui/services/app_context.h"
#include "gui/services/editor_registry.h"
#include "gui/services/prompts.h"
#include "gui/services/qt_settings_store.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/screenshots.h"
#include "gui/shell/splash_window.h"
#include "gui/shell/startup.h"
#include "sim/sim_port.h"
#include "sim/sim_setup.h"

int main(int argc, char** argv) {
    using namespace zid::gui;
    // Answered before anything starts, so it needs neither a display nor the language file.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zid %s\n", zid::kProgramVersion);
            return 0;
        }
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const StartupOptions options = parseCommandLine(args);
    if (!options.screenshotDir.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;  // the program's own words are not for Qt
    QApplication app(qtArgc, argv);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "");

    AppContext context(options.flags);
    context.store = std::make_unique<QtSettingsStore>();
    // Where nobody can answer a message box, a message ends the start instead of waiting.
    const bool unattended = !options.screenshotDir.isEmpty() || unattendedPlatform();
    UnattendedPrompts* unattendedPrompts = nullptr;
    if (unattended) {
        auto prompts = std::make_unique<UnattendedPrompts>();
        unattendedPrompts = prompts.get();
        context.prompts = std::move(prompts);
    } else {
        context.prompts = std::make_unique<QtPrompts>();
    }
    // The port name "sim" is the built-in simulated radio.
    // Made when the port "sim" is first opened, not at start-up.
    context.provider = std::make_unique<zid::sim::SimAwareProvider>(
        zid::systemSerialProvider(),
        [] { return zid::sim::sampleRadio(zid::defaultModelRecord(), {}); });
    context.link.setProvider(context.provider.get());
    if (!initialise(context, true, {}, options.language)) return 1;
    if (unattendedPrompts && unattendedPrompts->told) return 1;
    installQtTranslations(context.languageCode);

    EditorRegistry registry;
    registerChannelEditors(registry);
    CMainFrame frame(context, registry);
    if (!options.screenshotDir.isEmpty()) return renderScreenshots(frame, options.screenshotDir);
    applyWindowPlacement(frame, *context.store);
    if (!options.exitWhenShown) CSplashWnd::showSplash(context);
    for (const QString& file : options.files) frame.openPath(file);
    if (options.exitWhenShown) QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    // Posted, as the window opens once the main window is up.
    QTimer::singleShot(0, &frame, [&frame] { frame.runCommand(cmd::kChannelInformation); });
    const int result = app.exec();
    if (!options.exitWhenShown) writeSettingsAtExit(context);
    return result;
}
