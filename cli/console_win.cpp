#include <windows.h>
// After windows.h, which it needs.
#include <io.h>
#include <shellapi.h>

#include <atomic>

#include "console.h"
#include "files/file_system.h"

namespace zid::cli {

namespace {

std::atomic<void (*)()> gOnInterrupt{nullptr};
std::atomic<bool> gEnding{false};
HANDLE gGuardEnded = nullptr;  // set when the guard ends: a closing console may go on

BOOL WINAPI onControl(DWORD event) {
    const auto handler = gOnInterrupt.load();
    if (!handler) return FALSE;
    if (event == CTRL_C_EVENT) {
        handler();
        return TRUE;
    }
    if (!gEnding) return FALSE;
    if (event == CTRL_BREAK_EVENT) {
        handler();
        return TRUE;
    }
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // The process ends when this returns: first let the command finish its way out.
        handler();
        ::WaitForSingleObject(gGuardEnded, 4500);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::vector<std::string> prepareConsole(int, char**) {
    ::SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) arguments.push_back(pathToUtf8(wide[i]));
    if (wide) ::LocalFree(wide);
    return arguments;
}

bool stderrIsTerminal() {
    return ::_isatty(_fileno(stderr)) != 0;
}

InterruptGuard::InterruptGuard(void (*onInterrupt)(), Ending ending) {
    if (!gGuardEnded) gGuardEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::ResetEvent(gGuardEnded);
    gEnding = ending == Ending::Yes;
    gOnInterrupt = onInterrupt;
    ::SetConsoleCtrlHandler(onControl, TRUE);
}

InterruptGuard::~InterruptGuard() {
    ::SetConsoleCtrlHandler(onControl, FALSE);
    gOnInterrupt = nullptr;
    ::SetEvent(gGuardEnded);
}

}  // namespace zid::cli
