// Start-up benchmark: starts commands again and again, in turns, and
// measures the time from starting the process to the mapping of its first
// top-level window, its resident memory a second later, and the shared
// libraries it has mapped then.
//   startup_bench RUNS COMMAND [ARGUMENTS...] [-- COMMAND [ARGUMENTS...]]...
// Needs an X server of its own (DISPLAY) without a window manager, so that
// top-level windows are children of the root window.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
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

// Files named *.so or *.so.N... among the process's mappings.
std::size_t SharedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos) {
            libraries.insert(line.substr(path));
        }
    }
    return libraries.size();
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

struct Measurements {
    std::vector<double> milliseconds;
    std::vector<double> kilobytes;
    std::size_t libraries = 0;
};

// A command and its arguments, null-terminated for execv.
using Command = std::vector<char*>;

std::vector<Command> CommandsOf(int argc, char** argv) {
    std::vector<Command> commands(1);
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
        } else {
            commands.back().push_back(argv[i]);
        }
    }
    for (Command& command : commands) {
        command.push_back(nullptr);
    }
    return commands;
}

bool MeasureOneStart(Display* display, Window root, const Command& command, Measurements& into) {
    XSync(display, True); // drop events of earlier runs
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(command[0], command.data());
        _exit(127);
    }
    const bool mapped = WaitForMap(display, root, start + std::chrono::seconds(20));
    if (mapped) {
        into.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        sleep(1);
        into.kilobytes.push_back(static_cast<double>(ResidentKilobytes(pid)));
        into.libraries = SharedLibraries(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mapped;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS COMMAND [ARGUMENTS...] [-- COMMAND...]...\n", argv[0]);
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

    // In turns, so that a change of the machine's load meets every command.
    const std::vector<Command> commands = CommandsOf(argc - 2, argv + 2);
    std::vector<Measurements> measured(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].size() < 2 ||
                !MeasureOneStart(display, root, commands[i], measured[i])) {
                std::fprintf(stderr, "command %zu, run %d: no window mapped\n", i + 1, run);
                return 1;
            }
        }
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Measurements& m = measured[i];
        std::printf("%s: start-up median %.1f ms (min %.1f, max %.1f), resident median %.1f MB, "
                    "%zu shared libraries, %d runs\n",
                    commands[i][commands[i].size() - 2], Median(m.milliseconds),
                    *std::min_element(m.milliseconds.begin(), m.milliseconds.end()),
                    *std::max_element(m.milliseconds.begin(), m.milliseconds.end()),
                    Median(m.kilobytes) / 1024.0, m.libraries, runs);
    }
    XCloseDisplay(display);
    return 0;
}
