// The parchment panel, painted per pixel: its torn outline, the tan that
// darkens toward the edges and the top, stains and fibres, the rolled edge
// down its left side; then pale scratches drawn over it, and the black strip.
#include <cmath>

#include "scene/noise.h"
#include "scene/parts.h"

namespace scene {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr double kTopEdge = kTop + 1.5;
constexpr double kFlapTop = 84, kFlapBottom = 169;
constexpr double kRollWidth = 8;

// The torn left edge of the sheet itself, where it rolls: ragged, with two
// small notches at kFlapTop and kFlapBottom.
double rollEdge(double y) {
    const double ragged = 1.6 * (fbm(0.5, y / 3, 3, 301) - 0.5) + 0.8 * (hash01(0, int(y), 302) - 0.5);
    const double notch = 3.5 * (std::exp(-std::pow((y - kFlapTop) / 1.6, 2)) + std::exp(-std::pow((y - kFlapBottom) / 1.6, 2)));
    return kParchmentLeft + ragged + notch;
}

// How far the loose flap between the notches juts out beyond the roll.
double flapWidth(double y) {
    const double inside = smoothstep(kFlapTop + 1, kFlapTop + 6, y) * smoothstep(kFlapBottom - 1, kFlapBottom - 7, y);
    return inside * (4.5 + 1.5 * std::sin((y - kFlapTop) / 13) + 0.6 * (fbm(1.5, y / 2, 2, 304) - 0.5));
}

// The top edge, with a deep thin tear near column 460 and a small one near 558.
double topEdge(double x) {
    auto tear = [](double x, double at, double depth, double halfWidth) {
        return depth * std::fmax(0, 1 - std::fabs(x - at) / halfWidth);
    };
    return kTopEdge + 1.2 * (fbm(x / 4, 0.5, 3, 303) - 0.5) + tear(x, 460, 12, 3.5) + tear(x, 558, 6, 2.5);
}

Rgb paper(double x, double y) {
    const Rgb centre{228, 203, 128}, edge{180, 148, 78}, top{180, 145, 70};
    const double across = std::fabs(x - (kParchmentLeft + kParchmentRight) / 2.0) / ((kParchmentRight - kParchmentLeft) / 2.0);
    Rgb c = mix(centre, edge, std::pow(smoothstep(0.45, 1.0, across), 1.2));
    c = mix(c, top, 0.85 * smoothstep(95, kTop, y));
    // Mottling, brownish stains toward the top, and fibres.
    const double mottle = 1 + 0.07 * (fbm(x / 40, y / 40, 4, 311) - 0.5);
    const double stain = smoothstep(0.58, 0.76, fbm(x / 30, y / 20, 5, 312)) *
                         (0.2 + 0.8 * smoothstep(120, -20, y) + 0.5 * smoothstep(0.7, 1.0, across));
    // Foxing: a few small brown specks.
    const int cx = int(std::floor(x / 6)), cy = int(std::floor(y / 6));
    double speck = 0;
    if (hash01(cx, cy, 315) > 0.975) {
        const double px = cx * 6 + 1 + 4 * hash01(cx, cy, 316), py = cy * 6 + 1 + 4 * hash01(cx, cy, 317);
        speck = 0.3 * clamp01(1.4 - std::hypot(x - px, y - py));
    }
    const double fibre = 1 + 0.035 * (valueNoise(x / 1.3, y / 4, 313) - 0.5) + 0.03 * (hash01(int(x), int(y), 314) - 0.5);
    c = mix(c, Rgb{150, 110, 52}, 0.35 * std::fmin(1, stain) + speck);
    return {c.r * mottle * fibre, c.g * mottle * fibre, c.b * mottle * fibre};
}

// The rolled edge: a narrow curl of paper whose width, and the line where it
// catches most light, wander down the sheet; darker at its inner lip, which
// casts a shadow of changing width on the sheet beside it.
double rollWidth(double y) { return kRollWidth * (0.5 + fbm(0.5, y / 26, 3, 305)); }

Rgb rolled(const Rgb& base, double across, double y) {
    const double crest = 0.36 + 0.5 * (fbm(2.5, y / 16, 3, 306) - 0.5);
    // Where the paper is pinched or crumpled the curl turns from the light.
    const double crumple = 0.8 + 0.4 * fbm(6.5, y / 7, 3, 310);
    const double shade =
        (0.5 + 0.52 * std::exp(-std::pow((across - crest) / 0.3, 2)) - 0.14 * smoothstep(0.55, 1.0, across)) * crumple;
    Rgb c{base.r * shade, base.g * shade, base.b * shade};
    if (across > 0.86 && across <= 1.0) c = mix(c, Rgb{100, 80, 42}, 0.3 + 0.45 * fbm(3.5, y / 6, 2, 307));
    if (across > 1.0) {
        // The lip's shadow on the flat sheet, one to four pixels wide.
        const double reach = (1 + 3 * fbm(4.5, y / 14, 3, 308)) / kRollWidth;
        const double dark = 0.3 * smoothstep(1.0 + reach, 1.0, across);
        c = {base.r * (1 - dark), base.g * (1 - dark), base.b * (1 - dark)};
    }
    return c;
}

void paintSheet(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < kHeight; ++j) {
        const double y = j + kTop;
        const double roll = rollEdge(y);
        const double left = roll - flapWidth(y);
        auto* row = reinterpret_cast<uint32_t*>(data + j * stride);
        auto byte = [](double v) { return uint32_t(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v))); };
        // The sheet's shadow on the photograph, three to six pixels wide.
        const double shadowWidth = 3 + 3 * fbm(5.5, y / 20, 3, 309);
        for (int i = int(std::floor(left - shadowWidth)); i < kWidth; ++i) {
            const double x = i;
            const uint32_t old = row[i];
            const Rgb under{double((old >> 16) & 0xff), double((old >> 8) & 0xff), double(old & 0xff)};
            Rgb c{0, 0, 0};
            if (x < left - 0.5) {
                const double shade = 0.5 + 0.5 * smoothstep(0, 1, (left - x) / shadowWidth);
                c = {under.r * shade, under.g * shade, under.b * shade};
            } else if (x <= kParchmentRight) {
                const double cover = clamp01(x + 0.5 - left) * clamp01(y + 0.5 - topEdge(x));
                Rgb p = paper(x, y);
                const double across = (x - roll) / rollWidth(y);
                if (x < roll) {
                    // The flap: a loose scrap, darker and folded back at the roll.
                    p = mix(p, Rgb{120, 95, 48}, 0.35 + 0.4 * smoothstep(roll - 1.5, roll, x));
                } else if (across < 1.6) {
                    p = rolled(p, across, y);
                }
                // Just under the top edge the paper is a little curled and darker.
                p = mix(p, Rgb{120, 88, 40}, 0.5 * smoothstep(topEdge(x) + 4, topEdge(x), y));
                c = mix(under, p, cover);
                if (x > kParchmentRight - 2) c = mix(c, Rgb{0, 0, 0}, 0.35);
            }
            row[i] = (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Faint pale scratches and creases running diagonally over the sheet.
void scratch(cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, kParchmentLeft + kRollWidth + 2, kTop + 6, kParchmentRight - kParchmentLeft - kRollWidth - 6,
                    kHeight);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 34; ++k) {
        const double x = kParchmentLeft + 12 + hash01(k, 1, 321) * 300;
        const double y = kTop + hash01(k, 2, 321) * kHeight;
        const double length = 8 + hash01(k, 3, 321) * 38;
        const double angle = -0.9 + 0.5 * (hash01(k, 4, 321) - 0.5);
        const double alpha = 0.10 + 0.16 * hash01(k, 5, 321);
        cairo_set_source_rgba(cr, 250 / 255.0, 238 / 255.0, 200 / 255.0, alpha);
        cairo_set_line_width(cr, hash01(k, 6, 321) < 0.7 ? 0.7 : 1.1);
        cairo_move_to(cr, x, y);
        cairo_rel_curve_to(cr, length * 0.3 * std::cos(angle), length * 0.3 * std::sin(angle), length * 0.7 * std::cos(angle + 0.08),
                           length * 0.7 * std::sin(angle + 0.08), length * std::cos(angle), length * std::sin(angle));
        cairo_stroke(cr);
    }
    // Two long creases where the sheet was once folded: a pale ridge with a
    // faint shadow beside it.
    const double creases[][4] = {{330, 30, 600, 250}, {420, -31, 330, 290}};
    for (const auto& c : creases) {
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.12);
        cairo_move_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[2], c[3]);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 0.35, 0.25, 0.1, 0.08);
        cairo_move_to(cr, c[0] + 1, c[1] + 1);
        cairo_line_to(cr, c[2] + 1, c[3] + 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void paintParchment(Canvas& canvas) {
    paintSheet(canvas.surface);
    scratch(canvas.cr);
    cairo_save(canvas.cr);
    cairo_set_source_rgb(canvas.cr, 0, 0, 0);
    cairo_rectangle(canvas.cr, kParchmentRight + 1, kTop, kWidth, kHeight);
    cairo_fill(canvas.cr);
    cairo_restore(canvas.cr);
    cairo_surface_flush(canvas.surface);
}

}  // namespace scene
