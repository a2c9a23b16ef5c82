// Start-up benchmark: starts a program again and again and measures the time
// from starting the process to the mapping of its first top-level window,
// and its resident memory a second later.
//   startup_bench RUNS PROGRAM [ARGUMENTS...]
// Needs an X server of its own (DISPLAY) without a window manager, so that
// top-level windows are children of the root window.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// Waits for a MapNotify of a child of the root window.
bool WaitForMap(Display* display, Window root, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                return true;
            }
        }
        usleep(200);
    }
    return false;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    std::vector<double> milliseconds;
    std::vector<double> kilobytes;
    for (int run = 0; run < runs; ++run) {
        XSync(display, True); // drop events of earlier runs
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execv(argv[2], argv + 2);
            _exit(127);
        }
        if (!WaitForMap(display, root, start + std::chrono::seconds(20))) {
            std::fprintf(stderr, "run %d: no window mapped\n", run);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        sleep(1);
        kilobytes.push_back(static_cast<double>(ResidentKilobytes(pid)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::printf(
        "%s: start-up median %.1f ms (min %.1f, max %.1f), resident median %.1f MB, %d runs\n",
        argv[2], Median(milliseconds), *std::min_element(milliseconds.begin(), milliseconds.end()),
        *std::max_element(milliseconds.begin(), milliseconds.end()), Median(kilobytes) / 1024.0,
        runs);
    XCloseDisplay(display);
    return 0;
}
