#include "grid/frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grid/texture.h"

namespace grid {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 697, kHeight = 452;

struct Rect {
    int x0, y0, x1, y1;  // both ends included
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

constexpr Rect kTopBand{0, 0, 696, 19}, kBottomBand{0, 420, 696, 451};
constexpr Rect kLeftBand{0, 20, 15, 419}, kRightBand{676, 20, 696, 419};

bool inFrame(int x, int y) {
    return kTopBand.contains(x, y) || kBottomBand.contains(x, y) || kLeftBand.contains(x, y) ||
           kRightBand.contains(x, y);
}

// The knotwork is one plait of two strands that runs round the whole frame
// along the middle of its bands and turns each corner, so that no strand
// ends. Where the bands meet, the strands cross on the corner's diagonal.
//
// Middle lines of the knotted parts of the bands (pixel edges): columns 0 to
// 13 on the left, 678 to 692 on the right, rows 3 to 17 at the top and 422
// to 447 at the bottom.
constexpr double kLeftX = 7.0, kRightX = 685.5, kTopY = 10.5, kBottomY = 435.0;
constexpr double kNarrowHalf = 7.2, kBottomHalf = 13.0;  // half the knotted width
constexpr double kNarrowStrand = 3.6, kBottomStrand = 4.2;
constexpr double kTopRadius = 6, kBottomRadius = 10;    // the centre line's turn at the corners
constexpr double kNarrowTwist = 17, kBottomTwist = 29;  // about the length of one crossing to the next
constexpr double kGroove = 2.2;                         // cleared round a strand that passes over
constexpr double kSideLight = 0.55;                     // of the light on the top and bottom bands

// One point of the plait's centre line every kStep pixels, clockwise from
// the middle of the top left corner.
constexpr double kStep = 0.25;
struct Station {
    double x, y;    // on the centre line
    double nx, ny;  // unit normal, pointing out of the frame's interior
    double phase;   // crossings at whole numbers, widest apart at halves
    double amplitude, width;
    double bottomness;    // 0 along the narrow bands, 1 along the bottom
    bool bottomStraight;  // along the bottom band, clear of the corners
};

struct CentreLine {
    std::vector<Station> stations;
    int crossings = 0;
};

CentreLine buildCentreLine() {
    // Pieces of the rounded rectangle, clockwise, each a straight run or a
    // quarter turn; the corner turns are split at their middles so that the
    // line starts and every side ends on a corner's diagonal.
    struct Point {
        double x, y, nx, ny;
        double bottomness;  // 0 along the narrow bands, 1 along the bottom
        bool straight;
    };
    std::vector<Point> points;
    auto straight = [&](double x0, double y0, double x1, double y1, double nx, double ny, double b) {
        const double len = std::hypot(x1 - x0, y1 - y0);
        const int n = int(std::ceil(len / kStep));
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n;
            points.push_back({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, nx, ny, b, true});
        }
    };
    // A turn round (cx, cy) of radius r from angle a0 to a1 (radians, y down).
    auto turn = [&](double cx, double cy, double r, double a0, double a1, double b0, double b1) {
        const int n = int(std::ceil(std::abs(a1 - a0) * r / kStep));
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / n, a = a0 + (a1 - a0) * t;
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), std::cos(a), std::sin(a),
                              b0 + (b1 - b0) * smoothstep(0, 1, t), false});
        }
    };
    const double rt = kTopRadius, rb = kBottomRadius;
    const std::vector<size_t> cornerStarts = [&] {
        std::vector<size_t> at;
        // Top left, second half of the turn.
        at.push_back(points.size());
        turn(kLeftX + rt, kTopY + rt, rt, -0.75 * kPi, -0.5 * kPi, 0, 0);
        straight(kLeftX + rt, kTopY, kRightX - rt, kTopY, 0, -1, 0);
        turn(kRightX - rt, kTopY + rt, rt, -0.5 * kPi, -0.25 * kPi, 0, 0);
        at.push_back(points.size());  // top right
        turn(kRightX - rt, kTopY + rt, rt, -0.25 * kPi, 0, 0, 0);
        straight(kRightX, kTopY + rt, kRightX, kBottomY - rb, 1, 0, 0);
        turn(kRightX - rb, kBottomY - rb, rb, 0, 0.25 * kPi, 0, 0.5);
        at.push_back(points.size());  // bottom right
        turn(kRightX - rb, kBottomY - rb, rb, 0.25 * kPi, 0.5 * kPi, 0.5, 1);
        straight(kRightX - rb, kBottomY, kLeftX + rb, kBottomY, 0, 1, 1);
        turn(kLeftX + rb, kBottomY - rb, rb, 0.5 * kPi, 0.75 * kPi, 1, 0.5);
        at.push_back(points.size());  // bottom left
        turn(kLeftX + rb, kBottomY - rb, rb, 0.75 * kPi, kPi, 0.5, 0);
        straight(kLeftX, kBottomY - rb, kLeftX, kTopY + rt, -1, 0, 0);
        turn(kLeftX + rt, kTopY + rt, rt, kPi, 1.25 * kPi, 0, 0);
        return at;
    }();

    // Whole crossings from corner to corner, as near as can be to each
    // band's twist; an even count in all, so that over and under alternate
    // all the way round.
    CentreLine line;
    const size_t total = points.size();
    int counts[4];
    for (int side = 0; side < 4; ++side) {
        const size_t from = cornerStarts[side], to = side == 3 ? total : cornerStarts[side + 1];
        const double twist = side == 2 ? kBottomTwist : kNarrowTwist;
        counts[side] = std::max(1, int(std::lround((to - from) * kStep / twist)));
    }
    if ((counts[0] + counts[1] + counts[2] + counts[3]) % 2) counts[2] += 1;
    double phase0 = 0;
    for (int side = 0; side < 4; ++side) {
        const size_t from = cornerStarts[side], to = side == 3 ? total : cornerStarts[side + 1];
        for (size_t i = from; i < to; ++i) {
            const Point& p = points[i];
            const double phase = phase0 + counts[side] * double(i - from) / double(to - from);
            const double half = kNarrowHalf + (kBottomHalf - kNarrowHalf) * p.bottomness;
            const double width = kNarrowStrand + (kBottomStrand - kNarrowStrand) * p.bottomness;
            line.stations.push_back({p.x, p.y, p.nx, p.ny, phase, half - width / 2 - 0.7, width, p.bottomness,
                                     p.straight && p.bottomness == 1});
        }
        phase0 += counts[side];
    }
    line.crossings = int(phase0);
    return line;
}

