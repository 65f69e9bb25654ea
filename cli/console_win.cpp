/*
 * On Windows the arguments are read again from the wide command line and converted to UTF-8,
 * ignoring argc and argv, and console output is switched to UTF-8.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <io.h>
#include <shellapi.h>

#include "cli/console.h"
#include "core/files/file_system.h"

namespace zid::cli {

std::vector<std::string> prepareConsole(int, char**) {
    ::SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) arguments.push_back(pathToUtf8(wide[i]));
    // The array from CommandLineToArgvW is freed once every argument has been copied.
    if (wide) ::LocalFree(wide);
    return arguments;
}

bool stderrIsTerminal() {
    return ::_isatty(_fileno(stderr)) != 0;
}

}  // namespace zid::cli
