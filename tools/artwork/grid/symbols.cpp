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

// Builds a path in the drawing's unit square. Circles stay round in pixels,
// whatever the aspect of the box: their radius is a fraction of the width.
struct Pen {
    cairo_t* cr;
    double aspect;  // box width / box height, in pixels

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

// The ampersand is a letter of a cursive italic face, an outline to fill.
const artwork::TextLine& ampersandGlyph() {
    static const artwork::TextLine glyph("&", [] {
        artwork::TextStyle style;
        style.family = "P052";
        style.weight = PANGO_WEIGHT_BOLD;
        style.slant = PANGO_STYLE_ITALIC;
        style.pixelSize = 200;
        return style;
    }());
    return glyph;
}

void traceAmpersand(cairo_t* cr) {
    const artwork::TextLine& glyph = ampersandGlyph();
    static const double* extents = [&] {
        static double e[4];
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(scratch);
        glyph.appendOutline(c, 0, 0);
        cairo_path_extents(c, &e[0], &e[1], &e[2], &e[3]);
        cairo_destroy(c);
        cairo_surface_destroy(scratch);
        return e;
    }();
    cairo_save(cr);
    cairo_scale(cr, 1 / (extents[2] - extents[0]), 1 / (extents[3] - extents[1]));
    cairo_translate(cr, -extents[0], -extents[1]);
    glyph.appendOutline(cr, 0, 0);
    cairo_restore(cr);
}

bool isFilled(Kind kind) { return kind == Kind::Ampersand; }

// Each drawing spans the unit square with its centre lines (its outline, if
// filled); the fit below makes the ink fill the box exactly.
void traceKind(Kind kind, const Pen& p) {
    switch (kind) {
        case Kind::Leo: {
            // A loop round a round hole at the lower left; from its upper
            // right the stroke rises, arches over, comes down slanting back
            // towards the middle and ends in a tail turned up at the right.
            const double r = 0.23, cv = 0.61;
            p.circle(r, cv, r);
            const double a = -38 * kPi / 180;
            p.M(r + r * std::cos(a), cv + p.rv(r) * std::sin(a));
            p.C(0.36, 0.22, 0.44, 0.0, 0.64, 0.0);
            p.C(0.86, 0.0, 0.98, 0.16, 0.93, 0.38);
            p.C(0.89, 0.56, 0.68, 0.68, 0.66, 0.84);
            p.C(0.65, 0.96, 0.72, 1.0, 0.81, 1.0);
            p.C(0.91, 1.0, 0.98, 0.97, 1.0, 0.9);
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
        case Kind::Ampersand:
            traceAmpersand(p.cr);
            break;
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

Symbol::Symbol(Kind kind, int width, int height, double stroke)
    : kind_(kind), stroke_(isFilled(kind) ? 0 : stroke) {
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

void Symbol::trace(cairo_t* cr, double left, double top) const {
    cairo_save(cr);
    cairo_translate(cr, left + x0_, top + y0_);
    cairo_scale(cr, sx_, sy_);
    traceKind(kind_, Pen{cr, sx_ / sy_});
    cairo_restore(cr);
}

void Symbol::draw(cairo_t* cr, int left, int top, double r, double g, double b, double alpha) const {
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, left, top);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    if (isFilled(kind_)) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, stroke_);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace grid