// The station at a phase, counting past the end of the loop into the next
// lap and before its start into the last.
long stationAt(const CentreLine& line, double phase) {
    const long count = long(line.stations.size());
    const double lap = std::floor(phase / line.crossings);
    const double within = phase - lap * line.crossings;
    const auto it = std::lower_bound(line.stations.begin(), line.stations.end(), within,
                                     [](const Station& s, double p) { return s.phase < p; });
    return long(it - line.stations.begin()) + long(lap) * count;
}

// Adds a strand between two phases to the path, as an outline `extra`
// pixels wider than the strand: strand +1 or -1 swings to either side of the
// centre line.
void outlineStrand(cairo_t* cr, const CentreLine& line, int strand, double from, double to, double extra) {
    const long count = long(line.stations.size());
    const long first = stationAt(line, from), last = stationAt(line, to);
    std::vector<double> xs, ys, hw;
    for (long k = first - 1; k <= last + 1; ++k) {
        const Station& s = line.stations[size_t(((k % count) + count) % count)];
        const double off = strand * s.amplitude * std::sin(kPi * s.phase);
        xs.push_back(s.x + s.nx * off);
        ys.push_back(s.y + s.ny * off);
        hw.push_back((s.width + extra) / 2);
    }
    // Sides of the strand, from its own direction at every station.
    std::vector<double> lx, ly, rx, ry;
    for (size_t i = 1; i + 1 < xs.size(); ++i) {
        const double dx = xs[i + 1] - xs[i - 1], dy = ys[i + 1] - ys[i - 1];
        const double len = std::hypot(dx, dy);
        const double nx = -dy / len, ny = dx / len;
        lx.push_back(xs[i] + nx * hw[i]);
        ly.push_back(ys[i] + ny * hw[i]);
        rx.push_back(xs[i] - nx * hw[i]);
        ry.push_back(ys[i] - ny * hw[i]);
    }
    cairo_move_to(cr, lx[0], ly[0]);
    for (size_t i = 1; i < lx.size(); ++i) cairo_line_to(cr, lx[i], ly[i]);
    for (size_t i = rx.size(); i-- > 0;) cairo_line_to(cr, rx[i], ry[i]);
    cairo_close_path(cr);
}

// Carves a strand between two phases into the mask: a groove cleared round
// it, which breaks whatever it passes over, then the strand itself. The
// groove stops short of the strand's ends, where the strand meets itself.
void carve(cairo_t* cr, const CentreLine& line, int strand, double from, double to, double grooveInset) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    outlineStrand(cr, line, strand, from + grooveInset, to - grooveInset, kGroove);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    outlineStrand(cr, line, strand, from, to, 0);
    cairo_fill(cr);
}

