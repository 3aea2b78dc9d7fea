#pragma once
// The fourteen symbol kinds of the symbol grid: the twelve signs of the zodiac,
// an ampersand and a cursive "er". One routine draws every kind at any size:
// the grid's small red symbols and the answer picture's large Leo.
#include <cairo.h>

namespace grid {

enum class Kind {
    Leo,
    Aries,
    Taurus,
    Gemini,
    Cancer,
    Virgo,
    Libra,
    Scorpio,
    Sagittarius,
    Capricorn,
    Aquarius,
    Pisces,
    Ampersand,
    CursiveEr,
};
constexpr int kKindCount = 14;

// A kind fitted to a box: its ink (pixels at least a quarter covered) fills
// exactly `width` x `height` pixels, with strokes `stroke` pixels wide.
class Symbol {
public:
    // Throws std::runtime_error if the drawing cannot be fitted to the box.
    Symbol(Kind kind, int width, int height, double stroke);

    // Draws the symbol with the top-left pixel of its ink box at (left, top).
    // Placed on whole pixels, every copy is the same drawing.
    void draw(cairo_t* cr, int left, int top, double r, double g, double b, double alpha = 1) const;

    Kind kind() const { return kind_; }

private:
    Kind kind_;
    double stroke_;
    // The drawing's unit square maps to [x0, x0 + sx] x [y0, y0 + sy].
    double x0_ = 0, y0_ = 0, sx_ = 1, sy_ = 1;
};

}  // namespace grid
