#pragma once
// The expected screens of the shared table, in Qt's terms, with the
// description that each screen's window is built from.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <ostream>
#include <vector>

#include "runtime/screen_description.h"

namespace qt_tests {

struct ExpectedControl {
    const char* objectName;
    QRect rect;  // may reach past the client area
};

struct ExpectedScreen {
    const char* name;
    const forms::ScreenDescription* description;
    QSize client;
    std::optional<QPoint> place;  // client place under manual placement
    std::vector<ExpectedControl> controls;  // every control that is a widget of its own
    const char* focus;                      // the control focused when the screen opens
    const char* picture;                    // picture id, or none
    QPoint pictureTopLeft;
    QSize pictureSize;
};

// The six screens, in order.
const std::vector<ExpectedScreen>& expectedScreens();
// Screens 1 to 5, whose one push button leads on.
std::vector<ExpectedScreen> screensWithButton();

inline void PrintTo(const ExpectedScreen& screen, std::ostream* os) { *os << screen.name; }

}  // namespace qt_tests
