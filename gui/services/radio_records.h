#pragma once
// The window's side of the records kept around a transfer: the backup of every read and
// the checks and the question about channels outside the band before a write.
#include <QString>

#include "gui/services/app_context.h"

class QWidget;

namespace zid::gui {

// The backups folder: the context's, else "backups" in the program's data folder.
QString backupFolder(const AppContext& context);

// Saves the completed read (the transfer copy) as a backup; tells the user when none
// could be made or when old ones were removed beyond the limit.
void backUpRead(QWidget* parent, AppContext& context);

// The pre-write check: when the configuration cannot be written, says why and returns
// true. Asked before any question about the write, which could then never happen.
bool writeRefused(QWidget* parent, AppContext& context);

// True when the write may go on: no channel lies outside the band, or the user said OK
// to the list of them.
bool confirmOutOfBand(QWidget* parent, AppContext& context);

}  // namespace zid::gui
