#include "platform/qt/system_colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace qt_platform {
namespace {

// The palette role that plays the part of each system colour number.
QPalette::ColorRole roleOf(int systemColour) {
    switch (systemColour) {
        case 5: return QPalette::Base;              // window background
        case 6: return QPalette::Shadow;            // window frame
        case 8: return QPalette::WindowText;        // window text
        case 13: return QPalette::Highlight;        // highlight
        case 14: return QPalette::HighlightedText;  // highlighted text
        case 15: return QPalette::Button;           // button face
        case 16: return QPalette::Dark;             // button shadow
        case 18: return QPalette::ButtonText;       // button text
        case 20: return QPalette::Light;            // button highlight
        case 21: return QPalette::Shadow;           // dark shadow of 3D elements
        case 22: return QPalette::Midlight;         // light of 3D elements
        case 23: return QPalette::ToolTipText;      // tooltip text
        case 24: return QPalette::ToolTipBase;      // tooltip background
        default: return QPalette::Window;
    }
}

}  // namespace

QColor resolveColour(forms::Colour colour) {
    if (colour.isSystemColour()) return QGuiApplication::palette().color(roleOf(colour.systemColourIndex()));
    return QColor(colour.red(), colour.green(), colour.blue());
}

}  // namespace qt_platform
