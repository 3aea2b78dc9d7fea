#pragma once
// The schoolhouse, drawn in grey luminance over the sky of the photograph.
#include <cairo.h>

namespace scene {

// Draws it with `cr` in scene coordinates: walls, roof, bell tower,
// stovepipe, windows and porch.
void drawSchoolhouse(cairo_t* cr);

}  // namespace scene
