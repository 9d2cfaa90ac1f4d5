// Runs a command and reports, in milliseconds, the time from just before its exec to
// the first drawing into a top-level window it maps (an X DAMAGE notification on a
// mapped window), then ends the program owning that window (its _NET_WM_PID) with
// SIGTERM after a settle time. Measures from outside: the program carries no hook.
//
//   first_paint [--settle MS] [--timeout S] -- command [args...]
// Output: "first_paint_ms <value>" on stdout; exit status 0, or 1 on timeout.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

pid_t windowPid(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success
        && data != nullptr && items == 1 && format == 32)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

}  // namespace

int main(int argc, char** argv)
{
    int settleMs = 300;
    int timeoutS = 60;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc)
            settleMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc)
            timeoutS = std::atoi(argv[++first]);
    }
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: first_paint [--settle MS] [--timeout S] -- command [args...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_paint: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_paint: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first + 1], argv + first + 1);
        std::perror("first_paint: exec");
        _exit(127);
    }

    // Damage is tracked on every top-level window from its creation, so that no
    // drawing is missed between the map and the first paint.
    std::set<Window> mapped;
    Window painted = None;
    double paintedAt = 0;
    while (painted == None) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            const double left = start + timeoutS * 1e3 - now();
            if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) == 0) {
                std::fprintf(stderr, "first_paint: no window painted within %d s\n", timeoutS);
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (mapped.contains(damage->drawable)) {
                painted = damage->drawable;
                paintedAt = now();
            }
        }
    }
    std::printf("first_paint_ms %.1f\n", paintedAt - start);
    std::fflush(stdout);

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const pid_t owner = windowPid(display, painted);
    kill(owner > 0 ? owner : child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
