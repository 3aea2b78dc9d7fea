#include "grid/grid_picture.h"

#include <map>
#include <memory>
#include <string>

#include "common/bitmap.h"
#include "common/text.h"
#include "grid/base.h"
#include "grid/layout.h"

namespace grid {
namespace {

constexpr double kStroke = 3;
// The numbers stand a little right of their symbols' middles.
constexpr int kNumberShift = 3;

artwork::TextStyle numberStyle() {
    artwork::TextStyle style;
    style.family = "DejaVu Sans";
    style.weight = PANGO_WEIGHT_BOLD;
    style.pixelSize = 11;
    return style;
}

}  // namespace

cairo_surface_t* drawSymbolGrid(cairo_surface_t* base) {
    cairo_surface_t* picture = artwork::newPicture(kBaseWidth, kBaseHeight);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_surface(cr, base, 0, 0);
    cairo_paint(cr);

    // One fitted drawing per kind, so that every copy is the same.
    std::map<Kind, std::unique_ptr<Symbol>> symbols;
    for (int k = 0; k < kKindCount; ++k) {
        const KindBox box = kindBox(Kind(k));
        symbols[Kind(k)] = std::make_unique<Symbol>(Kind(k), box.width, box.height, kStroke);
    }

    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const int n = kColumns * (r - 1) + c;
            const Kind kind = kindAt(n);
            const KindBox box = kindBox(kind);
            const int left = symbolLeft(r, c);
            symbols[kind]->draw(cr, left, rowTop(r) + box.top, 1, 0, 0);

            const artwork::TextLine number(std::to_string(n), numberStyle());
            const int bottom = rowTop(r) + kNumberBottom;
            const int centre = left + (box.width - 1) / 2 + kNumberShift;
            number.drawCentred(cr, centre, bottom - number.inkBox().height() + 1, 1, 1, 1);
        }
    cairo_destroy(cr);
    return picture;
}

}  // namespace grid
