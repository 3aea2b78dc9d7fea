#pragma once
// What the user sees of each of the six screens, in client pixels, written
// out by hand so that no test computes its expectations with the code it
// tests. Shared by the unit tests, the widget tests, the whole runs of both
// builds and the benchmark.
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A rectangle in client pixels; it may reach past the client area.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;

    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    // The part that lies inside a client area of this size.
    Area clippedTo(int clientWidth, int clientHeight) const;
    bool operator==(const Area& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct Point {
    int x = 0, y = 0;
};

// A control that is a window of its own: a push button, option button or label.
struct ExpectedControl {
    std::string name;     // "Command1", "Label3", "Option1(0)" for element 0 of a control array
    const char* caption;
    Area rect;
    int fontPixels;       // em height of its stored font, 0 where it stores none
};

struct ExpectedScreen {
    const char* name;  // "Form1" to "Form6"
    const char* title;
    int clientWidth, clientHeight;
    std::optional<Point> clientPlace;       // manual placement only
    std::vector<ExpectedControl> controls;  // in the order of the description
    const char* focus;                      // the control that has the focus when the screen opens
    const char* picture;                    // the file in assets/ without ".bmp", or none
    Point pictureTopLeft;                   // in client pixels
    int pictureWidth, pictureHeight;

    // The push button Command1 of screens 1 to 5; null on screen 6.
    const ExpectedControl* button() const;
    const ExpectedControl& control(const std::string& name) const;
};

// Screens 1 to 6, in order.
const std::vector<ExpectedScreen>& expectedScreens();
// Screen `number`, 1 to 6.
const ExpectedScreen& expectedScreen(int number);

}  // namespace test_support
