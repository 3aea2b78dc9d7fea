#pragma once
// The layers of the scene, each painted on the whole scene canvas in turn.
#include "scene/scene.h"

namespace scene {

// The photograph: sky, plain and schoolhouse, toned sepia, with film grain and
// the fade to black at the left and top, in the columns left of kPhotographRight.
void paintPhotograph(Canvas& canvas);

// Develops the photograph again within the given scene columns and rows (both
// ends included) of `scene`, with what `extra` draws in grey luminance added
// to it: the same focus, fade and grain as the rest.
void retakePhotograph(cairo_surface_t* scene, int left, int top, int right, int bottom, void (*extra)(cairo_t*));

// The parchment panel over the photograph's right edge, then the black strip.
void paintParchment(Canvas& canvas);

}  // namespace scene
