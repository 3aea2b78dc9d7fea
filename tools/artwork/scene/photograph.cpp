// The photograph is painted as a grey luminance image first (the sky per
// pixel, then the schoolhouse over it), then softened, faded, grained and
// toned sepia in one last pass, which keeps every colour of it within browns
// and ochres.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/noise.h"
#include "scene/parts.h"
#include "scene/schoolhouse.h"

namespace scene {
namespace {

constexpr double kHorizon = 205;

double sq(double v) { return v * v; }

// Stormy sky, lit from behind: thin cloud lets the light through, thick cloud
// stays dark, and the cloud edges between them catch a dull rim.
double sky(double x, double y) {
    const double wx = fbm(x / 80, y / 45, 3, 11) - 0.5;
    const double wy = fbm(x / 80 + 7.3, y / 45 + 1.9, 3, 12) - 0.5;
    const double c = fbm((x + 70 * wx) / 62, (y + 40 * wy) / 26, 6, 13);
    // Behind the bell tower the cloud is thin, so that the tower stands out
    // dark against the light.
    const double opening = std::exp(-sq((x - 174) / 30) - sq((y - 64) / 18));
    const double density = smoothstep(0.36, 0.66, c) * (1 - 0.8 * opening);
    const double rim = smoothstep(0.40, 0.52, c) * (1 - smoothstep(0.52, 0.66, c));
    const double band = std::exp(-sq((y - 46) / 24)) * (0.30 + 0.70 * smoothstep(40, 290, x));
    const double low = std::exp(-sq((y - kHorizon + 8) / 16)) * (0.45 + 0.55 * smoothstep(120, 300, x));
    // Between the band and the horizon the sky is dim but still cloudy.
    const double middle = 0.16 * smoothstep(60, 120, y) * smoothstep(kHorizon, 150, y) * (0.4 + 0.6 * smoothstep(80, 300, x));
    const double light = 0.95 * band + 0.60 * low + middle + 0.08;
    // Thick cloud keeps a little texture of its own: billows and torn wisps.
    const double billows = fbm(x / 14, y / 7, 4, 14);
    const double wisps = fbm((x + 30 * wx) / 30, y / 4, 4, 15);
    return 0.03 + light * (0.70 * (1 - density) + 0.50 * rim + 0.08 + 0.22 * density * (billows - 0.3)) +
           0.05 * light * (wisps - 0.5) + 0.02 * (billows - 0.5);
}

// A dark, nearly flat plain below the horizon, with faint furrows of grass.
double plain(double x, double y) {
    const double depth = (y - kHorizon) / 80;
    const double tufts = fbm(x / 6, y / 1.5, 3, 21);
    return 0.07 + 0.05 * std::exp(-depth * 6) + 0.05 * (tufts - 0.5) - 0.03 * clamp01(depth);
}

void drawSky(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < kHeight; ++j) {
        const double y = j + kTop;
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = 0; i < kPhotographRight; ++i) {
            // The horizon is flat: a slight softening over one pixel only.
            const double skyWeight = smoothstep(kHorizon + 0.5, kHorizon - 0.5, y);
            const double v = skyWeight * sky(i, y) + (1 - skyWeight) * plain(i, y);
            const uint32_t g = uint32_t(std::lround(255 * clamp01(v)));
            row[i] = (g << 16) | (g << 8) | g;
        }
    }
    cairo_surface_mark_dirty(s);
}

struct Rgb {
    double r, g, b;
};

// Sepia toning: a ramp from black through dark brown to ochre. Green stays
// below three quarters of red throughout, which keeps it apart from the paper.
Rgb sepia(double l) {
    static const struct {
        double at;
        Rgb c;
    } ramp[] = {{0.00, {0, 0, 0}},         {0.10, {27, 19, 8}},     {0.25, {70, 50, 23}},
                {0.45, {128, 92, 43}},     {0.65, {180, 131, 62}},  {0.85, {216, 159, 84}},
                {1.00, {236, 175, 105}}};
    l = clamp01(l);
    for (size_t k = 1; k < sizeof ramp / sizeof ramp[0]; ++k) {
        if (l <= ramp[k].at) {
            const double t = (l - ramp[k - 1].at) / (ramp[k].at - ramp[k - 1].at);
            const Rgb& a = ramp[k - 1].c;
            const Rgb& b = ramp[k].c;
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
        }
    }
    return ramp[6].c;
}

