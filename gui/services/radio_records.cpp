/*
 * Puts the records around a transfer in front of the user: a backup after each read with its notes
 * shown, and before a write either the pre-write refusal or the out-of-band question. The message
 * texts come from the core, and every prompt goes through the context's Prompts.
 */
#include "gui/services/radio_records.h"

#include <ctime>

#include "core/files/backups.h"
#include "core/link/band_warning.h"
#include "core/link/prewrite_check.h"
#include "core/text/text_ids.h"
#include "gui/services/qt_paths.h"

namespace zid::gui {

// The folder zid-cli uses too, so both list and limit the same backups.
QString backupFolder(const AppContext& context) {
    // An empty folder in the context means the default one.
    const std::filesystem::path folder =
        context.backupFolder.empty() ? defaultBackupFolder() : context.backupFolder;
    return fromPath(folder);
}

void backUpRead(QWidget* parent, AppContext& context) {
    const BackupOutcome outcome =
        saveBackup(context.image.transfer(), toPath(backupFolder(context)), std::time(nullptr));
    QStringList notes;
    for (const std::string& note : backupNotes(context.texts, outcome))
        notes << QString::fromStdString(note);
    // No notes means no message, so a backup made without remarks stays silent.
    if (!notes.isEmpty())
        context.prompts->inform(parent, notes.join('\n'), context.text(1201), Icon::Exclamation);
}

bool writeRefused(QWidget* parent, AppContext& context) {
    const auto refusal = preWriteCheck(context.image, context.texts);
    // No refusal: the write may go on, and nothing is shown.
    if (!refusal) return false;
    context.prompts->inform(parent, QString::fromStdString(refusal->text),
                            context.text(txt::kErrorCaption), Icon::Stop);
    return true;
}

bool confirmOutOfBand(QWidget* parent, AppContext& context) {
    const auto outside = outOfBandChannels(context.image);
    if (outside.empty()) return true;
    // Cancel is the default and also the escape answer, so Enter, Escape and closing the box all
    // stop the write unless OK is chosen.
    return context.prompts->ask(parent,
                                QString::fromStdString(outOfBandWarning(context.texts, outside)),
                                context.text(txt::kWarningCaption), Icon::Exclamation,
                                {Answer::Ok, Answer::Cancel}, Answer::Cancel) == Answer::Ok;
}

}  // namespace zid::gui
