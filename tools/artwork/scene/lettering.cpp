#include "scene/lettering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scene {
namespace {

using artwork::InkBox;
using artwork::TextLine;
using artwork::TextStyle;

int width(const Box& b) { return b.right - b.left + 1; }
int height(const Box& b) { return b.bottom - b.top + 1; }

TextStyle baseStyle(Face face) {
    TextStyle style;
    style.weight = face == Face::RegularSans ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD;
    if (face != Face::Persian) {
        // DejaVu Sans, wide and plain, matches the English lines' proportions.
        style.family = "DejaVu Sans";
        return style;
    }
    // A face drawn for small sizes, with short ascenders and open, well
    // separated dots; DejaVu gives the plus sign it lacks. At about 11 px the
    // strokes are snapped to whole rows and thickened to a bold weight, and
    // the dots are set in whole pixels.
    style.family = "Noto Sans Arabic UI";
    style.fallbackFamily = "DejaVu Sans";
    style.hinting = CAIRO_HINT_STYLE_SLIGHT;
    style.embolden = 0.4;
    style.pixelDots = true;
    return style;
}

bool hasSpace(const std::string& utf8) { return utf8.find(' ') != std::string::npos; }

// English: capitals 9 px tall (8 for the regular face), a little smaller if
// the line would reach too far beyond the box or past its width;
// then the spaces (or, in a single word, the letters) are widened to fill it.
TextStyle fitEnglish(const std::string& utf8, Face face, const Box& box) {
    TextStyle style = baseStyle(face);
    const int capitals = face == Face::HeavySans ? 9 : 8;
    style.pixelSize = 40;
    while (TextLine("H", style).inkBox().height() > capitals) style.pixelSize -= 0.125;
    // The heavy lines stand well apart and may overshoot by a row at top and
    // bottom; the regular lines of the worked example are packed closer.
    const int rows = height(box) + (face == Face::HeavySans ? 2 : 1);
    for (;; style.pixelSize -= 0.125) {
        if (style.pixelSize < 4) throw std::runtime_error("line does not fit: " + utf8);
        const InkBox ink = TextLine(utf8, style).inkBox();
        if (ink.height() <= rows && ink.width() <= width(box)) break;
    }
    if (hasSpace(utf8)) return artwork::fitToWidth(utf8, style, width(box), rows, style.pixelSize, style.pixelSize);
    return artwork::fitLetterSpacing(utf8, style, width(box));
}

// Persian: as large as the rows allow, then the spaces widened to the box's
// width. Like the heavy English lines, a line may overshoot its rows by one at
// top and bottom, which gives its letters about the English capitals' size. A
// single word (the label under the start button, which has no row to spare)
// keeps to its rows; having no space to widen and letters that must not be
// spaced out, it is drawn a little wider instead, as display lettering is.
TextStyle fitPersian(const std::string& utf8, const Box& box) {
    const int rows = height(box) + (hasSpace(utf8) ? 2 : 0);
    TextStyle style = artwork::fitToWidth(utf8, baseStyle(Face::Persian), width(box), rows, 4, 40);
    if (hasSpace(utf8)) return style;
    double lo = 1, hi = 2;
    for (int i = 0; i < 20; ++i) {
        style.stretch = (lo + hi) / 2;
        (TextLine(utf8, style).inkBox().width() <= width(box) ? lo : hi) = style.stretch;
    }
    style.stretch = std::floor(lo * 64) / 64;
    return style;
}

TextStyle fit(const std::string& utf8, Face face, const Box& box) {
    if (face == Face::Persian) return fitPersian(utf8, box);
    return fitEnglish(utf8, face, box);
}

// Black over a white copy one pixel down and right; `left` is the black ink's.
// The dots of Persian lines are solid, so the white behind never shows through them.
void drawShadowed(cairo_t* cr, const TextLine& line, int left, int top) {
    line.drawAt(cr, left + 1, top + 1, 1, 1, 1);
    line.drawAt(cr, left, top, 0, 0, 0);
}

void drawMark(cairo_t* cr, int x, int top) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x + 1, top + 1, 1, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, x, top, 1, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

InkBox drawLine(cairo_t* cr, const std::string& utf8, Face face, const Box& box) {
    const TextLine line(utf8, fit(utf8, face, box));
    const InkBox ink = line.inkBox();
    const int left = box.left + (width(box) - ink.width()) / 2;
    // Ink taller than the box (round letters overshoot) is centred on it.
    const int top = box.top - std::max(0, ink.height() - height(box)) / 2;
    drawShadowed(cr, line, left, top);
    return InkBox{left, top, left + ink.width() - 1, top + ink.height() - 1};
}

InkBox drawLineWithMark(cairo_t* cr, const std::string& rightPart, const std::string& leftPart, const Box& box) {
    constexpr int kGap = 2, kMark = 1;
    // The size that the whole line would have with a comma in the mark's place.
    TextStyle style = fit(rightPart + "، " + leftPart, Face::Persian, box);
    // Then the word spacing that fills the width with the two parts and the mark.
    auto total = [&](const TextStyle& s) {
        return TextLine(rightPart, s).inkBox().width() + TextLine(leftPart, s).inkBox().width() + 2 * kGap + kMark;
    };
    double lo = 0, hi = width(box);
    for (int i = 0; i < 20; ++i) {
        style.wordSpacing = (lo + hi) / 2;
        (total(style) <= width(box) ? lo : hi) = style.wordSpacing;
    }
    style.wordSpacing = lo;
    const TextLine right(rightPart, style), left(leftPart, style);
    // The parts reach up to different heights: align them on their shared
    // baseline, which is where their layout origins are.
    const int inkTop = std::min(right.inkBox().top, left.inkBox().top);
    const int inkBottom = std::max(right.inkBox().bottom, left.inkBox().bottom);
    const int rows = inkBottom - inkTop + 1;
    const int top = box.top - std::max(0, rows - height(box)) / 2;
    const int start = box.left + (width(box) - total(style)) / 2;
    const int markX = start + left.inkBox().width() + kGap;
    drawShadowed(cr, left, start, top + left.inkBox().top - inkTop);
    drawShadowed(cr, right, markX + kMark + kGap, top + right.inkBox().top - inkTop);
    drawMark(cr, markX, top + rows * 2 / 3 - 1);
    const int end = markX + kMark + kGap + right.inkBox().width() - 1;
    return InkBox{start, top, end, top + rows - 1};
}

}  // namespace scene
