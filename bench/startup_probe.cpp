// Starts a program and measures it from outside, for bench/startup.sh:
//   startup_probe --until-mapped SETTLE_MS -- PROGRAM ARGS...
//     the time from exec to the X server's MapNotify of the program's first
//     top-level window (an event, not polling), then SETTLE_MS for the first
//     paint, then SIGTERM;
//   startup_probe --until-exit -- PROGRAM ARGS...
//     the time from exec to the program's end.
// Either way it prints "ms=<time> maxrss_kb=<peak resident memory>
// cpu_ms=<processor time>": the peak taken from the kernel's accounting of
// the ended child (wait4); the processor time (user + system, all threads)
// until the window was mapped, or until the end. On a machine shared with
// other work the processor time varies far less than the wall time. The
// program's standard output goes to /dev/null.
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

pid_t start(char **argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output (the dump's JSON) would mix with ours.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

// The processor time a running process has used so far, all threads, in ms
// (the scheduler's nanosecond figures, not the 10 ms ticks of /proc/PID/stat).
double cpuMsOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", int(pid));
    DIR *tasks = opendir(path);
    if (!tasks)
        return -1;
    double ns = 0;
    while (const dirent *task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        char file[128];
        std::snprintf(file, sizeof file, "%s/%s/schedstat", path, task->d_name);
        if (FILE *f = std::fopen(file, "r")) {
            unsigned long long onCpu = 0;
            if (std::fscanf(f, "%llu", &onCpu) == 1)
                ns += double(onCpu);
            std::fclose(f);
        }
    }
    closedir(tasks);
    return ns / 1e6;
}

int usage()
{
    std::fprintf(stderr, "usage: startup_probe --until-mapped SETTLE_MS -- PROGRAM ARGS...\n"
                         "       startup_probe --until-exit -- PROGRAM ARGS...\n");
    return 64;
}

// Waits for the first MapNotify of a top-level, managed window; false on timeout
// or when the program ended first.
bool waitForMap(xcb_connection_t *x, pid_t child, double deadline)
{
    const int fd = xcb_get_file_descriptor(x);
    while (nowMs() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                                && !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
            std::free(event);
            if (mapped)
                return true;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            return false;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 50);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return usage();
    const bool untilMapped = std::strcmp(argv[1], "--until-mapped") == 0;
    if (!untilMapped && std::strcmp(argv[1], "--until-exit") != 0)
        return usage();
    const int settleMs = untilMapped ? std::atoi(argv[2]) : 0;
    char **program = argv + (untilMapped ? 3 : 2);
    if (std::strcmp(*program, "--") != 0 || !program[1])
        return usage();
    ++program;

    xcb_connection_t *x = nullptr;
    if (untilMapped) {
        x = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "startup_probe: no X display\n");
            return 1;
        }
        // Every window mapped on the root (no window manager under Xvfb) is
        // reported to us.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t *error = xcb_request_check(x, cookie)) {
            std::free(error);
            std::fprintf(stderr, "startup_probe: cannot watch the root window\n");
            return 1;
        }
    }

    const double t0 = nowMs();
    const pid_t child = start(program);
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    double ms = 0;
    double cpuMs = 0;
    if (untilMapped) {
        if (!waitForMap(x, child, t0 + 30000)) {
            std::fprintf(stderr, "startup_probe: no window was mapped\n");
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        ms = nowMs() - t0;
        cpuMs = cpuMsOf(child);
        usleep(useconds_t(settleMs) * 1000);
        kill(child, SIGTERM);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!untilMapped) {
        ms = nowMs() - t0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "startup_probe: the program failed\n");
            return 1;
        }
        cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    std::printf("ms=%.1f maxrss_kb=%ld cpu_ms=%.1f\n", ms, usage.ru_maxrss, cpuMs);
    if (x)
        xcb_disconnect(x);
    return 0;
}
