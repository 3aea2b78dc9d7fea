#include "client_pixels.h"

#include <X11/Xutil.h>

namespace bench {

Pixels Pixels::crop(const e2e::Rect& area) const {
    Pixels part{area.width, area.height, {}};
    part.rgb.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) part.rgb.push_back(at(x, y));
    }
    return part;
}

Pixels grab(Display* display, const e2e::Rect& area) {
    Pixels pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, unsigned(area.width),
                              unsigned(area.height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.width = area.width;
    pixels.height = area.height;
    pixels.rgb.resize(std::size_t(area.width) * std::size_t(area.height));
    // Xvfb at depth 24 stores 32-bit words, red highest: read them straight
    // when their byte order is ours.
    const bool direct = image->bits_per_pixel == 32 &&
                        image->byte_order == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst) &&
                        image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < area.height; ++y) {
        uint32_t* out = &pixels.rgb[std::size_t(y) * std::size_t(area.width)];
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + std::size_t(y) * image->bytes_per_line);
        for (int x = 0; x < area.width; ++x) {
            out[x] = (direct ? row[x] : uint32_t(XGetPixel(image, x, y))) & 0xffffffu;
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace bench