// The marks of an old print, on the negative: specks of dust, light and
// dark, and one long faint scratch down the emulsion.
double dust(double x, double y) {
    const double speck = hash01(int(x), int(y), 211);
    double mark = speck > 0.9993 ? 0.22 : (speck < 0.0004 ? -0.12 : 0);
    const double wander = 3 * (fbm(0.5, y / 40, 3, 212) - 0.5);
    if (y > 10 && y < 270) mark += 0.05 * std::fmax(0, 1 - std::fabs(x - 236 - wander) / 0.7);
    return mark;
}

// How far the lens softens every edge: a night exposure through an old lens
// is never sharp, so nothing in the photograph keeps a hard polygon edge.
constexpr double kSoftness = 0.75;

// The grey layer as luminance, columns 0 to kPhotographRight - 1, with the
// dust on it, softened by a Gaussian of kSoftness pixels.
std::vector<double> softened(cairo_surface_t* grey) {
    cairo_surface_flush(grey);
    const unsigned char* in = cairo_image_surface_get_data(grey);
    const int stride = cairo_image_surface_get_stride(grey);
    const int w = kPhotographRight, h = kHeight;
    std::vector<double> l(size_t(w) * h), t(size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            l[size_t(j) * w + i] = (reinterpret_cast<const uint32_t*>(in + j * stride)[i] & 0xff) / 255.0 + dust(i, j + kTop);
    constexpr int kRadius = 3;
    double weights[2 * kRadius + 1], total = 0;
    for (int k = -kRadius; k <= kRadius; ++k) total += weights[k + kRadius] = std::exp(-0.5 * sq(k / kSoftness));
    for (double& weight : weights) weight /= total;
    auto clampTo = [](int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            double sum = 0;
            for (int k = -kRadius; k <= kRadius; ++k) sum += weights[k + kRadius] * l[size_t(j) * w + clampTo(i + k, w)];
            t[size_t(j) * w + i] = sum;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            double sum = 0;
            for (int k = -kRadius; k <= kRadius; ++k) sum += weights[k + kRadius] * t[size_t(clampTo(j + k, h)) * w + i];
            l[size_t(j) * w + i] = sum;
        }
    return l;
}

// Softens the grey layer, fades it to black at the left and the top, adds
// film grain and tones it sepia into `out`, within the given scene columns
// and rows (both ends included).
void develop(cairo_surface_t* grey, cairo_surface_t* out, int left, int top, int right, int bottom) {
    const std::vector<double> soft = softened(grey);
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int j = std::max(0, top - kTop); j <= std::min(kHeight - 1, bottom - kTop); ++j) {
        const double y = j + kTop;
        auto* dst = reinterpret_cast<uint32_t*>(data + j * stride);
        for (int i = std::max(0, left); i <= std::min(kPhotographRight - 1, right); ++i) {
            const double x = i;
            double l = soft[size_t(j) * kPhotographRight + i];
            const double fade = smoothstep(18, 100, x) * smoothstep(-26, 24, y) *
                                smoothstep(0.35, 1.1, std::hypot(x / 150, (y - kTop) / 120));
            const double grain = (hash01(i, j, 201) - 0.5) * 0.05 + (valueNoise(x / 1.7, y / 1.7, 202) - 0.5) * 0.05;
            l = l * fade + grain * (0.4 + l);
            const Rgb c = sepia(l);
            dst[i] = (uint32_t(std::lround(c.r)) << 16) | (uint32_t(std::lround(c.g)) << 8) | uint32_t(std::lround(c.b));
        }
    }
    cairo_surface_mark_dirty(out);
}

// The grey layer: sky, plain and schoolhouse, then whatever `extra` adds.
Canvas paintGrey(void (*extra)(cairo_t*)) {
    Canvas grey = newCanvas();
    drawSky(grey.surface);
    drawSchoolhouse(grey.cr);
    if (extra) extra(grey.cr);
    cairo_surface_flush(grey.surface);
    return grey;
}

}  // namespace

void paintPhotograph(Canvas& canvas) {
    Canvas grey = paintGrey(nullptr);
    develop(grey.surface, canvas.surface, 0, kTop, kPhotographRight - 1, kTop + kHeight - 1);
    destroyCanvas(grey);
    cairo_surface_destroy(grey.surface);
}

void retakePhotograph(cairo_surface_t* scene, int left, int top, int right, int bottom, void (*extra)(cairo_t*)) {
    Canvas grey = paintGrey(extra);
    develop(grey.surface, scene, left, top, right, bottom);
    destroyCanvas(grey);
    cairo_surface_destroy(grey.surface);
}

}  // namespace scene
