/*
 * Reads the command line, loads the language texts and stored settings into the shared AppContext,
 * and saves them again at exit. initialise loads the English file first, then chooseLanguage may
 * replace its texts with another installed language, after which the port, folder and model
 * settings are read. It sets context.started last, and writeSettingsAtExit relies on that flag, so
 * a start that failed writes nothing back. The window placement pair keeps the normal geometry
 * with an exclusive right and bottom edge.
 */
#include "gui/shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>

#include "core/features/configuration.h"
#include "core/text/languages.h"
#include "gui/services/prompts.h"
#include "gui/services/qt_paths.h"

namespace zid::gui {

StartupOptions parseCommandLine(const QStringList& args) {
    StartupOptions options;
    // Starts at 1 to skip the program's own name. An option whose value is missing, such as a
    // final --screenshot, and any other word starting with '-' are ignored; every other word is
    // taken as a file.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == "kwkw")
            options.flags.largeCapacity = true;
        else if (word == "vlon")
            options.flags.fineVhfStep = true;
        else if (word == "--screenshot" && i + 1 < args.size())
            options.screenshotDir = args[++i];
        else if (word == "--language" && i + 1 < args.size())
            options.language = args[++i].toStdString();
        else if (word == "--exit-when-shown")
            options.exitWhenShown = true;
        else if (!word.startsWith("-"))
            options.files << word;
    }
    return options;
}

namespace {

// The system's languages, most wanted first ("de_DE", "de-DE", "de").
std::vector<std::string> systemLocales() {
    const QLocale system = QLocale::system();
    std::vector<std::string> locales{system.name().toStdString()};
    for (const QString& language : system.uiLanguages()) locales.push_back(language.toStdString());
    return locales;
}

// Puts the texts of the language to start in over the English ones just loaded; the English
// ones stay when it cannot be used.
void chooseLanguage(AppContext& context, const std::optional<std::string>& language) {
    const std::optional<std::string> stored =
        context.store->readString(kSettingsSection, kLanguageKey);
    const std::vector<std::string> locales = systemLocales();
    // Only the files the decision could take are read: every start pays for them.
    std::vector<std::string> candidates;
    // Collected in order of preference: the --language code, then the stored choice, then each
    // system locale's language.
    if (language) candidates.push_back(*language);
    if (stored) candidates.push_back(*stored);
    for (const std::string& locale : locales) candidates.push_back(localeLanguage(locale));
    const auto languages = installedLanguages(context.languageFile, candidates);
    const LanguageDecision decision =
        decideLanguage(languages, context.languageFile, language, stored, locales);
    LanguageProblem problem = decision.problem;
    if (decision.language->code != kEnglishCode) {
        LanguageTexts chosen;
        if (chosen.loadFile(decision.language->path) == LanguageLoadResult::Ok) {
            // Once a non-English file loads, its texts replace the English ones and no problem
            // from the decision is shown.
            context.texts = std::move(chosen);
            context.languageCode = decision.language->code;
            return;
        }
        problem = LanguageProblem::Damaged;  // changed since it was listed
    }
    // Reaching here means context.texts is still English, so the message below is in English. No
    // prompter, or nothing wrong, means nothing is said.
    if (problem == LanguageProblem::None || !context.prompts) return;
    LanguageDecision failed = decision;
    // With no requested code, the message names the language that was decided on, e.g. the
    // system's language whose file failed to load above.
    if (failed.requested.empty()) {
        failed.requested = decision.language->code;
        failed.requestedPath = decision.language->path;
    }
    failed.problem = problem;
    context.prompts->inform(nullptr,
                            QString::fromStdString(languageProblemMessage(context.texts, failed)),
                            kProgramCaption, Icon::Exclamation);
}

}  // namespace

bool unattendedPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

