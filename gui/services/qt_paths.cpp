#include "gui/services/qt_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zid::gui {

QString dataFolder(const std::filesystem::path& last) {
    if (!last.empty() && QFileInfo(fromPath(last)).isDir()) {
        QString folder = fromPath(last);
        return folder.endsWith('/') ? folder : folder + '/';
    }
    // A file dialog given a folder that does not exist opens in the working folder instead.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents)) return documents + '/';
    return QDir::homePath() + '/';
}

}  // namespace zid::gui
