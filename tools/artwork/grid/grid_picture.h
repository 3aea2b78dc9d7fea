#pragma once
#include <cairo.h>

namespace grid {

// The symbol grid picture of screen 4: the shared base with the 84 red
// symbols and their white grid numbers. The caller owns the surface.
cairo_surface_t* drawSymbolGrid(cairo_surface_t* base);

}  // namespace grid
