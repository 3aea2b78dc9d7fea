/*
 * Builds the expected look of each measured window and checks a settled client area against it.
 * The bare window's look comes from the constants of bare_window.h, and each screen's look comes
 * from its test_support description and picture file. checkSettled tests size, then picture, then
 * background, then controls, and returns the first failure it finds as text.
 */
#include "window_looks.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "bare_window.h"
#include "support/picture_comparison.h"

namespace bench {
namespace {

// The two rectangle types share the same four fields, and these two functions convert between
// them.
e2e::Rect rect(const test_support::Area& a) { return {a.x, a.y, a.width, a.height}; }
test_support::Area area(const e2e::Rect& r) { return {r.x, r.y, r.width, r.height}; }

WindowLook screenLook(int number, const std::string& assetsDir) {
    const test_support::ExpectedScreen& screen = test_support::expectedScreen(number);
    WindowLook look;
    look.name = "screen " + std::to_string(number);
    look.title = screen.title;
    look.width = screen.clientWidth;
    look.height = screen.clientHeight;
    for (const test_support::Area& control : test_support::controlAreas(screen)) look.controls.push_back(rect(control));
    if (const test_support::ExpectedControl* button = screen.button()) {
        // A button reaching past the client area keeps only its visible part, so its rectangle
        // stays inside the client area.
        look.button = rect(button->rect.clippedTo(look.width, look.height));
    }
    if (screen.picture) {
        look.picture = test_support::readPicture(assetsDir, screen.picture);
        look.pictureLeft = screen.pictureTopLeft.x;
        look.pictureTop = screen.pictureTopLeft.y;
    }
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
    // The button is the only control, so its area is the one part kept out of the background test.
    look.controls = {*look.button};
    return look;
}

std::vector<WindowLook> screenLooks(const std::string& assetsDir) {
    std::vector<WindowLook> looks;
    // The vector's index 0 holds screen 1, and later code pairs index s with the button of screen
    // s+1.
    for (int number = 1; number <= 6; ++number) looks.push_back(screenLook(number, assetsDir));
    return looks;
}

std::string checkSettled(const WindowLook& look, const Pixels& client) {
    // The size is checked first because every later client.at call assumes the look's width and
    // height.
    if (client.width != look.width || client.height != look.height) {
        return "client area is " + std::to_string(client.width) + "x" + std::to_string(client.height);
    }
    std::vector<test_support::Area> controls;
    for (const e2e::Rect& r : look.controls) controls.push_back(area(r));
    const auto inControl = [&](int x, int y) {
        return std::any_of(controls.begin(), controls.end(), [&](const test_support::Area& a) { return a.contains(x, y); });
    };
    // The picture pixel under a client pixel, where the picture reaches.
    const auto pictureAt = [&](int x, int y) -> std::optional<uint32_t> {
        if (!look.picture) return std::nullopt;
        // With pictureLeft -16, client x 0 maps to picture column 16.
        const int px = x - look.pictureLeft, py = y - look.pictureTop;
        if (px < 0 || py < 0 || px >= look.picture->width || py >= look.picture->height) return std::nullopt;
        return test_support::packed(look.picture->at(px, py));
    };

    // Outside the controls: the picture exactly, and one background colour elsewhere.
    if (look.picture) {
        const test_support::PictureComparison result =
            test_support::compareWithPicture(client, *look.picture, {look.pictureLeft, look.pictureTop}, controls);
        if (result.differing) {
            return std::to_string(result.differing) + " pixels differ from the picture, first" + result.first;
        }
    }
    std::optional<uint32_t> background;
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            // Only pixels outside every control and outside the picture are compared, each against
            // the first such pixel in row order. When no pixel is left to compare, this test
            // passes.
            if (inControl(x, y) || pictureAt(x, y)) continue;
            const uint32_t shown = client.at(x, y);
            if (!background) {
                background = shown;
            } else if (shown != *background) {
                return "background is not one colour at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }

    // Each control is drawn: more than one colour, and over a picture mostly unlike it.
    for (const e2e::Rect& r : look.controls) {
        std::set<uint32_t> colours;
        long overPicture = 0, unlikePicture = 0;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                colours.insert(client.at(x, y));
                if (const auto expected = pictureAt(x, y)) {
                    ++overPicture;
                    // The comparison adds 1 for each pixel that differs.
                    unlikePicture += client.at(x, y) != *expected;
                }
            }
        }
        const std::string where = "control at " + std::to_string(r.x) + "," + std::to_string(r.y);
        if (colours.size() < 2) return where + " is blank";
        // A control must differ from the picture on at least half the pixels it covers: with 40
        // covered pixels, 19 differing fails and 20 passes. A control not over the picture covers
        // 0 pixels and so always passes this test.
        if (unlikePicture * 2 < overPicture) return where + " shows the picture under it";
    }
    // An empty string means the area shows the look.
    return {};
}

}  // namespace bench
