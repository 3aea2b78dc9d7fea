#pragma once
#include <cairo.h>

namespace grid {

// Paints the plank panel of horizontal dark-brown boards over the black
// interior of the symbol grid picture: full strength from about column 51 to
// 643 and row 100 to 345, fading into the black out to columns 33 and 663 and
// rows 63 and 380.
void drawPlanks(cairo_surface_t* picture);

}  // namespace grid
