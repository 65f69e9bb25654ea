/*
 * Explains why a serial device cannot be used. deviceGroup and noPermissionMessage turn a
 * permission failure into advice that names the group owning the device. portHolders looks through
 * every numeric proc entry's fd links, and through UUCP lock files, for other processes using the
 * device, and heldMessage words that list. portProblem checks read and write access first and
 * searches for holders only when permission is not the cause.
 */
#include "core/link/port_access.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "core/link/serial_system.h"
#include "core/text/message_ids.h"

namespace zid {

namespace fs = std::filesystem;

namespace {

// Reads the command name from proc/<pid>/comm; an unreadable file or an empty name gives the
// generic text instead.
std::string processName(const fs::path& proc, long pid) {
    std::ifstream in(proc / std::to_string(pid) / "comm");
    std::string name;
    std::getline(in, name);
    return name.empty() ? "a process" : name;
}

bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A process found both through an open descriptor and through a lock file gives the same text, so
// it is listed once.
void addHolder(std::vector<std::string>& out, const fs::path& proc, long pid) {
    const std::string text = processName(proc, pid) + " (pid " + std::to_string(pid) + ")";
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
}

}  // namespace

std::string deviceGroup(const fs::path& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) return {};
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    // A gid without a group entry, or with a record too large for the 4096-byte buffer, is
    // reported as its number so the message still names something.
    if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::to_string(st.st_gid);
    return found->gr_name;
}

TextMessage noPermissionMessage(const std::string& device, const std::string& group) {
    // A root-owned device or an unknown group gets the plain refusal; any other group fills two
    // places of the join message.
    if (group.empty() || group == "root") return {msg::kPortNoAccess, {device}};
    return {msg::kPortJoinGroup, {device, group, group}};
}

std::vector<std::string> portHolders(const fs::path& device, const fs::path& proc,
                                     const std::vector<fs::path>& lockDirs) {
    std::vector<std::string> holders;
    std::error_code ec;
    // canonical resolves links so a linked device name compares equal to the node the fd links
    // point at; a missing device or a pseudo-terminal gives an empty list.
    const fs::path target = fs::canonical(device, ec);
    if (ec || target.string().rfind("/dev/pts/", 0) == 0) return holders;
    const long self = static_cast<long>(::getpid());
    for (fs::directory_iterator it(proc, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!allDigits(name) || std::stol(name) == self) continue;
        std::error_code fdError;
        // An fd directory this user cannot read sets fdError, which ends only this inner loop.
        for (fs::directory_iterator fd(it->path() / "fd", fdError), fdEnd; !fdError && fd != fdEnd;
             fd.increment(fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd->path(), linkError) == target) {
                addHolder(holders, proc, std::stol(name));
                break;
            }
        }
    }
    // Lock files of programs that follow the UUCP convention: the pid in ASCII.
    for (const fs::path& dir : lockDirs) {
        std::ifstream in(dir / ("LCK.." + target.filename().string()));
        long pid = 0;
        // An unreadable or non-numeric lock file, a pid of zero or less, or this process's own pid
        // is skipped; a pid with no proc entry is treated as a stale lock.
        if (!(in >> pid) || pid <= 0 || pid == self) continue;
        if (fs::exists(proc / std::to_string(pid), ec)) addHolder(holders, proc, pid);
    }
    return holders;
}

TextMessage heldMessage(const std::string& device, const std::vector<std::string>& holders) {
    const bool modemManager = std::any_of(holders.begin(), holders.end(), [](const std::string& h) {
        return h.rfind("ModemManager", 0) == 0;
    });
    if (holders.size() < 2)
        return {modemManager ? msg::kPortHeldModem : msg::kPortHeld,
                {device, holders.empty() ? std::string() : holders[0]}};
    // "A, B and C": the text joins the last one; the others are a plain list.
    std::string others;
    // Example: holders A, B, C give others "A, B" and the last "C"; with one holder, or none, the
    // single form is used, with an empty name for none.
    for (std::size_t i = 0; i + 1 < holders.size(); ++i) others += (i == 0 ? "" : ", ") + holders[i];
    return {modemManager ? msg::kPortHeldTwiceModem : msg::kPortHeldTwice,
            {device, others, holders.back()}};
}

TextMessage portProblem(const std::string& device) {
    // Only EACCES or EPERM from access leads to the group advice; other results go on to the
    // holder search, and an empty list gives a default message.
    if (::access(device.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return noPermissionMessage(device, deviceGroup(device));
    const auto holders = portHolders(device);
    return holders.empty() ? TextMessage() : heldMessage(device, holders);
}

}  // namespace zid
