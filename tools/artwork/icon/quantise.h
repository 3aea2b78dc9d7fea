#pragma once
// Reduction of a full-colour picture to a 256-entry palette.
#include "icon/image.h"

namespace icon {

// Gives a palette image that uses exactly `colours` distinct colours (at most
// 256). The colour `kept`, where the picture has it, keeps an entry of its own
// and stays exact; every other colour goes to the weighted mean of its
// median-cut box. The table is padded with black to 256 entries. The result
// depends on the pixels alone. Throws std::runtime_error when the picture has
// fewer distinct colours than asked for.
IndexedImage quantise(const Picture& pixels, int width, int height, Rgb kept, int colours);

}  // namespace icon
