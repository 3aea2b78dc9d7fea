#pragma once
// What each measured window shows once it is painted, known before it runs:
// title, client size, controls and picture. A timing ends only when the
// client area shows this look, so each settled look is checked against it.
#include <optional>
#include <string>
#include <vector>

#include "client_pixels.h"
#include "support/bmp.h"
#include "x_session.h"

namespace bench {

struct WindowLook {
    std::string name;  // "bare window", "screen 1", ...
    std::string title;
    int width = 0, height = 0;
    std::vector<e2e::Rect> controls;  // buttons and labels, clipped to the client area
    std::optional<e2e::Rect> button;  // the push button that leads on
    std::optional<test_support::Bmp> picture;
    int pictureLeft = 0, pictureTop = 0;  // the picture's top-left in the client area
};

WindowLook bareWindowLook();
// Screens 1 to 6 from their descriptions, with the pictures read from `assetsDir`.
std::vector<WindowLook> screenLooks(const std::string& assetsDir);

// Empty when `client`, a settled client area, shows the look; otherwise what is wrong.
std::string checkSettled(const WindowLook& look, const Pixels& client);

}  // namespace bench
