#pragma once
// Pixel access and seeded value noise for the textures of the frame and the
// planks. The noise is a pure function of its arguments: no clock, no global
// random state, so every run paints the same texture.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace grid {

struct Rgb {
    double r, g, b;
};

// Reads and writes the pixels of an RGB24 image surface.
class Pixels {
public:
    explicit Pixels(cairo_surface_t* surface)
        : surface_(surface),
          data_(cairo_image_surface_get_data(surface)),
          stride_(cairo_image_surface_get_stride(surface)) {
        cairo_surface_flush(surface);
    }
    ~Pixels() { cairo_surface_mark_dirty(surface_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    Rgb get(int x, int y) const {
        const uint32_t p = row(y)[x];
        return {double((p >> 16) & 0xff), double((p >> 8) & 0xff), double(p & 0xff)};
    }
    void set(int x, int y, Rgb c) {
        auto q = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        row(y)[x] = (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }

private:
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data_ + size_t(y) * size_t(stride_)); }

    cairo_surface_t* surface_;
    unsigned char* data_;
    int stride_;
};

inline double hash01(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return double(h & 0xffffff) / double(0xffffff);
}

// Smooth value noise in [0, 1] on a unit lattice.
inline double valueNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    auto fade = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

inline double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace grid
