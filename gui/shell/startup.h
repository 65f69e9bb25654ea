#pragma once
// Start-up and shut-down of the desktop program: command line, language file, settings,
// the window placement.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/services/app_context.h"
#include "gui/services/prompts.h"

class QMainWindow;

namespace zid::gui {

struct StartupOptions {
    StartupFlags flags;
    QStringList files;                    // data files to open
    QString screenshotDir;                // --screenshot DIR
    bool exitWhenShown = false;           // --exit-when-shown (start-up measurements)
    std::optional<std::string> language;  // --language CODE, for this run only
};

// Takes the words "kwkw" and "vlon" (exact) and the program's own options out of args.
StartupOptions parseCommandLine(const QStringList& args);

// Whether the platform has no display that a person could answer a message box on
// (offscreen, minimal): a modal box there would wait for ever.
bool unattendedPlatform();

// The prompts of a run that nobody can answer (--screenshot, an unattended platform): every
// message goes to stderr as "zid: text", a question takes what closing the box would
// (its only button, else its last, the cancelling one), no file is chosen, and `told`
// records that something was said.
class UnattendedPrompts : public Prompts {
  public:
    Answer ask(QWidget* parent, const QString& text, const QString& caption, Icon icon,
               const std::vector<Answer>& buttons, Answer defaultButton) override;
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    bool told = false;
};

// Loads the language file, reads the settings and builds the start-up configuration.
// False (after saying the language file's message through the prompts) when the program
// cannot start.
// `languageFolders` replaces the usual search for the language file when given. The texts
// are those of `language` when given, else of the stored choice, else of the system's
// language when installed, else English; a chosen language that cannot be used is said
// through the prompts, and the program goes on in English.
bool initialise(AppContext& context, bool showErrors = true,
                const std::vector<std::filesystem::path>& languageFolders = {},
                const std::optional<std::string>& language = {});

// Qt's own texts (standard buttons, file and print dialogs) in the language of `code`, when
// Qt has them. Installed before any window exists.
bool installQtTranslations(const std::string& code);

void applyWindowPlacement(QMainWindow& window, const SettingsStore& store);
void storeWindowPlacement(QMainWindow& window, SettingsStore& store);
// The values kept at exit, written only when start-up had completed.
void writeSettingsAtExit(AppContext& context);

inline constexpr char kPortPathKey[] = "ComPortPath";

}  // namespace zid::gui
