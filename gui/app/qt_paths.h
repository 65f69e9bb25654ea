#pragma once
// File paths between Qt and the core: UTF-8 on both sides, so a folder named "Prüfung" is
// the same folder on every system (the core makes the system's own form of it).
#include <QString>
#include <filesystem>

#include "files/file_system.h"

namespace zid::gui {

inline std::filesystem::path toPath(const QString& path) {
    return pathFromUtf8(path.toStdString());
}

inline QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdString(pathToUtf8(path));
}

}  // namespace zid::gui
