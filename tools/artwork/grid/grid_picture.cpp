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
// The numbers stand a little right of their symbols' middles, all on one
// baseline just above the bottom of their last row, so that the row is well
// inked and nothing spills below it.
constexpr int kNumberShift = 3;
constexpr double kBaselineInRow = 0.8;

artwork::TextStyle numberStyle() {
    artwork::TextStyle style;
    style.family = "DejaVu Sans";
    style.weight = PANGO_WEIGHT_BOLD;
    style.pixelSize = 10.6;  // digits 8 px high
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

    // Numbers first: the symbols, drawn over them, stay whole where a digit's
    // faint edge comes near.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const int n = kColumns * (r - 1) + c;
            const KindBox box = kindBox(kindAt(n));
            const artwork::TextLine number(std::to_string(n), numberStyle());
            const int centre = symbolLeft(r, c) + (box.width - 1) / 2 + kNumberShift;
            const double baseline = rowTop(r) + kNumberBottom + kBaselineInRow;
            number.drawAtOrigin(cr, number.centredBox(centre, 0).left - number.inkBox().left,
                                baseline - number.baseline(), 1, 1, 1);
        }
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const Kind kind = kindAt(kColumns * (r - 1) + c);
            symbols[kind]->draw(cr, symbolLeft(r, c), rowTop(r) + kindBox(kind).top, 1, 0, 0);
        }
    cairo_destroy(cr);
    return picture;
}

}  // namespace grid
