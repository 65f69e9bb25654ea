/*
 * Two dialogs and the two functions that run them. chooseBackup shows BackupsDialog, which lists
 * the backup files found in the backup folder, lets the kept count be changed at once, and on Open
 * hands back the full path stored in the chosen row. compareWith asks for a data file and loads it
 * into a second image made with the open image's flags. It turns the differences from
 * diffConfigurations into text lines and shows them read-only in CompareDialog.
 */
#include "gui/shell/records_dialogs.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/diff/config_diff.h"
#include "core/features/configuration.h"
#include "core/files/backups.h"
#include "core/text/text_ids.h"
#include "gui/services/qt_paths.h"
#include "gui/services/radio_records.h"
#include "gui/shell/main_frame.h"

namespace zid::gui {

BackupsDialog::BackupsDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("BackupsDialog");
    setWindowTitle(context.text(1125));
    // The folder is read once here and captured by the limit handler, so the list, the shown
    // folder and the stored limit all refer to the same place.
    const QString folder = backupFolder(context);
    list_ = new QTreeWidget(this);
    list_->setObjectName("backupList");
    list_->setHeaderLabels({context.text(1126), context.text(1127), context.text(1128)});
    list_->setRootIsDecorated(false);
    for (const BackupEntry& entry : listBackups(toPath(folder))) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(entry.time), QString::fromStdString(entry.model),
                    fromPath(entry.path.filename())});
        // The visible third column holds only the file name; the full path kept under Qt::UserRole
        // is what selectedPath returns.
        item->setData(0, Qt::UserRole, fromPath(entry.path));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

    limit_ = new QSpinBox(this);
    limit_->setObjectName("backupLimit");
    limit_->setRange(0, 9999);
    limit_->setSpecialValueText(context.text(1129));
    // Set before the valueChanged connection below, so showing the stored limit does not write it
    // back.
    limit_->setValue(backupLimit(toPath(folder)));
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(context.text(1130), this));
    limitRow->addWidget(limit_);
    limitRow->addWidget(new QLabel(context.text(1131), this), 1);
    // Each change of the spin box, every arrow step included, writes the limit straight away
    // rather than on Open or Cancel. A non-empty string from setBackupLimit is shown as a stop
    // message and the value stays as typed; zero shows the special text.
    connect(limit_, &QSpinBox::valueChanged, this, [this, folder](int value) {
        const std::string problem = setBackupLimit(context_.texts, toPath(folder), value);
        if (!problem.empty())
            context_.prompts->inform(this, QString::fromStdString(problem), windowTitle(),
                                     Icon::Stop);
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Open)->setObjectName("openBackup");
    // With no backups Open stays disabled and no row is current, so selectedPath would return an
    // empty string.
    buttons->button(QDialogButtonBox::Open)->setEnabled(list_->topLevelItemCount() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(folder, this));
    layout->addWidget(list_, 1);
    layout->addLayout(limitRow);
    layout->addWidget(buttons);
    resize(560, 360);
}

QString BackupsDialog::selectedPath() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

CompareDialog::CompareDialog(const AppContext& context, const QString& otherFile,
                             const QStringList& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName("CompareDialog");
    setWindowTitle(context.text(1132, {QFileInfo(otherFile).fileName().toStdString()}));
    auto* list = new QListWidget(this);
    list->setObjectName("differences");
    list->addItems(lines);
    auto* summary =
        new QLabel(lines.isEmpty() ? context.text(1133) : context.text(1134, {lines.size()}), this);
    summary->setObjectName("summary");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    resize(640, 400);
}

QString chooseBackup(QWidget* parent, AppContext& context) {
    BackupsDialog dialog(context, parent);
    // Cancel, the close box and Escape all end in reject, so each gives an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedPath() : QString();
}

void compareWith(QWidget* parent, AppContext& context) {
    const QString path = context.prompts->openFileName(parent, dataFileFilter(context),
                                                       fromPath(context.file.lastFolder));
    if (path.isEmpty()) return;
    // The open configuration itself is left untouched; the chosen file goes into this separate
    // image.
    RadioImage other(context.image.flags());
    LoadReport report;
    // Any result other than Loaded ends the comparison after showing the problem the load
    // reported.
    if (loadDataFile(other, toPath(path), context.texts, &report) != LoadResult::Loaded) {
        context.prompts->inform(parent, QString::fromStdString(report.problem),
                                context.text(txt::kErrorCaption), Icon::Stop);
        return;
    }
    // Made ready as opening it would make it, so that only real differences show.
    adoptTransferCopy(other, ImageSource::DataFile);
    QStringList lines;
    for (const DiffLine& line : diffConfigurations(context.image, other, context.texts))
        lines << QString::fromStdString(line.text);
    CompareDialog(context, path, lines, parent).exec();
}

}  // namespace zid::gui
