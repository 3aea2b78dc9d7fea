#pragma once
// The icon's picture: a golden, startled face on a pale grey square.
#include "icon/image.h"

namespace icon {

// Draws the picture in full colour, kSize by kSize, top row first. The same
// call always gives the same pixels.
Picture drawFace();

}  // namespace icon
