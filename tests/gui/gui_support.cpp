/*
 * Builds the Program used by the GUI tests. Its context keeps settings and backups in a temporary
 * directory, answers questions with scripted prompts, and reaches simulated radios through a
 * serial provider, and the main frame is built last. Helpers make a larger-capacity configuration,
 * run Test Mode with a callback on its dialog, and read the simulated radio's test state.
 */
#include "tests/gui/gui_support.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include "core/channels/channel_store.h"
#include "core/features/configuration.h"
#include "core/link/serial_system.h"
#include "core/text/languages.h"
#include "gui/channels/editors.h"
#include "gui/link/test_mode_dialog.h"
#include "gui/services/qt_settings_store.h"
#include "gui/shell/startup.h"
#include "sim/sim_port.h"
#include "sim/sim_server.h"
#include "sim/sim_setup.h"

namespace zid::gui::test {

// Creates 170 channels in group index 0 and 5 in group index 1, each receiving 150.0, and returns
// a copy of the working image.
ImageCopy largeCapacityConfiguration() {
    auto image = std::make_unique<RadioImage>(StartupFlags{true, false});
    initialiseAtStartup(*image, defaultModelRecord());
    ChannelStore store(*image);
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < (g == 0 ? 170 : 5); ++c) {
            store.createChannel(g, c);
            store.setChannelFrequency(g, c, false, "150.0");
        }
    return image->working();
}

Program::Program(StartupFlags flags, const std::filesystem::path& language) : context(flags) {
    // Nothing a test reads is backed up in the real home.
    QStandardPaths::setTestModeEnabled(true);
    context.backupFolder = dir.filePath("backups").toStdString();
    context.store = std::make_unique<QtSettingsStore>(dir.filePath("settings.ini"));
    auto scripted = std::make_unique<ScriptedPrompts>();
    // The context owns the prompts; this raw pointer lets tests set answers and read what was
    // asked.
    prompts = scripted.get();
    context.prompts = std::move(scripted);
    context.provider = std::make_unique<sim::SimAwareProvider>(
        systemSerialProvider(), [] { return sim::radioFromRecord(defaultModelRecord(), {}); });
    context.link.setProvider(context.provider.get());
    initialise(context, false, {}, std::string(kEnglishCode));  // whatever the machine speaks
    // A language file that fails to load stops the whole run with qFatal.
    if (!language.empty()) {
        if (context.texts.loadFile(language) != LanguageLoadResult::Ok)
            qFatal("cannot load the language file %s", language.string().c_str());
        installQtTranslations(language.stem().string());
    }
    context.file.lastFolder = (dir.path() + "/").toStdString();
    registerChannelEditors(registry);
    // Built last, once the context, its texts and the registry are ready.
    frame = std::make_unique<CMainFrame>(context, registry);
}

Program::~Program() {
    // Members are destroyed in reverse order, so without this the temporary directory, declared
    // last, would be removed before the frame.
    frame.reset();
}

bool runTestModeCommand(Program& p, const std::function<void(CTestModeDlg*)>& then) {
    int tries = 0;
    // Looks for a visible Test Mode dialog every 20 ms, up to 1000 tries (about 20 s); the first
    // look runs once runCommand's event loop is turning.
    std::function<void()> look = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CTestModeDlg*>(w); d && d->isVisible()) {
                then(d);
                return;
            }
        if (++tries < 1000) QTimer::singleShot(20, look);
    };
    QTimer::singleShot(0, look);
    p.frame->runCommand(cmd::kTestMode);
    // True when the dialog was found before the tries ran out.
    return tries < 1000;
}

sim::SimRadio::TestState radioState(Program& p) {
    auto* provider = static_cast<sim::SimAwareProvider*>(p.context.provider.get());
    // The server's lock is held while the radio's test state is copied out.
    const auto lock = provider->server()->lock();
    return provider->server()->radio().testState();
}

}  // namespace zid::gui::test