// Rings in the eyes of the bottom band's plait, clear of the strands.
void carveRings(cairo_t* cr, const CentreLine& line) {
    for (int k = 0; k < line.crossings; ++k) {
        const Station& eye = line.stations[size_t(stationAt(line, k + 0.5))];
        if (!eye.bottomStraight) continue;
        cairo_new_sub_path(cr);
        cairo_arc(cr, eye.x, eye.y, 2 * kBottomHalf * 0.16, 0, 2 * kPi);
    }
    cairo_set_line_width(cr, kBottomStrand * 0.8);
    cairo_stroke(cr);
}

// How far the under strand dips at each crossing: most where it passes
// under, nothing on the strand that passes over.
cairo_surface_t* drawDips(const CentreLine& line) {
    cairo_surface_t* dips = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(dips);
    for (int k = 0; k < line.crossings; ++k) {
        const Station& s = line.stations[size_t(stationAt(line, k))];
        const int over = k % 2 == 0 ? +1 : -1;
        const double reach = 0.35 * (kNarrowTwist + (kBottomTwist - kNarrowTwist) * s.bottomness);
        cairo_pattern_t* dip = cairo_pattern_create_radial(s.x, s.y, 0, s.x, s.y, reach);
        cairo_pattern_add_color_stop_rgba(dip, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(dip, 1, 1, 1, 1, 0);
        cairo_set_source(cr, dip);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        outlineStrand(cr, line, -over, k - 0.4, k + 0.4, 0);
        cairo_fill(cr);
        cairo_pattern_destroy(dip);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        outlineStrand(cr, line, over, k - 0.4, k + 0.4, 0);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return dips;
}

// The values of an A8 mask of the picture's size, from 0 to 1, row by row;
// the mask is destroyed.
std::vector<double> takeValues(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    std::vector<double> values(size_t(kWidth) * kHeight);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) values[y * kWidth + x] = data[y * stride + x] / 255.0;
    cairo_surface_destroy(mask);
    return values;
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
    // 1. The strands, as a coverage mask of the whole frame. Both strands are
    //    carved whole, the second over the first; then at every other
    //    crossing the first is carved again over the second, so that each
    //    strand passes over and under in turn.
    const CentreLine line = buildCentreLine();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    cairo_t* cr = cairo_create(mask);
    for (const Rect& r : {kTopBand, kBottomBand, kLeftBand, kRightBand})
        cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (const int strand : {+1, -1}) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (int k = 0; k < line.crossings; ++k) outlineStrand(cr, line, strand, k - 0.02, k + 1.02, kGroove);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int k = 0; k < line.crossings; ++k) outlineStrand(cr, line, strand, k - 0.02, k + 1.02, 0);
        cairo_fill(cr);
    }
    for (int k = 0; k < line.crossings; k += 2) carve(cr, line, +1, k - 0.45, k + 0.45, 0.1);
    carveRings(cr, line);
    cairo_destroy(cr);
    const std::vector<double> cover = takeValues(mask);
    const std::vector<double> dip = takeValues(drawDips(line));

    // 2. Relief, the same on every band: rounded heights lit from the upper
    //    left, and the shadow the strands cast on the ground to their lower
    //    right.
    const std::vector<double> height = blur(cover, 1);
    const std::vector<double> shadow = blur(cover, 2);
    auto at = [&](const std::vector<double>& m, int x, int y) {
        return m[std::clamp(y, 0, kHeight - 1) * kWidth + std::clamp(x, 0, kWidth - 1)];
    };
    const Rgb strand{176, 163, 138}, ground{42, 35, 25};
    constexpr double kTone = 0.87;
    // Less light reaches the side bands than the top and bottom: it falls
    // off over their first rows, strands and ground alike.
    auto illumination = [](int x, int y) {
        if (!kLeftBand.contains(x, y) && !kRightBand.contains(x, y)) return 1.0;
        const int fromEnd = std::min(y - kLeftBand.y0, kLeftBand.y1 - y);
        return kSideLight + (1 - kSideLight) * (1 - smoothstep(0, 24, fromEnd));
    };
    Pixels pixels(picture);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!inFrame(x, y)) continue;
            const double c = cover[y * kWidth + x];
            const double light = 1 + 1.3 * (at(height, x - 1, y - 1) - at(height, x + 1, y + 1));
            const double grit = 0.85 + 0.3 * valueNoise(x / 2.5, y / 2.5, 5);
            const double dark = 1 - 0.55 * at(shadow, x - 2, y - 2) * (1 - c);
            const double tone = kTone * illumination(x, y);
            const double gs = tone * grit * dark;
            const double ss =
                tone * std::clamp(light, 0.45, 1.35) * (0.93 + 0.07 * grit) * (1 - dip[y * kWidth + x]);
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
