#pragma once
// A program set up for a test: its context with a settings file, scripted answers to
// every question and file dialog, and the main window.
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "gui/services/app_context.h"
#include "gui/services/editor_registry.h"
#include "gui/services/prompts.h"
#include "gui/shell/main_frame.h"
#include "sim/sim_radio.h"

namespace zid::gui {
class CTestModeDlg;
}

namespace zid::gui::test {

class ScriptedPrompts : public Prompts {
  public:
    Answer ask(QWidget*, const QString& text, const QString& caption, Icon,
               const std::vector<Answer>& buttons, Answer defaultButton) override {
        asked.push_back(text);
        captions.push_back(caption);
        if (answers.empty()) return buttons.size() == 1 ? buttons.front() : defaultButton;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openFileName(QWidget*, const QString& filter, const QString&) override {
        filters.push_back(filter);
        return take();
    }
    QString saveFileName(QWidget*, const QString& filter, const QString& folder,
                         const QString& name) override {
        filters.push_back(filter);
        saveFolders.push_back(folder);
        saveNames.push_back(name);
        return take();
    }
    QString take() {
        if (files.empty()) return {};
        const QString f = files.front();
        files.pop_front();
        return f;
    }

    std::deque<Answer> answers;
    std::deque<QString> files;
    QStringList asked, captions, filters;
    QStringList saveFolders, saveNames;  // where each save dialog opened, and the name it offered
};

struct Program {
    // `language`: a language file spoken instead of the English one.
    explicit Program(StartupFlags flags = {}, const std::filesystem::path& language = {});
    ~Program();
    AppContext context;
    ScriptedPrompts* prompts;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Runs the Test Mode command and, once its dialog shows, `then` with the dialog (the start
// runs the event loop between frames, so the look re-arms itself). False when no dialog
// came.
bool runTestModeCommand(Program& p, const std::function<void(CTestModeDlg*)>& then);
// A configuration made with the larger capacity: group 1 holds channels 1 to 170, group 2
// channels 1 to 5, so the standard capacity deletes 15 channels in both groups.
ImageCopy largeCapacityConfiguration();

// The test state of the simulated radio on the port "sim".
sim::SimRadio::TestState radioState(Program& p);

}  // namespace zid::gui::test
