#include "tests/gui/gui_support.h"

#include <QStandardPaths>

#include "core/link/serial_system.h"
#include "gui/channels/editors.h"
#include "gui/services/qt_settings_store.h"
#include "core/text/languages.h"
#include "gui/shell/startup.h"
#include "sim/sim_port.h"
#include "sim/sim_setup.h"

namespace zid::gui::test {

Program::Program(StartupFlags flags, const std::filesystem::path& language) : context(flags) {
    // Nothing a test reads is backed up in the real home.
    QStandardPaths::setTestModeEnabled(true);
    context.backupFolder = dir.filePath("backups").toStdString();
    context.store = std::make_unique<QtSettingsStore>(dir.filePath("settings.ini"));
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    context.prompts = std::move(scripted);
    context.provider = std::make_unique<sim::SimAwareProvider>(
        systemSerialProvider(), [] { return sim::radioFromRecord(defaultModelRecord(), {}); });
    context.link.setProvider(context.provider.get());
    initialise(context, false, {}, std::string(kEnglishCode));  // whatever the machine speaks
    if (!language.empty()) {
        if (context.texts.loadFile(language) != LanguageLoadResult::Ok)
            qFatal("cannot load the language file %s", language.string().c_str());
        installQtTranslations(language.stem().string());
    }
    context.file.lastFolder = (dir.path() + "/").toStdString();
    registerChannelEditors(registry);
    frame = std::make_unique<CMainFrame>(context, registry);
}

Program::~Program() {
    frame.reset();
}

}  // namespace zid::gui::test
