#pragma once
// Builds a screen's window with the Qt window system, shows it under the
// offscreen platform and records what it reports back.
#include <QImage>
#include <QRect>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/qt/qt_window_system.h"
#include "runtime/screen_description.h"

namespace qt_tests {

// Every report a window sends to its run time, in order.
class RecordedEvents : public forms::WindowEvents {
public:
    void buttonClicked(std::size_t controlIndex) override { clicks.push_back(controlIndex); }
    void closeRequested() override { ++closeRequests; }

    std::vector<std::size_t> clicks;
    int closeRequests = 0;
};

// One screen's window, shown and active. The events outlive the window.
class OpenScreen {
public:
    ~OpenScreen();

    // Null when the window system built no window.
    static std::unique_ptr<OpenScreen> open(const forms::ScreenDescription& screen);

    qt_platform::ScreenWidget* widget() const;
    // The child control of this object name ("Command1", "Option1(0)"), or null.
    QWidget* control(const char* objectName) const;
    // The client area as it is drawn now, in 32-bit RGB.
    QImage grab() const;
    // Waits until the screen takes presses of its button: the double-click
    // interval after it appeared.
    void waitUntilPressesCount() const;

    RecordedEvents events;

private:
    OpenScreen() = default;
    std::unique_ptr<qt_platform::QtScreenWindow> window_;
};

// The client rectangle of a screen in its own coordinates.
QRect clientRect(const forms::ScreenDescription& screen);

}  // namespace qt_tests
