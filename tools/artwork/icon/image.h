#pragma once
// The icon's pixels, first in full colour and then as a palette image.
#include <cstdint>
#include <vector>

namespace icon {

constexpr int kSize = 32;  // the icon is kSize by kSize pixels

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// The near-black of the pupils and the mouth, and of nothing else.
constexpr Rgb kInk{15, 0, 0};

// Full-colour pixels, top row first.
using Picture = std::vector<Rgb>;

// A palette image: every pixel is an index into a 256-entry colour table.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;      // always 256 entries
    std::vector<uint8_t> indices;  // top row first
};

}  // namespace icon
