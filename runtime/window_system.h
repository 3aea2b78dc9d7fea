#pragma once
// The one interface between the forms run time and a window system. Each
// platform adapter implements it; the run time includes no platform header.
#include <cstddef>
#include <memory>
#include <string>

#include "runtime/screen_description.h"

namespace forms {

// What a screen's window reports back to the run time.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The user pressed the push button at this index of the description's controls.
    virtual void buttonClicked(std::size_t controlIndex) = 0;
    // The user pressed the close box. The window stays until the run time unloads it.
    virtual void closeRequested() = 0;
};

// A screen's window, built from its description.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;  // destroys the window
    // Makes the window visible, brings it to the front and activates it.
    virtual bool show() = 0;
    // Makes the window invisible; it keeps all its content.
    virtual bool hide() = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Builds a screen's window, invisible: frame, client size, placement,
    // background, picture, controls and first focus. Null when it can't.
    virtual std::unique_ptr<ScreenWindow> buildWindow(const ScreenDescription& screen,
                                                      WindowEvents& events) = 0;

    // Shows a modal message that names a run-time error, and returns when the
    // user has dismissed it.
    virtual void reportRuntimeError(const std::string& title, const std::string& message) = 0;

    // Runs the message loop until quit(); returns quit's exit code.
    virtual int runMessageLoop() = 0;
    virtual void quit(int exitCode) = 0;
};

}  // namespace forms
