#include "grid/answer_picture.h"

#include <string>

#include "common/bitmap.h"
#include "common/text.h"
#include "grid/symbols.h"

namespace grid {
namespace {

constexpr int kWidth = 694, kHeight = 454;
constexpr int kBaseDrop = 2;  // the base stands this much lower than on screen 4

// The answer symbol: the grid's Leo, about ten times as large, white at half
// opacity so that the black and the planks' grain show through it.
constexpr int kLeoLeft = 242, kLeoTop = 96, kLeoWidth = 232, kLeoHeight = 295;
constexpr double kLeoStroke = 27, kLeoOpacity = 0.505;

struct CornerText {
    int left, top, width, height;
};

// "Again..." and the Persian for it under it, at the bottom left and right;
// the right-hand pair stands 1 px higher.
void drawCorner(cairo_t* cr, const CornerText& english, const CornerText& persian) {
    const std::string again = "Again...";
    artwork::TextStyle latin;
    latin.family = "DejaVu Sans";
    latin.weight = PANGO_WEIGHT_BOLD;
    latin.pixelSize = 12.4;  // capitals 9 px high, as in the top line
    latin = artwork::fitLetterSpacing(again, latin, english.width);
    artwork::TextLine(again, latin).drawAt(cr, english.left, english.top, 1, 1, 1);

    // Right to left, so the three dots stand at the left. A face drawn for
    // small sizes, its strokes snapped to whole rows and thickened to a bold
    // weight, and its dots set as solid whole pixels apart from the letters:
    // at 11 rows a smoothed dot would be a grey speck.
    const std::string dobare = "دوباره ...";
    artwork::TextStyle arabic;
    arabic.family = "Noto Sans Arabic UI";
    arabic.weight = PANGO_WEIGHT_BOLD;
    arabic.fallbackFamily = "DejaVu Sans";
    arabic.hinting = CAIRO_HINT_STYLE_SLIGHT;
    arabic.embolden = 0.4;
    arabic.pixelDots = true;
    arabic.stretch = 1.15;  // fills the short line's width with a plain space before the dots
    arabic = artwork::fitToWidth(dobare, arabic, persian.width, persian.height, 4, 40);
    artwork::TextLine(dobare, arabic).drawAt(cr, persian.left, persian.top, 1, 1, 1);
}

}  // namespace

cairo_surface_t* drawAnswer(cairo_surface_t* base) {
    cairo_surface_t* picture = artwork::newPicture(kWidth, kHeight);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 54 / 255.0, 49 / 255.0, 46 / 255.0);
    cairo_rectangle(cr, 0, 0, kWidth, kBaseDrop);
    cairo_fill(cr);
    cairo_set_source_surface(cr, base, 0, kBaseDrop);
    cairo_rectangle(cr, 0, kBaseDrop, kWidth, kHeight - kBaseDrop);
    cairo_fill(cr);

    const Symbol leo(Kind::Leo, kLeoWidth, kLeoHeight, kLeoStroke);
    leo.draw(cr, kLeoLeft, kLeoTop, 1, 1, 1, kLeoOpacity);

    drawCorner(cr, {25, 385, 78 - 25 + 1, 395 - 385 + 1}, {26, 403, 72 - 26 + 1, 413 - 403 + 1});
    drawCorner(cr, {618, 384, 670 - 618 + 1, 394 - 384 + 1}, {619, 402, 664 - 619 + 1, 412 - 402 + 1});
    cairo_destroy(cr);
    return picture;
}

}  // namespace grid
