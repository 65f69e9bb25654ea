// The file commands of the main window: New, Open, Save, Save As and the question
// whether to save changes.
#include <QFileInfo>
#include <span>

#include "core/channels/channel_csv.h"
#include "core/channels/csv_report.h"
#include "core/features/configuration.h"
#include "core/files/file_system.h"
#include "core/text/message_ids.h"
#include "core/text/text_ids.h"
#include "gui/services/prompts.h"
#include "gui/services/qt_paths.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/startup.h"

namespace zid::gui {

// Free function of the context, shared by dataFilter, that builds a dialog filter of the form
// "<text> (*.dat)".
QString dataFileFilter(const AppContext& context) {
    return QString("%1 (*.dat)").arg(context.text(95));
}

QString CMainFrame::dataFilter() const {
    return dataFileFilter(context_);
}

QString CMainFrame::channelListFilter() const {
    return QString("%1 (*.csv)").arg(context_.text(1124));
}

bool CMainFrame::askToSaveChanges() {
    // Returns whether the caller may go on and replace the current image. With nothing modified it
    // returns true without asking.
    if (!context_.image.isModified()) return true;
    const QString question =
        context_.text(1122, {context_.text(216).toStdString(), context_.file.fileName});
    const Answer answer =
        context_.prompts->ask(this, question, kProgramCaption, Icon::Exclamation,
                              {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Yes);
    // Cancel stops the caller; No at the end returns true, leaving the edits to be replaced by the
    // caller.
    if (answer == Answer::Cancel) return false;
    // Yes and then no save (dialog cancelled, write failed) must not lose the changes.
    if (answer == Answer::Yes) return fileSaveAs();
    return true;
}

bool CMainFrame::fileNew() {
    // The confirmation defaults to Cancel and comes before the save-changes question. Refusing
    // either one returns false before any window or the image is touched.
    const Answer sure = context_.prompts->ask(this, context_.text(txt::kReinitialise),
                                              context_.text(txt::kNewCaption), Icon::Exclamation,
                                              {Answer::Ok, Answer::Cancel}, Answer::Cancel);
    if (sure != Answer::Ok || !askToSaveChanges()) return false;
    closeAllWindows();
    buildNewConfiguration(context_.image);
    history_->restart();
    // The file names go back to the defaults, so a later Save targets the default data file name.
    context_.file.fileName = kDefaultDataFileName;
    context_.file.settingsFileName = kDefaultSettingsFileName;
    renewState();
    openEditor(cmd::kChannelInformation);
    return true;
}

bool CMainFrame::fileOpen() {
    // The question comes before the file dialog, so a Cancel there never shows the dialog. An
    // empty path means the dialog was cancelled.
    if (!askToSaveChanges()) return false;
    const QString path =
        context_.prompts->openFileName(this, dataFilter(), dataFolder(context_.file.lastFolder));
    if (path.isEmpty()) return false;
    return openPath(path);
}

bool CMainFrame::openPath(const QString& path) {
    LoadReport report;
    // For CannotOpen and NotDataFile an error is shown and false is returned at once, so nothing
    // after the switch runs.
    switch (loadDataFile(context_.image, toPath(path), context_.texts, &report)) {
        // The file is named: at start-up it may come from the command line, unseen.
        case LoadResult::CannotOpen:
            context_.prompts->inform(this, context_.text(txt::kFileOpenError) + "\n" + path,
                                     context_.text(txt::kErrorCaption), Icon::Stop);
            return false;
        case LoadResult::NotDataFile:
            // The reason names the file (and its length when it is cut short).
            context_.prompts->inform(
                this,
                context_.text(220) + "\n" +
                    (report.problem.empty() ? path : QString::fromStdString(report.problem)),
                context_.text(txt::kErrorCaption), Icon::Stop);
            return false;
        case LoadResult::Loaded:
            break;
    }
    // A file without its record or name memory opens, but the user is told.
    if (!report.warning.empty())
        context_.prompts->inform(this, QString::fromStdString(report.warning),
                                 context_.text(txt::kWarningCaption), Icon::Exclamation);
    // Declining the capacity question returns before the folder, the recent list or the open
    // windows change.
    if (!takesWithStandardCapacity(QFileInfo(path).fileName().toStdString())) return false;
    rememberFolderOf(path);
    addRecentFile(path);
    // Windows are closed only after every question has been answered, just before the image is
    // adopted and the history restarted.
    closeAllWindows();
    context_.file.fileName = adoptTransferCopy(context_.image, ImageSource::DataFile,
                                               QFileInfo(path).fileName().toStdString());
    history_->restart();
    renewState();
    openEditor(cmd::kChannelInformation);
    return true;
}

void CMainFrame::rememberFolderOf(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    // QFileInfo::absolutePath gives "C:/data" for "C:/data/a.dat" but "/" for a file at the root.
    // The check yields "C:/data/" and keeps the root as "/" rather than "//".
    if (!folder.endsWith('/')) folder += '/';
    context_.file.lastFolder = toPath(folder);
}

bool CMainFrame::saveToPath(const QString& path) {
    // Padded already (padNamesForSaving, for the history); the save pads as every save does.
    const SaveOutcome outcome = saveConfigurationFile(context_.image, toPath(path));
    // On failure the snapshot and saved mark stay untouched, so the title marker and the modified
    // state still show unsaved changes.
    if (outcome.result != SaveResult::Written) {
        // The version stamp may be in the image already: it joins the last edit, as on success.
        history_->amendLastStep();
        context_.prompts->inform(
            this, QString::fromStdString(saveProblemText(context_.texts, toPath(path), outcome)),
            context_.text(txt::kErrorCaption), Icon::Stop);
        return false;
    }
    context_.image.takeSnapshot();
    history_->markSaved();
    // Comes after takeSnapshot and markSaved so that it reads the image's state after the save.
    updateModifiedMarker();
    // Only a written file enters the recent list.
    addRecentFile(path);
    return true;
}

bool CMainFrame::takesWithStandardCapacity(const std::string& subject) {
    // With no loss it returns true without asking. Otherwise the question names the subject and
    // the numbers of channels, groups and settings lost, and it defaults to Cancel.
    const auto loss = lossOnAdopting(context_.image);
    if (!loss) return true;
    const QString question = context_.text(msg::kMadeWithLargerCapacity,
                                           {subject, static_cast<long long>(loss->channels),
                                            static_cast<long long>(loss->groups),
                                            static_cast<long long>(loss->settings)}) +
                             "\n\n" + context_.text(msg::kTakeWithStandardCapacity);
    return context_.prompts->ask(this, question, context_.text(txt::kWarningCaption),
                                 Icon::Exclamation, {Answer::Ok, Answer::Cancel},
                                 Answer::Cancel) == Answer::Ok;
}

// The padding is no edit of the user's: it joins the last one, so that undo never shows a
// step that changes nothing to be seen.
void CMainFrame::padNamesForSaving() {
    history_->checkpoint();
    padNames(context_.image);
    history_->amendLastStep();
}

bool CMainFrame::fileSave() {
    // Padding happens before the overwrite question, so even a cancelled overwrite leaves the
    // names padded, folded into the last undo step.
    padNamesForSaving();
    const QString path = fromPath(context_.file.currentPath());
    // The overwrite question is asked only when the file already exists. A first save under a new
    // name writes without asking.
    if (QFileInfo::exists(path)) {
        const QString question =
            context_.text(1123, {context_.text(217).toStdString(), context_.text(218).toStdString(),
                                 context_.file.fileName});
        if (context_.prompts->ask(this, question, context_.text(txt::kWarningCaption),
                                  Icon::Exclamation, {Answer::Ok, Answer::Cancel},
                                  Answer::Cancel) != Answer::Ok)
            return false;
    }
    return saveToPath(path);
}

bool CMainFrame::fileSaveAs() {
    // As in fileSave, the names are padded before the dialog, whether or not a path is chosen.
    padNamesForSaving();
    const QString path =
        context_.prompts->saveFileName(this, dataFilter(), dataFolder(context_.file.lastFolder),
                                       QString::fromStdString(context_.file.fileName));
    bool saved = false;
    // The && skips saveToPath when the dialog was cancelled. The name and folder change only after
    // a successful write.
    if (!path.isEmpty() && saveToPath(path)) {
        context_.file.fileName = QFileInfo(path).fileName().toStdString();
        rememberFolderOf(path);
        saved = true;
    }
    // Runs on every path, whether the save succeeded, failed or was cancelled.
    renewState();
    return saved;
}

bool CMainFrame::exportChannels() {
    const QString path = context_.prompts->saveFileName(
        this, channelListFilter(), dataFolder(context_.file.lastFolder), "channels.csv");
    if (path.isEmpty()) return false;
    const std::string csv = exportChannelsCsv(context_.image, context_.texts);
    // Saved as data files are: complete or not at all, a link's file replaced.
    const SaveOutcome outcome = replaceFileContents(
        toPath(path), std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()));
    if (outcome.result != SaveResult::Written) {
        context_.prompts->inform(
            this, QString::fromStdString(saveProblemText(context_.texts, toPath(path), outcome)),
            context_.text(txt::kErrorCaption), Icon::Stop);
        return false;
    }
    return true;
}

bool CMainFrame::importChannels() {
    const QString path = context_.prompts->openFileName(this, channelListFilter(),
                                                        dataFolder(context_.file.lastFolder));
    if (path.isEmpty()) return false;
    std::string csv;
    // readCsvFile reports success with an empty problem string, and fills csv only then.
    if (const std::string problem = readCsvFile(context_.texts, toPath(path), csv);
        !problem.empty()) {
        context_.prompts->inform(this, QString::fromStdString(problem),
                                 context_.text(txt::kErrorCaption), Icon::Stop);
        return false;
    }
    const CsvImportReport report = importChannelsCsv(context_.image, context_.texts, csv);
    // The same words as the terminal's report, with the first refused rows.
    const QString text = QString::fromStdString(
        csvReportText(context_.texts, report, path.toStdString(), false, 20));
    // A refused import shows the report as an error and returns false without notifying the
    // editors.
    if (report.refused) {
        context_.prompts->inform(this, text, context_.text(txt::kErrorCaption), Icon::Stop);
        return false;
    }
    // Views are told to reload before the report is shown. The icon is Information when no row had
    // errors and Exclamation otherwise.
    emit context_.notifier->channelsChanged();
    context_.prompts->inform(this, text, kProgramCaption,
                             report.errors.empty() ? Icon::Information : Icon::Exclamation);
    return true;
}

}  // namespace zid::gui
