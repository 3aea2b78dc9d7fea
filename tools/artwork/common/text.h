#pragma once
// Lettering for the pictures: one line of UTF-8 text laid out with pango,
// measured and drawn in whole pixels.
//
// Fonts come only from the Debian font packages fonts-dejavu-core,
// fonts-dejavu-extra, fonts-noto-core, fonts-noto-ui-core and
// fonts-urw-base35, loaded into a private fontconfig set without the machine's
// configuration, and are drawn with fixed options (grey antialiasing, the
// style's hinting, unhinted metrics), so the same text gives the same pixels
// on every machine and in every locale.
#include <cairo.h>
#include <pango/pango.h>

#include <string>

namespace artwork {

struct TextStyle {
    std::string family = "DejaVu Sans";  // a family from the packages above
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    PangoStyle slant = PANGO_STYLE_NORMAL;
    double pixelSize = 12;     // em size in pixels
    double letterSpacing = 0;  // extra pixels between letters; English only,
                               // since it breaks the joining of Arabic script
    double wordSpacing = 0;    // extra pixels on every space; safe for all scripts

    // For small bold lettering that must stay legible, Arabic script above all.
    std::string fallbackFamily;  // glyphs that `family` lacks come from here, glyph by glyph
    cairo_hint_style_t hinting = CAIRO_HINT_STYLE_NONE;  // SLIGHT snaps strokes to whole rows
    double embolden = 0;      // pixels of outline added around every glyph, half on each side
    double stretch = 1;       // horizontal scale of the whole line, for a single word that
                              // must fill a given width without letter spacing
    bool pixelDots = false;   // dots and full stops drawn as solid whole pixels, apart from the letters
};

// Pixel rectangle, both ends included.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left || bottom < top; }
};

// The pixels of an A8 coverage mask inked to at least threshold / 255,
// relative to the mask pixel (originX, originY); empty if none.
InkBox maskInkBox(cairo_surface_t* mask, int originX, int originY, int threshold);

// One line of text. The direction follows the text: a line in Arabic script
// runs right to left. Throws std::runtime_error if the family lacks a glyph.
class TextLine {
public:
    TextLine(const std::string& utf8, const TextStyle& style);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    const TextStyle& style() const { return style_; }

    // The pixels that drawing at origin (0, 0) inks with coverage of at least
    // 1/8, relative to that origin.
    InkBox inkBox() const { return ink_; }

    // Draws the line in the given colour so that its ink box's top-left pixel
    // lands on (left, top), with the style's dots in whole pixels.
    void drawAt(cairo_t* cr, int left, int top, double r, double g, double b, double alpha = 1) const;

    // Draws the line with its ink box's top row at `top`, centred on column
    // `centre` (the odd pixel, if any, going to the right).
    void drawCentred(cairo_t* cr, int centre, int top, double r, double g, double b, double alpha = 1) const;

    // Where drawCentred puts the ink box.
    InkBox centredBox(int centre, int top) const;

    // Distance in pixels from the layout's top to its baseline.
    double baseline() const;

    // Draws the line with the layout's top-left corner at (x, y), which may
    // lie between pixels: for lines that must share a baseline. Dots are
    // drawn as the face has them here, not as whole pixels.
    void drawAtOrigin(cairo_t* cr, double x, double y, double r, double g, double b, double alpha = 1) const;

    // Adds the glyph outlines to the current path of `cr`, the layout's
    // top-left corner at (x, y) in user space, for drawings made from letters.
    void appendOutline(cairo_t* cr, double x, double y) const;

private:
    void placeOrigin(cairo_t* cr, double x, double y) const;
    void fillEmboldened(cairo_t* cr) const;
    void render(cairo_t* cr, double x, double y) const;
    void renderWithPixelDots(cairo_t* cr, double x, double y) const;
    int coverageLeft() const { return coverageX_ + ink_.left; }
    int coverageTop() const { return coverageY_ + ink_.top; }

    TextStyle style_;
    PangoLayout* layout_ = nullptr;
    InkBox ink_;
    cairo_surface_t* coverage_ = nullptr;  // the line rasterised once: drawAt paints through it
    int coverageX_ = 0, coverageY_ = 0;    // the layout origin's pixel in coverage_
};

// Finds the largest pixel size (in steps of 1/8 px, from minSize to maxSize)
// at which the line's ink fits within `width` columns and `maxHeight` rows,
// then the word spacing that brings its ink width closest to `width` without
// exceeding it or `maxHeight`. Letter spacing in `style` is kept as given.
// Returns the style.
TextStyle fitToWidth(const std::string& utf8, TextStyle style, int width, int maxHeight, double minSize,
                     double maxSize);

// Keeps the size of `style` and finds the letter spacing (English only) that
// brings the line's ink width closest to `width` without exceeding it.
TextStyle fitLetterSpacing(const std::string& utf8, TextStyle style, int width);

}  // namespace artwork
