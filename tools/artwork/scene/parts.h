#pragma once
// The layers of the scene, each painted on the whole scene canvas in turn.
#include "scene/scene.h"

namespace scene {

// The photograph: sky, plain and schoolhouse, toned sepia, with film grain and
// the fade to black at the left and top, in the columns left of kPhotographRight.
void paintPhotograph(Canvas& canvas);

// The parchment panel over the photograph's right edge, then the black strip.
void paintParchment(Canvas& canvas);

}  // namespace scene
