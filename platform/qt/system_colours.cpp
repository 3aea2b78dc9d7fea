#include "platform/qt/system_colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace qt_platform {
namespace {

// The palette role that plays the part of a system colour number: the two
// that the screens store, and the window background for any other.
QPalette::ColorRole roleOf(int systemColour) {
    switch (systemColour) {
        case 8: return QPalette::WindowText;  // window text
        case 15: return QPalette::Button;     // button face
        default: return QPalette::Window;
    }
}

}  // namespace

QColor resolveColour(forms::Colour colour) {
    if (colour.isSystemColour()) return QGuiApplication::palette().color(roleOf(colour.systemColourIndex()));
    return QColor(colour.red(), colour.green(), colour.blue());
}

}  // namespace qt_platform
