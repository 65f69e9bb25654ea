#pragma once
// Why a serial device cannot be used: the group a user must join for permission (the
// group that owns the device), and other programs that hold it (ModemManager probing a
// new USB adapter, a terminal program left open).
#include <filesystem>
#include <string>
#include <vector>

#include "core/text/numbered_text.h"

namespace zid {

// The name of the group that owns the device ("dialout"), or empty when unknown.
std::string deviceGroup(const std::filesystem::path& device);

// "Permission denied for /dev/ttyUSB0. Join the group "dialout" that owns it: ..."
TextMessage noPermissionMessage(const std::string& device, const std::string& group);

// Other processes that have the device open ("ModemManager (pid 812)"), found in proc
// (only what this user may see) and in UUCP lock files ("LCK..ttyUSB0" holding a pid).
// The calling process is left out. Pseudo-terminals are never reported: their own program
// always holds them.
std::vector<std::string> portHolders(const std::filesystem::path& device,
                                     const std::filesystem::path& proc = "/proc",
                                     const std::vector<std::filesystem::path>& lockDirs = {
                                         "/run/lock", "/var/lock"});

// "/dev/ttyUSB0 is held by ModemManager (pid 812). ..." for a non-empty list.
TextMessage heldMessage(const std::string& device, const std::vector<std::string>& holders);

}  // namespace zid
