#pragma once
// What the symbol grid picture and the answer picture share: the carved
// frame, the black interior, the plank panel and the two instruction lines.
// The answer picture shows the same pixels 2 px lower.
#include <cairo.h>

namespace grid {

constexpr int kBaseWidth = 697, kBaseHeight = 452;

// Draws the shared base, 697 x 452 px. The caller owns the surface.
cairo_surface_t* drawBase();

}  // namespace grid
