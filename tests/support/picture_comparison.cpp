/*
 * Compares a read-back client area pixel by pixel with a picture placed at a given corner,
 * skipping the areas covered by controls and counting the pixels compared and the pixels that
 * differ. controlAreas supplies those covered areas by clipping each control to the client area,
 * and readPicture loads the picture from the assets directory.
 */
#include "support/picture_comparison.h"

#include <algorithm>
#include <cstdio>

namespace test_support {

PictureComparison compareWithPicture(const ClientPixels& client, const Bmp& picture, Point topLeft,
                                     const std::vector<Area>& covered, std::optional<uint32_t> background) {
    PictureComparison result;
    for (int y = 0; y < client.height; ++y) {
        for (int x = 0; x < client.width; ++x) {
            if (std::any_of(covered.begin(), covered.end(), [&](const Area& a) { return a.contains(x, y); })) {
                continue;
            }
            // With topLeft at {-16, 0}, client pixel 0,0 is compared with picture column 16.
            const int px = x - topLeft.x, py = y - topLeft.y;
            const bool onPicture = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
            if (!onPicture && !background) continue;
            const uint32_t expected = onPicture ? packed(picture.at(px, py)) : *background;
            // Only the low 24 bits are compared, so whatever the top byte holds is ignored.
            const uint32_t shown = client.at(x, y) & 0xffffffu;
            ++result.compared;
            if (shown == expected) continue;
            // Every difference is counted, but only the first five are written into the text.
            if (++result.differing <= 5) {
                char text[96];
                std::snprintf(text, sizeof text, " %d,%d shows %06x, not %06x of the %s;", x, y, unsigned(shown),
                              unsigned(expected), onPicture ? "picture" : "background");
                result.first += text;
            }
        }
    }
    return result;
}

std::vector<Area> controlAreas(const ExpectedScreen& screen) {
    std::vector<Area> areas;
    for (const ExpectedControl& control : screen.controls) {
        areas.push_back(control.rect.clippedTo(screen.clientWidth, screen.clientHeight));
    }
    return areas;
}

Bmp readPicture(const std::string& assetsDir, const char* picture) {
    return readBmp(assetsDir + "/" + picture + ".bmp");
}

}  // namespace test_support
