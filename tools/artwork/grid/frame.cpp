#include "grid/frame.h"

#include <cmath>
#include <vector>

#include "grid/texture.h"

namespace grid {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A band of knotwork: `along` runs the band's length, `across` its knotted
// width (both ends included); vertical bands swap x and y.
struct Band {
    double along0, along1;
    int across0, across1;
    bool vertical;
    double period;  // length of one full twist of the plait
    bool rings;     // rings in the eyes of the plait
    double strandWidth;
};

void point(cairo_t* cr, const Band& b, double s, double t, bool first) {
    const double x = b.vertical ? t : s, y = b.vertical ? s : t;
    if (first)
        cairo_move_to(cr, x, y);
    else
        cairo_line_to(cr, x, y);
}

// Centre line of strand 0 or 1 of the two-strand plait between s0 and s1.
void traceStrand(cairo_t* cr, const Band& b, int strand, double s0, double s1, double width) {
    const double mid = (b.across0 + b.across1 + 1) / 2.0;
    const double amp = (b.across1 - b.across0 + 1) / 2.0 - width / 2 - 0.6;
    const double sign = strand == 0 ? 1 : -1;
    bool first = true;
    for (double s = s0; s <= s1 + 1e-9; s += 0.5) {
        point(cr, b, s, mid + sign * amp * std::sin(2 * kPi * (s - b.along0) / b.period), first);
        first = false;
    }
}

// A strand carved into the mask: a groove cleared round it, then the strand.
void carveStrand(cairo_t* cr, const Band& b, int strand, double s0, double s1, double width) {
    traceStrand(cr, b, strand, s0, s1, width);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, width + 2.2);
    cairo_stroke_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void carveBand(cairo_t* cr, const Band& b) {
    const double width = b.strandWidth;
    const double half = b.period / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    carveStrand(cr, b, 0, b.along0 - b.period, b.along1 + b.period, width);
    carveStrand(cr, b, 1, b.along0 - b.period, b.along1 + b.period, width);
    // Strand 1 now lies on top everywhere; every other crossing strand 0
    // goes over instead, so the strands weave.
    for (int k = -1; b.along0 + k * half <= b.along1 + half; k += 2) {
        const double s = b.along0 + k * half;
        cairo_save(cr);
        const double lo = s - half / 2, len = half;
        const double a0 = b.across0 - 2.0, alen = b.across1 - b.across0 + 5.0;
        if (b.vertical)
            cairo_rectangle(cr, a0, lo, alen, len);
        else
            cairo_rectangle(cr, lo, a0, len, alen);
        cairo_clip(cr);
        carveStrand(cr, b, 0, s - half / 2 - 2, s + half / 2 + 2, width);
        cairo_restore(cr);
    }
    if (!b.rings) return;
    const double mid = (b.across0 + b.across1 + 1) / 2.0;
    const double radius = (b.across1 - b.across0 + 1) * 0.16;
    for (int k = 0; b.along0 + k * half <= b.along1 + half; ++k) {
        const double s = b.along0 + (k + 0.5) * half;
        const double x = b.vertical ? mid : s, y = b.vertical ? s : mid;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, 0, 2 * kPi);
        cairo_set_line_width(cr, width * 0.8);
        cairo_stroke(cr);
    }
}

struct Rect {
    int x0, y0, x1, y1;  // both ends included
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

constexpr double kTone = 0.86, kSideStrandTone = 0.62, kSideGroundTone = 0.4;
constexpr int kWidth = 697, kHeight = 452;
constexpr Rect kTopBand{0, 0, 696, 19}, kBottomBand{0, 420, 696, 451};
constexpr Rect kLeftBand{0, 20, 15, 419}, kRightBand{676, 20, 696, 419};

bool inFrame(int x, int y) {
    return kTopBand.contains(x, y) || kBottomBand.contains(x, y) || kLeftBand.contains(x, y) ||
           kRightBand.contains(x, y);
}

// Box blur of a coverage map, for the relief's heights.
std::vector<double> blur(const std::vector<double>& in, int radius) {
    std::vector<double> tmp(in.size()), out(in.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0;
            for (int d = -radius; d <= radius; ++d) sum += in[y * kWidth + std::clamp(x + d, 0, kWidth - 1)];
            tmp[y * kWidth + x] = sum / (2 * radius + 1);
        }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0;
            for (int d = -radius; d <= radius; ++d)
                sum += tmp[std::clamp(y + d, 0, kHeight - 1) * kWidth + x];
            out[y * kWidth + x] = sum / (2 * radius + 1);
        }
    return out;
}

}  // namespace

