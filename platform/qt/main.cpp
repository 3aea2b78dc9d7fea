// The program on Qt: the forms run time starts with screen 1 and runs until
// the program ends.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/qt/qt_window_system.h"
#include "screens/project.h"

namespace {

// Qt ends the process with an abort when it finds no display; say it in one
// line instead. Only the X11 platform needs one.
bool displayOpens() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

}  // namespace

int main(int, char** argv) {
    if (!displayOpens()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "zorvandel: cannot open the X display \"%s\"\n", display ? display : "");
        return 1;
    }
    // The program takes no arguments: Qt gets none of the user's to act on.
    int argc = 1;
    char* arguments[] = {argv[0], nullptr};
    QApplication app(argc, arguments);
    app.setQuitOnLastWindowClosed(false);  // the run time ends the program itself
    qt_platform::QtWindowSystem windowSystem;
    const int status = forms::startProgram(screens::Project, windowSystem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
