#pragma once
// Reads of what the screen shows, fast enough to poll once a millisecond:
// one XGetImage per area and no call per pixel.
#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "x_session.h"

namespace bench {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row

    uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    bool operator==(const Pixels& o) const { return width == o.width && height == o.height && rgb == o.rgb; }
    // The part of these pixels under `area` (in the same coordinates).
    Pixels crop(const e2e::Rect& area) const;
};

// The pixels of the root window under `area`; empty when the server refuses.
Pixels grab(Display* display, const e2e::Rect& area);

}  // namespace bench
