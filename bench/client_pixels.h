#pragma once
// Reads of what the screen shows, fast enough to poll once a millisecond:
// the server copies the area into shared memory, with no transfer over the
// connection and no call per pixel.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "support/picture_comparison.h"

namespace bench {

// 0xRRGGBB per pixel, row by row.
using Pixels = test_support::ClientPixels;

// Reads areas of one size from the root window.
class AreaReader {
public:
    AreaReader(Display* display, int width, int height);
    ~AreaReader();
    AreaReader(const AreaReader&) = delete;
    AreaReader& operator=(const AreaReader&) = delete;

    // The pixels of the area whose top-left is at x,y of the root window;
    // empty when the server refuses (an area off the screen).
    Pixels read(int x, int y);

private:
    Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

}  // namespace bench
