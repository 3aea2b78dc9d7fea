#include "scene/textures.h"

#include <cmath>

#include "scene/noise.h"
#include "scene/scene.h"

namespace scene {

// A canvas-sized grey texture whose pixel at scene (x, y) is shader(x, y).
cairo_pattern_t* texture(const Shader& shader) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < kHeight; ++j) {
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < kPhotographRight; ++i) {
            const uint32_t g = uint32_t(std::lround(255 * clamp01(shader(i, j + kTop))));
            row[i] = (g << 16) | (g << 8) | g;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, 0, -kTop);
    cairo_pattern_set_matrix(p, &m);
    return p;
}

// Overlapping clapboards: a shadow under each board's lap, the board catching
// more light toward its lower edge, grain along it, rain streaks down it and
// patches where the paint has gone.
double clapboard(double x, double y, double level, uint32_t seed) {
    const double boardHeight = 5.2;
    const double b = std::floor(y / boardHeight);
    const double t = y / boardHeight - b;
    const double profile = t < 0.24 ? 0.42 : 0.78 + 0.4 * (t - 0.24) / 0.76;
    const double board = 0.8 + 0.4 * hash01(int(b), 3, seed);
    const double grain = 0.82 + 0.36 * valueNoise(x / 11, y * 0.8, seed + 1);
    const double streaks = 0.65 + 0.6 * fbm(x / 3.5, y / 34, 4, seed + 2);
    const double bare = smoothstep(0.58, 0.68, fbm(x / 13, y / 8, 4, seed + 3));
    const double split = hash01(int(std::floor(x / 2)), int(b), seed + 4) > 0.985 ? 0.45 : 1;
    return level * profile * board * grain * streaks * (1 + 0.45 * bare) * split;
}

// Rows of worn wooden shingles, staggered, with moss and gaps.
double shingles(double x, double y, double level, uint32_t seed) {
    const double rowHeight = 4.3;
    // Rows that sag and wander a little, shingles of uneven width.
    const double wy = y + 1.2 * (valueNoise(x / 7, y / 9, seed + 2) - 0.5);
    const double r = std::floor(wy / rowHeight);
    const double t = wy / rowHeight - r;
    const double u = (x + hash01(int(r), 0, seed + 3) * 9) / (5.5 + 2 * hash01(int(r), 1, seed + 3));
    const double c = std::floor(u);
    const double s = u - c;
    const double shingle = 0.8 + 0.35 * hash01(int(c), int(r), seed);
    const double gap = s < 0.1 ? 0.75 : 1;
    const double streaks = 0.8 + 0.4 * fbm(x / 2.5, y / 20, 3, seed + 4);
    const double butt = t > 0.8 ? 0.6 : 0.85 + 0.2 * t;
    const double moss = 0.7 + 0.6 * fbm(x / 10, y / 6, 4, seed + 1);
    return level * shingle * gap * butt * moss * streaks;
}

// Posts, trim and bargeboards: rough, weathered wood lit faintly.
double trim(double x, double y, double level, uint32_t seed) {
    return level * (0.7 + 0.6 * fbm(x / 2.5, y / 9, 3, seed));
}

}  // namespace scene
