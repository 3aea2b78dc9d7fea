#include "window_looks.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "bare_window.h"
#include "runtime/layout.h"
#include "screens/descriptions.h"

namespace bench {
namespace {

e2e::Rect clip(const forms::PixelRect& r, int width, int height) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, width), bottom = std::min(r.y + r.height, height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

bool contains(const e2e::Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// "x,y shows RRGGBB, not RRGGBB".
std::string at(int x, int y, uint32_t shown, uint32_t expected) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d shows %06x, not %06x", x, y, unsigned(shown), unsigned(expected));
    return text;
}

uint32_t packed(const test_support::Rgb& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }

WindowLook screenLook(int number, const forms::ScreenDescription& screen, const std::string& assetsDir) {
    WindowLook look;
    look.name = "screen " + std::to_string(number);
    look.title = screen.caption;
    const forms::PixelRect client = forms::clientRect(screen);
    look.width = client.width;
    look.height = client.height;

    const char* picture = screen.picture;  // drawn at the client area's top-left
    for (const forms::ControlDescription& control : screen.controls) {
        const forms::PixelRect rect = forms::controlRect(control);
        if (control.type == forms::ControlType::Image) {
            // An image box is drawn on the screen's own surface, like its picture.
            if (control.picture) picture = control.picture;
            look.pictureLeft = rect.x;
            look.pictureTop = rect.y;
            continue;
        }
        look.controls.push_back(clip(rect, look.width, look.height));
        if (control.type == forms::ControlType::CommandButton) look.button = look.controls.back();
    }
    if (picture) look.picture = test_support::readBmp(assetsDir + "/" + picture + ".bmp");
    return look;
}

}  // namespace

WindowLook bareWindowLook() {
    WindowLook look;
    look.name = "bare window";
    look.title = kBareWindowTitle;
    look.width = kBareWidth;
    look.height = kBareHeight;
    look.button = e2e::Rect{kBareButtonLeft, kBareButtonTop, kBareButtonWidth, kBareButtonHeight};
    look.controls = {*look.button};
    return look;
}

std::vector<WindowLook> screenLooks(const std::string& assetsDir) {
    const forms::ScreenDescription* screens[] = {&screens::Form1Description, &screens::Form2Description,
                                                 &screens::Form3Description, &screens::Form4Description,
                                                 &screens::Form5Description, &screens::Form6Description};
    std::vector<WindowLook> looks;
    for (int i = 0; i < 6; ++i) looks.push_back(screenLook(i + 1, *screens[i], assetsDir));
    return looks;
}

std::string checkSettled(const WindowLook& look, const Pixels& client) {
    if (client.width != look.width || client.height != look.height) {
        return "client area is " + std::to_string(client.width) + "x" + std::to_string(client.height);
    }
    const auto inControl = [&](int x, int y) {
        return std::any_of(look.controls.begin(), look.controls.end(),
                           [&](const e2e::Rect& r) { return contains(r, x, y); });
    };
    // The picture pixel under a client pixel, where the picture reaches.
    const auto pictureAt = [&](int x, int y) -> std::optional<uint32_t> {
        if (!look.picture) return std::nullopt;
        const int px = x - look.pictureLeft, py = y - look.pictureTop;
        if (px < 0 || py < 0 || px >= look.picture->width || py >= look.picture->height) return std::nullopt;
        return packed(look.picture->at(px, py));
    };

    // Outside the controls: the picture exactly, and one background colour elsewhere.
    std::optional<uint32_t> background;
    long wrongPicture = 0;
    std::string firstWrong;
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            if (inControl(x, y)) continue;
            const uint32_t shown = client.at(x, y);
            if (const auto expected = pictureAt(x, y)) {
                if (shown != *expected && !wrongPicture++) firstWrong = at(x, y, shown, *expected);
            } else if (!background) {
                background = shown;
            } else if (shown != *background) {
                return "background is not one colour at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    if (wrongPicture) return std::to_string(wrongPicture) + " pixels differ from the picture, first " + firstWrong;

    // Each control is drawn: more than one colour, and over a picture mostly unlike it.
    for (const e2e::Rect& r : look.controls) {
        std::set<uint32_t> colours;
        long overPicture = 0, unlikePicture = 0;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                colours.insert(client.at(x, y));
                if (const auto expected = pictureAt(x, y)) {
                    ++overPicture;
                    unlikePicture += client.at(x, y) != *expected;
                }
            }
        }
        const std::string where = "control at " + std::to_string(r.x) + "," + std::to_string(r.y);
        if (colours.size() < 2) return where + " is blank";
        if (unlikePicture * 2 < overPicture) return where + " shows the picture under it";
    }
    return {};
}

}  // namespace bench
