/*
 * On POSIX the arguments are taken as given and stderr is tested with isatty.
 */
#include <unistd.h>

#include "cli/console.h"

namespace zid::cli {

std::vector<std::string> prepareConsole(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

}  // namespace zid::cli
