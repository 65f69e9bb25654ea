#pragma once
// The exit codes of zid-cli and zid-sim, and the list that --help shows.
#include <string>

namespace zid {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;        // bad arguments or values
inline constexpr int kExitFile = 2;         // a file that cannot be read or written
inline constexpr int kExitLink = 3;         // the radio link failed or the user cancelled
inline constexpr int kExitRefused = 4;      // the configuration's rules refused the change or write
inline constexpr int kExitRowsRefused = 5;  // a channel import wrote, refusing some rows
inline constexpr int kExitDiffers = 6;      // diff: the two configurations differ
inline constexpr int kExitFleetIncomplete = 7;  // fleet: not every radio was written

struct ExitCodeMeaning {
    int code;
    const char* meaning;
};
inline constexpr ExitCodeMeaning kExitCodes[] = {
    {kExitOk, "success"},
    {kExitUsage, "bad arguments or values"},
    {kExitFile, "a file that cannot be read or written"},
    {kExitLink, "the radio link failed or was cancelled"},
    {kExitRefused, "refused by the configuration's rules"},
    {kExitRowsRefused, "channels import: some rows refused, the others taken"},
    {kExitDiffers, "diff: the two configurations differ"},
    {kExitFleetIncomplete, "fleet: not every radio was written"},
};

// "Exit codes:" and one line per code, for the end of --help.
inline std::string exitCodesHelp() {
    std::string text = "Exit codes:";
    for (const ExitCodeMeaning& e : kExitCodes)
        text += "\n  " + std::to_string(e.code) + "  " + e.meaning;
    return text;
}

}  // namespace zid
