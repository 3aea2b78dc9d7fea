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

// Overlapping clapboards of uneven width, each board of its own tone: a
// shadow under each board's lap, the board catching more light toward its
// lower edge, grain along it, knots, rain streaks running down, and patches
// where the paint has flaked off board by board and the grey wood shows.
double clapboard(double x, double y, double level, uint32_t seed) {
    // The boards sag a little along the wall.
    const double yy = y + 0.9 * (valueNoise(x / 40, 0.5, seed + 5) - 0.5);
    auto heightOf = [&](int board) { return 4.0 + 2.6 * hash01(board, 7, seed); };
    double top = -60;
    int b = 0;
    while (top + heightOf(b) <= yy) top += heightOf(b++);
    const double h = heightOf(b);
    const double inBoard = yy - top;  // pixels below the board's top edge
    const double profile = inBoard < 1.1 ? 0.40 : 0.74 + 0.42 * (inBoard - 1.1) / (h - 1.1);
    const double tone = 0.72 + 0.56 * hash01(b, 3, seed);
    const double grain = 0.84 + 0.32 * valueNoise(x / 9, yy * 0.9, seed + 1);
    const double streaks = 0.62 + 0.62 * fbm(x / 3.2, y / 30, 4, seed + 2);
    // Paint gone in flakes that end at the board's edges: the bare wood is
    // darker and coarser.
    const double flaking = smoothstep(0.57, 0.63, fbm(x / 9, b * 1.7 + inBoard / 12, 4, seed + 3));
    const double paint = 1 - flaking * (0.45 + 0.2 * valueNoise(x / 2, yy / 2, seed + 6));
    // Knots: now and then a dark oval, one to two pixels across.
    double knot = 1;
    const int cell = int(std::floor(x / 17));
    if (hash01(cell, b, seed + 8) > 0.72) {
        const double kx = cell * 17 + 3 + 11 * hash01(cell, b, seed + 9);
        const double ky = top + 1.6 + (h - 2.6) * hash01(cell, b, seed + 10);
        const double r = std::hypot((x - kx) / 1.3, (yy - ky) / 0.8);
        knot = 1 - 0.55 * smoothstep(1.2, 0.3, r);
    }
    const double split = hash01(int(std::floor(x / 2)), b, seed + 4) > 0.985 ? 0.45 : 1;
    return level * profile * tone * grain * streaks * paint * knot * split;
}

double glowLight(double x, double y) {
    // The glow lies behind the clouds at the upper right, beyond the gable.
    const double d = std::hypot((x - 330) / 1.2, y - 40);
    return std::exp(-d / 120);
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
