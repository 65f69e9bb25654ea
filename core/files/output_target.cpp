// Where a save's bytes go: the one rule for links, folders and devices on every system.
#include <string>

#include "core/files/file_system.h"

namespace zid {

namespace fs = std::filesystem;

namespace {

// A link the system answers itself (Linux's /proc/<pid>/fd/N behind /dev/stdout) names an
// open descriptor, not a file to replace: the path is written through as it stands.
bool throughSystemLink(const fs::path& requested) {
    std::error_code ec;
    fs::path at = requested;
    for (int step = 0; step < 40; ++step) {
        const std::string text = fs::absolute(at, ec).lexically_normal().generic_string();
        if (text.rfind("/proc/", 0) == 0) return true;
        if (!fs::is_symlink(at, ec)) return false;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return false;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return false;
}

}  // namespace

OutputTarget resolveOutputTarget(const fs::path& requested) {
    std::error_code ec;
    const bool link = fs::is_symlink(fs::symlink_status(requested, ec));
    const fs::file_status status = fs::status(requested, ec);
    if (ec || !fs::exists(status))
        // A link to nothing (or a loop) is refused: making a file where it points, or putting
        // a file in place of the link, would both surprise.
        return {link ? TargetKind::DanglingLink : TargetKind::Missing, requested};
    if (fs::is_directory(status)) return {TargetKind::Folder, requested};
    if (!fs::is_regular_file(status)) return {TargetKind::Special, requested};
    if (!link) return {TargetKind::Regular, requested};
    if (throughSystemLink(requested)) return {TargetKind::Special, requested};
    // The file the link points at is replaced, and the link stays.
    const fs::path resolved = fs::canonical(requested, ec);
    if (ec) return {TargetKind::Special, requested};
    return {TargetKind::Regular, resolved};
}

bool isSpecialFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

}  // namespace zid
