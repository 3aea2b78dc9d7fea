#pragma once
// What a screen's frame allows, told to an X11 window manager and held
// against it. Every function does nothing on other platforms.
#include <QPoint>
#include <optional>

class QWidget;

namespace forms {
struct ScreenDescription;
}

namespace qt_platform {

// The frame that a description stores: its border and title-bar settings.
struct FrameRules {
    bool hasFrame = true;  // border style 0 has neither border nor title bar
    bool sizable = false;  // border styles 2 and 5
    bool minButton = false;
    bool maxButton = false;
    bool moveable = false;

    static FrameRules of(const forms::ScreenDescription& screen);
};

// Tells the window manager which actions and decorations the frame has
// (_MOTIF_WM_HINTS). Qt writes the property itself from the window flags and
// always lets the window be moved and resized, so this is called once the
// native window exists and before it is mapped.
void askForFrame(QWidget* window, const FrameRules& rules);

// Whether an X event of the window (a native event handed to the widget) may
// carry a change of state by the window manager: WM_STATE, _NET_WM_STATE or
// _NET_WM_DESKTOP.
bool isStateChange(const void* xcbEvent);

// Where the window manager put the client area, when the X event of the
// window is its report of a place (a ConfigureNotify that it sent).
std::optional<QPoint> placeChosenByWindowManager(const void* xcbEvent);

// Asks the window manager to take back each state that the frame doesn't
// allow: iconified, shaded, maximized, full screen, undecorated, above or
// below the others, on another desktop. True when it asked for anything.
bool undoRefusedStates(QWidget* window, const FrameRules& rules);

}  // namespace qt_platform
