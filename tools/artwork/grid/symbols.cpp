#include "grid/symbols.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/text.h"

namespace grid {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Builds a path in the drawing's unit square and strokes it piece by piece.
// Circles stay round in pixels, whatever the aspect of the box: their radius
// is a fraction of the width.
struct Pen {
    cairo_t* cr;
    double aspect;          // box width / box height, in pixels
    cairo_matrix_t pixels;  // the caller's transformation, for line widths
    double stroke;          // the symbol's stroke width in pixels

    void M(double u, double v) const { cairo_move_to(cr, u, v); }
    void L(double u, double v) const { cairo_line_to(cr, u, v); }
    void C(double u1, double v1, double u2, double v2, double u, double v) const {
        cairo_curve_to(cr, u1, v1, u2, v2, u, v);
    }
    // Radius r in box widths, seen vertically in box heights.
    double rv(double r) const { return r * aspect; }
    void circle(double cu, double cv, double r) const {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cu, cv);
        cairo_scale(cr, r, rv(r));
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    }
    // Strokes the path so far at `weight` times the symbol's stroke, as a
    // pen of round nib in pixels, however the unit square is stretched.
    void strokeAt(double weight) const {
        cairo_save(cr);
        cairo_set_matrix(cr, &pixels);
        cairo_set_line_width(cr, stroke * weight);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
};

// The three-legged "m" that Virgo and Scorpio share, its last leg at u = x3
// and left for each to finish.
void traceM(const Pen& p, double x3) {
    const double x1 = 0.05, x2 = (x1 + x3) / 2, bar = 0.24;
    p.M(x1, 0.0);
    p.L(x1, 0.86);
    for (const auto& [from, to] : {std::pair{x1, x2}, std::pair{x2, x3}}) {
        const double d = to - from;
        p.M(from, bar);
        p.C(from + 0.12 * d, 0.06, from + 0.36 * d, 0.0, from + 0.55 * d, 0.0);
        p.C(to - 0.18 * d, 0.0, to, 0.08, to, bar);
        if (to != x3) p.L(to, 0.86);
    }
}

// Each drawing spans the unit square with its centre lines; the fit below
// makes the ink fill the box exactly. What a drawing leaves unstroked is
// stroked at the full weight.
void traceKind(Kind kind, const Pen& p) {
    switch (kind) {
        case Kind::Leo: {
            // A loop round a round hole at the lower left, drawn a little
            // lighter than the rest as a pen's upstroke is; from its upper
            // right the stroke rises, arches over, comes down slanting back
            // towards the middle and ends in a tail turned up at the right.
            const double r = 0.23, cv = 0.61;
            p.circle(r, cv, r);
            p.strokeAt(0.85);
            // The heavier stroke starts just outside the loop's centre line,
            // so that its round end stays within the loop's ring.
            const double a = -38 * kPi / 180, start = 1.045 * r;
            p.M(r + start * std::cos(a), cv + p.rv(start) * std::sin(a));
            p.C(0.36, 0.22, 0.44, 0.0, 0.64, 0.0);
            p.C(0.86, 0.0, 0.98, 0.16, 0.93, 0.38);
            p.C(0.89, 0.56, 0.68, 0.68, 0.66, 0.84);
            p.C(0.65, 0.96, 0.72, 1.0, 0.82, 1.0);
            p.C(0.91, 1.0, 0.97, 0.99, 1.0, 0.955);
            break;
        }
        case Kind::Aries:  // two horns curling out from one stem
            p.M(0.0, 0.44);
            p.C(0.0, 0.1, 0.12, 0.0, 0.26, 0.0);
            p.C(0.42, 0.0, 0.5, 0.14, 0.5, 0.36);
            p.L(0.5, 1.0);
            p.M(1.0, 0.44);
            p.C(1.0, 0.1, 0.88, 0.0, 0.74, 0.0);
            p.C(0.58, 0.0, 0.5, 0.14, 0.5, 0.36);
            break;
        case Kind::Taurus: {  // a circle under a crescent of horns
            const double r = 0.29, top = 1 - 2 * p.rv(r);
            p.circle(0.5, 1 - p.rv(r), r);
            p.M(0.0, 0.0);
            p.C(0.04, 0.32, 0.24, top, 0.5, top);
            p.C(0.76, top, 0.96, 0.32, 1.0, 0.0);
            break;
        }
        case Kind::Gemini:  // a Roman two with bowed bars
            p.M(0.0, 0.0);
            p.C(0.33, 0.16, 0.67, 0.16, 1.0, 0.0);
            p.M(0.0, 1.0);
            p.C(0.33, 0.84, 0.67, 0.84, 1.0, 1.0);
            p.M(0.3, 0.12);
            p.L(0.3, 0.88);
            p.M(0.7, 0.12);
            p.L(0.7, 0.88);
            break;
        case Kind::Cancer: {  // two rings with tails, turned about each other
            const double r = 0.16;
            p.circle(r, p.rv(r), r);
            p.M(r, 0.0);
            p.C(0.62, 0.0, 1.0, 0.12, 1.0, 0.44);
            p.circle(1 - r, 1 - p.rv(r), r);
            p.M(1 - r, 1.0);
            p.C(0.38, 1.0, 0.0, 0.88, 0.0, 0.56);
            break;
        }
        case Kind::Virgo:  // the "m" whose last leg is crossed by a closed loop
            traceM(p, 0.6);
            p.L(0.6, 1.0);
            p.M(0.6, 0.46);
            p.C(0.76, 0.26, 1.0, 0.28, 1.0, 0.52);
            p.C(1.0, 0.76, 0.76, 0.86, 0.44, 1.0);
            break;
        case Kind::Scorpio:  // the "m" whose last leg ends in an arrowhead
            traceM(p, 0.64);
            p.L(0.64, 0.7);
            p.C(0.64, 0.82, 0.7, 0.86, 0.8, 0.86);
            p.L(1.0, 0.86);
            p.M(0.76, 0.68);
            p.L(1.0, 0.86);
            p.L(0.76, 1.0);
            break;
        case Kind::Libra:  // a rising sun over a line
            p.M(0.0, 1.0);
            p.L(1.0, 1.0);
            p.M(0.0, 0.64);
            p.L(0.3, 0.64);
            p.C(0.14, 0.46, 0.24, 0.0, 0.5, 0.0);
            p.C(0.76, 0.0, 0.86, 0.46, 0.7, 0.64);
            p.L(1.0, 0.64);
            break;
        case Kind::Sagittarius:  // an arrow with a bar across its shaft
            p.M(0.0, 1.0);
            p.L(1.0, 0.0);
            p.M(0.42, 0.0);
            p.L(1.0, 0.0);
            p.L(1.0, 0.58);
            p.M(0.12, 0.5);
            p.L(0.5, 0.88);
            break;
        case Kind::Capricorn:  // a hooked "v" running into a loop and a tail
            p.M(0.0, 0.12);
            p.C(0.06, 0.0, 0.14, 0.0, 0.18, 0.14);
            p.L(0.32, 0.86);
            p.L(0.46, 0.14);
            p.C(0.5, 0.0, 0.62, 0.0, 0.64, 0.14);
            p.L(0.64, 0.66);
            p.C(0.64, 0.4, 1.0, 0.38, 1.0, 0.64);
            p.C(1.0, 0.9, 0.72, 0.94, 0.64, 0.72);
            p.C(0.6, 0.92, 0.5, 1.0, 0.38, 1.0);
            break;
        case Kind::Aquarius:  // two zigzag waves
            for (double v0 : {0.0, 0.62}) {
                p.M(0.0, v0 + 0.38);
                for (int i = 1; i <= 5; ++i) p.L(0.2 * i, v0 + (i % 2 ? 0.0 : 0.38));
            }
            break;
        case Kind::Pisces:  // two arcs back to back, joined by a bar
            p.M(0.0, 0.0);
            p.C(0.42, 0.2, 0.42, 0.8, 0.0, 1.0);
            p.M(1.0, 0.0);
            p.C(0.58, 0.2, 0.58, 0.8, 1.0, 1.0);
            p.M(0.04, 0.5);
            p.L(0.96, 0.5);
            break;
        case Kind::Ampersand: {  // a cursive "Et": an open epsilon crossed by a swash
            // Slanted as an italic letter: the top leans right.
            cairo_matrix_t italic;
            cairo_matrix_init(&italic, 0.87, 0, -0.13, 1, 0.13, 0);
            cairo_transform(p.cr, &italic);
            p.M(0.50, 0.14);
            p.C(0.46, 0.03, 0.38, 0.0, 0.31, 0.0);
            p.C(0.20, 0.0, 0.14, 0.08, 0.14, 0.18);
            p.C(0.14, 0.30, 0.24, 0.40, 0.34, 0.42);
            p.C(0.20, 0.44, 0.0, 0.54, 0.0, 0.72);
            p.C(0.0, 0.90, 0.14, 1.0, 0.30, 1.0);
            p.C(0.46, 1.0, 0.56, 0.90, 0.62, 0.76);
            p.M(0.24, 0.60);
            p.C(0.50, 0.56, 0.70, 0.54, 0.82, 0.50);
            p.C(0.94, 0.46, 1.0, 0.38, 1.0, 0.26);
            break;
        }
        case Kind::CursiveEr:  // an "e" loop running into an upright with a flag
            p.M(0.0, 0.78);
            p.C(0.16, 0.78, 0.34, 0.6, 0.34, 0.3);
            p.C(0.34, 0.08, 0.27, 0.0, 0.2, 0.0);
            p.C(0.1, 0.0, 0.05, 0.2, 0.05, 0.46);
            p.C(0.05, 0.8, 0.18, 1.0, 0.34, 1.0);
            p.C(0.48, 1.0, 0.6, 0.82, 0.64, 0.56);
            p.L(0.64, 0.12);
            p.C(0.7, 0.0, 0.86, 0.0, 1.0, 0.16);
            break;
    }
}

// Renders the symbol alone and returns the pixels at least a quarter inked,
// relative to where it was asked to start.
artwork::InkBox measure(const Symbol& symbol, int width, int height, double stroke) {
    const int margin = int(std::ceil(stroke)) + 8;
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, width + 2 * margin, height + 2 * margin);
    cairo_t* cr = cairo_create(mask);
    symbol.draw(cr, margin, margin, 1, 1, 1, 1);
    cairo_destroy(cr);
    const artwork::InkBox box = artwork::maskInkBox(mask, margin, margin, 64);
    cairo_surface_destroy(mask);
    return box;
}

}  // namespace

