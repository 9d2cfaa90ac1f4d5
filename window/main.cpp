// 碟向通: the main window and the About box are created at start and live until the
// main window is closed.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "program_look.h"
#include "program_windows.h"

namespace {

bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("diexiangtong: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                   "Run it on a desktop session, or under a virtual X server:  xvfb-run -a ./run.sh\n",
                   stderr);
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setWindowIcon(programIcon());

    ProgramWindows windows;
    windows.show();
    return QApplication::exec();
}
