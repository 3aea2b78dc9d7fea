#pragma once
// The small witch on her broomstick that flies over the bell tower in the
// start picture only.
#include <cairo.h>

namespace scene {

// Draws her heading left, within columns 153 to 191 and rows 22 to 42 of the
// start picture, in near black on the photograph's grey layer.
void drawWitch(cairo_t* cr);

}  // namespace scene
