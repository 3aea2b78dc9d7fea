#include "icon/face.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <utility>

#include "common/bitmap.h"

namespace icon {
namespace {

// The disc holds every pixel whose centre lies in this ellipse: columns 4 to
// 25 and rows 5 to 25, its centre one pixel left of the icon's centre.
constexpr double kDiscCx = 15.0, kDiscCy = 15.5, kDiscRx = 11.0, kDiscRy = 10.5;

// Squared distance of a pixel centre from the disc's centre, 1 on the edge.
double discRadius2(int x, int y) {
    const double dx = (x + 0.5 - kDiscCx) / kDiscRx;
    const double dy = (y + 0.5 - kDiscCy) / kDiscRy;
    return dx * dx + dy * dy;
}

bool inDisc(int x, int y) {
    return x >= 0 && y >= 0 && x < kSize && y < kSize && discRadius2(x, y) <= 1.0;
}

// A pixel of the disc that touches the outside on one of its four sides.
bool onRim(int x, int y) {
    return inDisc(x, y) &&
           (!inDisc(x - 1, y) || !inDisc(x + 1, y) || !inDisc(x, y - 1) || !inDisc(x, y + 1));
}

// A small fixed grain per pixel and channel, in [-amplitude, amplitude]: the
// hand-drawn look of the surfaces, and the many shades the palette is made from.
int grain(int x, int y, int channel, int amplitude) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(channel + 1) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h % uint32_t(2 * amplitude + 1)) - amplitude;
}

uint8_t clampByte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

Rgb grained(int x, int y, double r, double g, double b, int amplitude) {
    return {clampByte(r + grain(x, y, 0, amplitude)), clampByte(g + grain(x, y, 1, amplitude)),
            clampByte(b + grain(x, y, 2, amplitude))};
}

// The pale grey square: lighter at the top, whitish streaks across the upper
// right, a beige patch at the left edge. Soft shapes, so cairo draws them.
Picture drawBackground() {
    cairo_surface_t* surface = artwork::newPicture(kSize, kSize);
    cairo_t* cr = cairo_create(surface);

    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, kSize);
    cairo_pattern_add_color_stop_rgb(shade, 0, 229 / 255.0, 232 / 255.0, 229 / 255.0);
    cairo_pattern_add_color_stop_rgb(shade, 1, 193 / 255.0, 196 / 255.0, 193 / 255.0);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);

    // Streaks parallel to the falling diagonal: {x - y where it meets the top, width, opacity}.
    const double streaks[][3] = {{16, 1.4, 0.45}, {21, 1.0, 0.35}, {26, 1.6, 0.5}};
    for (const auto& s : streaks) {
        cairo_set_source_rgba(cr, 1, 1, 1, s[2]);
        cairo_set_line_width(cr, s[1]);
        cairo_move_to(cr, s[0], 0);
        cairo_line_to(cr, s[0] + kSize, kSize);
        cairo_stroke(cr);
    }

    cairo_pattern_t* patch = cairo_pattern_create_radial(0, 18, 1, 0, 18, 8);
    cairo_pattern_add_color_stop_rgba(patch, 0, 232 / 255.0, 214 / 255.0, 176 / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(patch, 1, 230 / 255.0, 212 / 255.0, 178 / 255.0, 0);
    cairo_set_source(cr, patch);
    cairo_paint(cr);
    cairo_pattern_destroy(patch);

    cairo_destroy(cr);
    cairo_surface_flush(surface);

    Picture pixels(kSize * kSize);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSize; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < kSize; ++x) {
            const uint32_t p = row[x];
            pixels[y * kSize + x] =
                grained(x, y, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, 2);
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// The golden fill: a little lighter towards the upper left, a little darker
// just inside the rim.
Rgb discFill(int x, int y) {
    const double edge = std::clamp((std::sqrt(discRadius2(x, y)) - 0.62) / 0.38, 0.0, 1.0);
    const double light = std::clamp(((kDiscCx - x) + (kDiscCy - y)) / 30.0, -0.5, 0.5);
    const double k = 1.0 - 0.11 * edge * edge + 0.05 * light;
    return grained(x, y, 240 * k, 181 * k, 68 * k, 3);
}

void put(Picture& p, int x, int y, Rgb c) { p[y * kSize + x] = c; }

// Pixel runs {row, first column, last column}.
struct Run {
    int y, x0, x1;
};

template <size_t N>
void fillRuns(Picture& p, const Run (&runs)[N], Rgb base, int amplitude) {
    for (const Run& run : runs)
        for (int x = run.x0; x <= run.x1; ++x)
            put(p, x, run.y, grained(x, run.y, base.r, base.g, base.b, amplitude));
}

void drawFeatures(Picture& p) {
    // Frowning marks above and between the eyes: brows that fall towards the nose.
    const Run marks[] = {{8, 9, 11}, {9, 12, 13}, {8, 18, 20}, {9, 16, 17}, {10, 14, 15}, {11, 14, 15}};
    fillRuns(p, marks, Rgb{196, 132, 50}, 3);

    // Eyes, their outer corners highest, joined along row 12.
    const Run whites[] = {{10, 11, 12}, {10, 17, 18}, {11, 11, 13}, {11, 16, 18}, {12, 11, 18},
                          {13, 14, 15}, {14, 14, 15}};
    fillRuns(p, whites, Rgb{250, 250, 246}, 3);

    // Upper lip, pale, over the open mouth.
    const Run lip[] = {{18, 15, 18}};
    fillRuns(p, lip, Rgb{250, 224, 160}, 2);

    // Pupils under the inner side of each eye, and the mouth narrowing to one pixel.
    const Run ink[] = {{13, 12, 13}, {14, 12, 13}, {13, 16, 17}, {14, 16, 17},
                       {19, 15, 18}, {20, 15, 18}, {21, 16, 17}, {22, 16, 16}};
    for (const Run& run : ink)
        for (int x = run.x0; x <= run.x1; ++x) put(p, x, run.y, kInk);
}

}  // namespace

Picture drawFace() {
    Picture p = drawBackground();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (onRim(x, y))
                put(p, x, y, grained(x, y, 175, 128, 56, 3));
            else if (inDisc(x, y))
                put(p, x, y, discFill(x, y));
        }
    drawFeatures(p);
    return p;
}

}  // namespace icon
