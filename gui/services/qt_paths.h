#pragma once
// File paths between Qt and the core: UTF-8 on both sides, so a folder named "Prüfung" is
// the same folder on every system (the core makes the system's own form of it).
#include <QString>
#include <filesystem>

#include "core/files/file_system.h"

namespace zid::gui {

inline std::filesystem::path toPath(const QString& path) {
    return pathFromUtf8(path.toStdString());
}

inline QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdString(pathToUtf8(path));
}

// The folder the file dialogs start in: the last one used while it exists, else the
// documents folder (made when missing), else the home folder; always ending in "/".
QString dataFolder(const std::filesystem::path& last);

}  // namespace zid::gui
