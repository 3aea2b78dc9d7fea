#pragma once
#include <cairo.h>

namespace grid {

// The answer picture of screen 5 (694 x 454): the shared base placed 2 px
// lower under two rows of dark grey, the large Leo in translucent white, and
// "Again..." with its Persian under it in both bottom corners. The caller
// owns the surface.
cairo_surface_t* drawAnswer(cairo_surface_t* base);

}  // namespace grid
