#pragma once
// What the program holds for the whole run, owned by main() and handed to every window.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/channels/row_buffer.h"
#include "core/files/data_file.h"
#include "core/files/settings.h"
#include "core/link/memory_map.h"
#include "core/link/radio_link.h"
#include "core/model/radio_image.h"
#include "core/text/language.h"
#include "core/text/text_format.h"
#include "gui/services/change_notifier.h"
#include "gui/services/prompts.h"

class QWidget;

namespace zid::gui {

struct AppContext {
    explicit AppContext(StartupFlags flags) : image(flags) {}

    LanguageTexts texts;
    // The English language file found at start-up; the other languages lie beside it.
    std::filesystem::path languageFile;
    // The code of the language the texts are in ("en", "de").
    std::string languageCode = "en";
    RadioImage image;
    CRadioLink link;
    DataFileState file;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<Prompts> prompts;
    // The simulated radio behind the port name "sim", made on first use.
    std::unique_ptr<SerialDeviceProvider> provider;
    bool started = false;
    // The grid's row copy buffer, one for the program.
    RowBuffer rowBuffer;
    std::unique_ptr<ChangeNotifier> notifier = std::make_unique<ChangeNotifier>();
    // Where the memory map stood in each mode, for the rest of the run.
    MemoryMapViews memoryViews;
    // Where reads are backed up; empty: the program's data folder (tests set their own).
    std::filesystem::path backupFolder;
    // Runs a menu command of the main window (set by the main window).
    std::function<void(int)> runCommand;

    // Language text n as a QString.
    QString text(int n) const;
    // Language text n with its conversions ("%s", "%d", "%.1f") filled in from args.
    QString text(int n, const std::vector<TextArg>& args) const;
};

}  // namespace zid::gui
