#pragma once
// The check that a client area shows its picture: drawn unscaled from its
// top-left corner, cut at the client area's edges, under the controls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/bmp.h"
#include "support/expected_screens.h"

namespace test_support {

// A client area as read back: 0xRRGGBB per pixel, row by row.
struct ClientPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;

    uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    bool operator==(const ClientPixels& o) const { return width == o.width && height == o.height && rgb == o.rgb; }
    bool operator!=(const ClientPixels& o) const { return !(*this == o); }
};

inline uint32_t packed(const Rgb& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }

struct PictureComparison {
    long compared = 0;   // pixels compared
    long differing = 0;  // of which shown otherwise
    std::string first;   // the first few that differ: "x,y shows RRGGBB, not RRGGBB of the picture;"
};

// Compares every client pixel outside `covered` with the picture pixel drawn
// there (the picture's top-left at `topLeft`) and, where the picture doesn't
// reach, with `background` if one is given.
PictureComparison compareWithPicture(const ClientPixels& client, const Bmp& picture, Point topLeft,
                                     const std::vector<Area>& covered,
                                     std::optional<uint32_t> background = std::nullopt);

// The areas of a screen's controls, cut at its client area: what lies above its picture.
std::vector<Area> controlAreas(const ExpectedScreen& screen);

// The committed picture of a screen, from assets/; throws when it can't be read.
Bmp readPicture(const std::string& assetsDir, const char* picture);

}  // namespace test_support
