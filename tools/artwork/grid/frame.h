#pragma once
#include <cairo.h>

namespace grid {

// Paints the carved frame of the symbol grid picture (697 x 452): bands of
// interlaced knotwork, pale strands carved out of a dark ground, with light
// and dark edge lines, around the interior (columns 16 to 675, rows 20 to 419),
// which it leaves untouched.
void drawFrame(cairo_surface_t* picture);

}  // namespace grid
