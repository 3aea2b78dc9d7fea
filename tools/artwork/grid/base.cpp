#include "grid/base.h"

#include <string>

#include "common/bitmap.h"
#include "common/text.h"
#include "grid/frame.h"
#include "grid/planks.h"

namespace grid {
namespace {

constexpr int kTextCentre = 350;

void drawInstructions(cairo_t* cr) {
    // English: heavy sans-serif capitals 9 px high, letter-spaced across
    // columns 43 to 657.
    const std::string english =
        "Find the image that corresponds to your number and look at it for 10 second...";
    artwork::TextStyle latin;
    latin.family = "DejaVu Sans";
    latin.weight = PANGO_WEIGHT_BOLD;
    latin.pixelSize = 12.4;
    latin = artwork::fitLetterSpacing(english, latin, 657 - 43 + 1);
    artwork::TextLine(english, latin).drawCentred(cr, kTextCentre, 36, 1, 1, 1);

    // Persian, right to left: fitted to columns 123 to 577 by size and word
    // spacing only, which keeps its letters joined. A face drawn for small
    // sizes, its strokes snapped to whole rows and thickened to a bold
    // weight, its dots set as solid whole pixels apart from the letters: at
    // this size a smoothed dot is a grey speck and the three dots of a letter
    // run together.
    const std::string persian = "شکلی رو که مال عددیه که بهش رسیدی پیدا کن و به مدت ۱۰ ثانیه بهش زل بزن...";
    artwork::TextStyle arabic;
    arabic.family = "Noto Sans Arabic UI";
    arabic.weight = PANGO_WEIGHT_BOLD;
    arabic.fallbackFamily = "DejaVu Sans";
    arabic.hinting = CAIRO_HINT_STYLE_SLIGHT;
    arabic.embolden = 0.4;
    arabic.pixelDots = true;
    arabic = artwork::fitToWidth(persian, arabic, 577 - 123 + 1, 411 - 398 + 1, 8, 16);
    artwork::TextLine(persian, arabic).drawCentred(cr, kTextCentre, 398, 1, 1, 1);
}

}  // namespace

cairo_surface_t* drawBase() {
    cairo_surface_t* picture = artwork::newPicture(kBaseWidth, kBaseHeight);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 1 / 255.0, 1 / 255.0, 1 / 255.0);  // the interior's near-black
    cairo_paint(cr);
    cairo_surface_flush(picture);
    drawPlanks(picture);
    drawFrame(picture);
    drawInstructions(cr);
    cairo_destroy(cr);
    return picture;
}

}  // namespace grid
