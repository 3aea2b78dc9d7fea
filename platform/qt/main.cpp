// The program on Qt: the forms run time starts with screen 1 and runs until
// the program ends.
#include <QApplication>

#include "platform/qt/qt_window_system.h"
#include "screens/project.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);  // the run time ends the program itself
    qtplatform::QtWindowSystem windowSystem;
    const int status = forms::startProgram(screens::Project, windowSystem);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