Symbol::Symbol(Kind kind, int width, int height, double stroke) : kind_(kind), stroke_(stroke) {
    // Start from the centre lines inset by half a stroke, then nudge scale and
    // offset until the rendered ink fills the box to the pixel.
    x0_ = stroke_ / 2;
    y0_ = stroke_ / 2;
    sx_ = width - stroke_;
    sy_ = height - stroke_;
    double gain = 1;
    for (int round = 0; round < 60; ++round) {
        const artwork::InkBox ink = measure(*this, width, height, stroke_);
        if (ink.empty()) break;
        const int dw = width - (ink.right - ink.left + 1);
        const int dh = height - (ink.bottom - ink.top + 1);
        if (dw == 0 && dh == 0 && ink.left == 0 && ink.top == 0) return;
        sx_ += gain * dw;
        sy_ += gain * dh;
        x0_ -= gain * ink.left;
        y0_ -= gain * ink.top;
        if (round % 10 == 9) gain /= 2;  // settle when whole steps overshoot
    }
    throw std::runtime_error("cannot fit symbol kind " + std::to_string(int(kind)) + " to " +
                             std::to_string(width) + " x " + std::to_string(height));
}

void Symbol::draw(cairo_t* cr, int left, int top, double r, double g, double b, double alpha) const {
    cairo_save(cr);
    // The pieces are stroked opaque into a group of their own and laid on
    // at `alpha` together, so no overlap of two pieces shows lighter.
    cairo_push_group(cr);
    cairo_new_path(cr);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Pen pen{cr, sx_ / sy_, {}, stroke_};
    cairo_get_matrix(cr, &pen.pixels);
    cairo_translate(cr, left + x0_, top + y0_);
    cairo_scale(cr, sx_, sy_);
    traceKind(kind_, pen);
    pen.strokeAt(1);
    cairo_identity_matrix(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace grid
