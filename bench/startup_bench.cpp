// Start-up time of zid against a bare Qt program that shows an empty QMainWindow, both
// from process start until the window is shown and the program has left, on the
// offscreen platform, alternating runs in the same session. Beside it, for reading the
// ratio: the bare window with one line of status bar text, and the window zid shows at
// start-up built from plain Qt widgets (the least any program showing it pays).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

double runOnce(const std::string& program, std::vector<std::string> args) {
    std::vector<char*> argv;
    args.insert(args.begin(), program);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string bare = (here / "zid-bare-window").string();
    const std::string zid = (here.parent_path() / "gui" / "zid").string();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<double> bareTimes, zidTimes, textTimes, sameTimes;
    runOnce(bare, {});  // warm the caches for all three
    runOnce(zid, {"--exit-when-shown"});
    runOnce(bare, {"--text"});
    runOnce(bare, {"--same-window"});
    for (int i = 0; i < runs; ++i) {
        bareTimes.push_back(runOnce(bare, {}));
        zidTimes.push_back(runOnce(zid, {"--exit-when-shown"}));
        textTimes.push_back(runOnce(bare, {"--text"}));
        sameTimes.push_back(runOnce(bare, {"--same-window"}));
    }
    const double b = median(bareTimes);
    const double z = median(zidTimes);
    const double t = median(textTimes);
    const double s = median(sameTimes);
    std::printf(
        "runs %d (median)\nbare QMainWindow  %8.1f ms\nzid               %8.1f ms\nratio           "
        "  %8.2f\n",
        runs, b, z, b > 0 ? z / b : 0.0);
    std::printf(
        "apart from the ratio:\nbare window with one line of text  %8.1f ms (%.2f of bare)\nzid "
        "against it                     %8.2f\n",
        t, b > 0 ? t / b : 0.0, t > 0 ? z / t : 0.0);
    std::printf(
        "the same window in plain Qt        %8.1f ms (%.2f of bare)\nzid against it                "
        "     "
        "%8.2f\n",
        s, b > 0 ? s / b : 0.0, s > 0 ? z / s : 0.0);
    return 0;
}
