#pragma once
// File > Open Backup: the backups of reads, newest first, and how many are kept.
// File > Compare With: what differs between the open configuration and a data file.
#include <QDialog>
#include <QStringList>

#include "gui/services/app_context.h"

class QSpinBox;
class QTreeWidget;

namespace zid::gui {

class BackupsDialog : public QDialog {
    Q_OBJECT
  public:
    BackupsDialog(AppContext& context, QWidget* parent);
    // The chosen backup, once accepted.
    QString selectedPath() const;

  private:
    AppContext& context_;
    QTreeWidget* list_;
    QSpinBox* limit_;
};

// Shows the differences in a list; "no differences" when there are none.
class CompareDialog : public QDialog {
    Q_OBJECT
  public:
    CompareDialog(const AppContext& context, const QString& otherFile, const QStringList& lines,
                  QWidget* parent);
};

// Asks for the backup to open; empty when none was chosen.
QString chooseBackup(QWidget* parent, AppContext& context);
// Asks for a data file and shows how it differs from the open configuration.
void compareWith(QWidget* parent, AppContext& context);

}  // namespace zid::gui