Answer UnattendedPrompts::ask(QWidget*, const QString& text, const QString&, Icon,
                              const std::vector<Answer>& buttons, Answer) {
    told = true;
    std::fprintf(stderr, "zid: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    return buttons.back();
}

bool installQtTranslations(const std::string& code) {
    if (code == kEnglishCode || !QCoreApplication::instance()) return false;
    // Parented to the application, which then owns it; on failure it is deleted here, so no
    // uninstalled translator is left behind.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QString("qtbase_%1").arg(QString::fromStdString(code)),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

bool initialise(AppContext& context, bool showErrors,
                const std::vector<std::filesystem::path>& languageFolders,
                const std::optional<std::string>& language) {
    // Folders given by the caller replace the search built from the program's folder and
    // ZID_DATA_DIR.
    const auto searchPath =
        !languageFolders.empty()
            ? languageFolders
            : languageSearchPath(QCoreApplication::applicationDirPath().toStdString(),
                                 ZID_DATA_DIR);
    const auto englishFile = findLanguageFile(searchPath);
    const LanguageLoadResult loaded =
        englishFile ? context.texts.loadFile(*englishFile) : LanguageLoadResult::NotFound;
    if (loaded != LanguageLoadResult::Ok) {
        if (showErrors && context.prompts)
            context.prompts->inform(nullptr,
                                    QString::fromLatin1(LanguageTexts::message(loaded).data()),
                                    kProgramCaption, Icon::Stop);
        // Returned before started is set, so nothing is written at exit.
        return false;
    }
    context.languageFile = *englishFile;
    context.languageCode = kEnglishCode;
    chooseLanguage(context, language);
    const AppSettings settings = readStartupSettings(*context.store, dataFolder({}).toStdString());
    context.file = DataFileState{};
    context.link.setPortNumber(static_cast<std::uint8_t>(settings.comPort));
    // An empty stored path leaves the link's device path as it was.
    if (const auto path = context.store->readString(kSettingsSection, kPortPathKey);
        path && !path->empty())
        context.link.setDevicePath(*path);
    context.link.setCloseDelay(settings.comCloseDelay ? 1 : 0);
    context.file.lastFolder = pathFromUtf8(settings.lastFilePath);
    initialiseAtStartup(context.image, settings.modelRecord);
    context.started = true;
    return true;
}

void applyWindowPlacement(QMainWindow& window, const SettingsStore& store) {
    const auto placement = readWindowPlacement(store);
    // No stored placement, as on a first start, opens maximized.
    if (!placement) {
        window.showMaximized();
        return;
    }
    // Right and bottom are stored one past the last pixel, so 1 is taken off: left 10 and right
    // 110 give a width of 100.
    const QRect normal(QPoint(placement->left, placement->top),
                       QPoint(placement->right - 1, placement->bottom - 1));
    // A rectangle under 200 by 150 is ignored and the window keeps its current size, but the
    // stored show state is still applied.
    if (normal.isValid() && normal.width() >= 200 && normal.height() >= 150)
        window.setGeometry(normal);
    // 3 maximizes; 2, 6 and 7 minimize; any other value shows the window normally.
    switch (placement->showState) {
        case 3:
            window.showMaximized();
            break;
        case 2:
        case 6:
        case 7:
            window.showMinimized();
            break;
        default:
            window.showNormal();
            break;
    }
}

void storeWindowPlacement(QMainWindow& window, SettingsStore& store) {
    WindowPlacement p;
    // The normal geometry, when valid, is the size the window returns to from maximized or
    // minimized, so that is kept rather than the full-screen rectangle.
    const QRect normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    p.left = normal.left();
    p.top = normal.top();
    p.right = normal.right() + 1;
    p.bottom = normal.bottom() + 1;
    p.minX = p.minY = p.maxX = p.maxY = -1;
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized)
        p.showState = (state & Qt::WindowMaximized) ? 3 : 1;
    else
        p.showState = (state & Qt::WindowMaximized) ? 3 : 1;
    writeWindowPlacement(store, p);
}

void writeSettingsAtExit(AppContext& context) {
    if (!context.started) return;
    AppSettings settings;
    settings.modelRecord = currentModelRecord(context.image);
    settings.comPort = context.link.portNumber();
    settings.comCloseDelay = context.link.closeDelay() == 1;
    settings.lastFilePath = pathToUtf8(context.file.lastFolder);
    writeExitSettings(*context.store, settings);
    context.store->writeString(kSettingsSection, kPortPathKey, context.link.devicePath());
}

}  // namespace zid::gui
