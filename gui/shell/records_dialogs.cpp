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

namespace zid::gui {

BackupsDialog::BackupsDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("BackupsDialog");
    setWindowTitle(tr("Backups of Reads"));
    const QString folder = backupFolder(context);
    list_ = new QTreeWidget(this);
    list_->setObjectName("backupList");
    list_->setHeaderLabels({tr("Read"), tr("Model"), tr("File")});
    list_->setRootIsDecorated(false);
    for (const BackupEntry& entry : listBackups(toPath(folder))) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::fromStdString(entry.time), QString::fromStdString(entry.model),
                    fromPath(entry.path.filename())});
        item->setData(0, Qt::UserRole, fromPath(entry.path));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

    limit_ = new QSpinBox(this);
    limit_->setObjectName("backupLimit");
    limit_->setRange(0, 9999);
    limit_->setSpecialValueText(tr("all"));
    limit_->setValue(backupLimit(toPath(folder)));
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(tr("Keep the newest"), this));
    limitRow->addWidget(limit_);
    limitRow->addWidget(
        new QLabel(tr("(older ones are removed at the next read, and named)"), this), 1);
    connect(limit_, &QSpinBox::valueChanged, this, [this, folder](int value) {
        const std::string problem = setBackupLimit(context_.texts, toPath(folder), value);
        if (!problem.empty())
            context_.prompts->inform(this, QString::fromStdString(problem), windowTitle(),
                                     Icon::Stop);
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Open)->setObjectName("openBackup");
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

CompareDialog::CompareDialog(const QString& otherFile, const QStringList& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName("CompareDialog");
    setWindowTitle(tr("Compare With %1").arg(QFileInfo(otherFile).fileName()));
    auto* list = new QListWidget(this);
    list->setObjectName("differences");
    list->addItems(lines);
    auto* summary = new QLabel(lines.isEmpty() ? tr("No differences.")
                                               : tr("%n difference(s): open configuration -> file",
                                                    nullptr, int(lines.size())),
                               this);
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
    return dialog.exec() == QDialog::Accepted ? dialog.selectedPath() : QString();
}

void compareWith(QWidget* parent, AppContext& context) {
    const QString path = context.prompts->openFileName(parent, context.text(95) + " (*.dat)",
                                                       fromPath(context.file.lastFolder));
    if (path.isEmpty()) return;
    RadioImage other(context.image.flags());
    LoadReport report;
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
    CompareDialog(path, lines, parent).exec();
}

}  // namespace zid::gui