void drawFrame(cairo_surface_t* picture) {
    // 1. The strands, as a coverage mask of the whole picture, each band
    //    clipped to its own rectangle.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(mask);
    const struct {
        Rect clip;
        Band band;
    } bands[] = {
        {kTopBand, {0, 696, 3, 17, false, 34, false, 3.2}},
        {kBottomBand, {0, 696, 422, 447, false, 58, true, 4.2}},
        {kLeftBand, {20, 419, 0, 13, true, 34, false, 2.4}},
        {kRightBand, {20, 419, 678, 692, true, 34, false, 2.4}},
    };
    for (const auto& b : bands) {
        cairo_save(cr);
        cairo_rectangle(cr, b.clip.x0, b.clip.y0, b.clip.x1 - b.clip.x0 + 1, b.clip.y1 - b.clip.y0 + 1);
        cairo_clip(cr);
        carveBand(cr, b.band);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    std::vector<double> cover(size_t(kWidth) * kHeight);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) cover[y * kWidth + x] = data[y * stride + x] / 255.0;
    cairo_surface_destroy(mask);

    // 2. Relief: rounded heights lit from the upper left, and the shadow the
    //    strands cast on the ground to their lower right.
    const std::vector<double> height = blur(cover, 1);
    const std::vector<double> shadow = blur(cover, 2);
    auto at = [&](const std::vector<double>& m, int x, int y) {
        return m[std::clamp(y, 0, kHeight - 1) * kWidth + std::clamp(x, 0, kWidth - 1)];
    };
    const Rgb strand{176, 163, 138}, ground{42, 35, 25};
    Pixels pixels(picture);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!inFrame(x, y)) continue;
            const double c = cover[y * kWidth + x];
            const double light = 1 + 1.3 * (at(height, x - 1, y - 1) - at(height, x + 1, y + 1));
            const double grit = 0.85 + 0.3 * valueNoise(x / 2.5, y / 2.5, 5);
            const double dark = 1 - 0.55 * at(shadow, x - 2, y - 2) * (1 - c);
            // The side bands lie deeper in shadow than the top and bottom.
            const bool side = kLeftBand.contains(x, y) || kRightBand.contains(x, y);
            const double gs = (side ? kSideGroundTone : kTone) * grit * dark;
            const double ss =
                (side ? kSideStrandTone : kTone) * std::clamp(light, 0.45, 1.35) * (0.93 + 0.07 * grit);
            pixels.set(
                x, y,
                {ground.r * gs * (1 - c) + strand.r * ss * c, ground.g * gs * (1 - c) + strand.g * ss * c,
                 ground.b * gs * (1 - c) + strand.b * ss * c});
        }

    // 3. Edge lines: light along the inner edge with a dark line on the
    //    frame's side, and light along the outer edge at the top, right and
    //    bottom between dark lines.
    const Rgb lightLine{196, 186, 160}, darkLine{14, 12, 9};
    for (int x = 14; x <= 677; ++x) {
        pixels.set(x, 18, darkLine);
        pixels.set(x, 421, darkLine);
    }
    for (int y = 18; y <= 421; ++y) {
        pixels.set(14, y, darkLine);
        pixels.set(677, y, darkLine);
    }
    for (int x = 15; x <= 676; ++x) {
        pixels.set(x, 19, lightLine);
        pixels.set(x, 420, lightLine);
    }
    for (int y = 19; y <= 420; ++y) {
        pixels.set(15, y, lightLine);
        pixels.set(676, y, lightLine);
    }
    for (int x = 0; x < kWidth; ++x) {
        pixels.set(x, 0, darkLine);
        pixels.set(x, 2, darkLine);
        pixels.set(x, 448, darkLine);
        pixels.set(x, 450, darkLine);
        pixels.set(x, 451, darkLine);
    }
    for (int y = 0; y < kHeight; ++y) {
        pixels.set(693, y, darkLine);
        pixels.set(695, y, darkLine);
        pixels.set(696, y, darkLine);
    }
    for (int x = 0; x <= 694; ++x) {
        pixels.set(x, 1, lightLine);
        pixels.set(x, 449, lightLine);
    }
    for (int y = 1; y <= 449; ++y) pixels.set(694, y, lightLine);
}

}  // namespace grid
