/*
 * Reads areas of one fixed size from the root window through an MIT-SHM segment and turns them
 * into 0xRRGGBB pixels. The constructor makes a shared-memory XImage of that size and attaches the
 * segment on both the client and server side. read has the server fill that image at a given
 * top-left and converts it row by row. The destructor detaches the segment and frees the image, so
 * every read of one reader reuses the same segment and size.
 */
#include "client_pixels.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <stdexcept>

namespace bench {

AreaReader::AreaReader(Display* display, int width, int height) : display_(display) {
    if (!XShmQueryExtension(display)) throw std::runtime_error("the X server has no MIT-SHM");
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                             ZPixmap, nullptr, &segment_, unsigned(width), unsigned(height));
    if (!image_) throw std::runtime_error("XShmCreateImage failed");
    // One row takes bytes_per_line, padding included, so at 32 bits per pixel a 614x282 area needs
    // 2456 * 282 = 692592 bytes.
    segment_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
    if (segment_.shmid < 0) throw std::runtime_error("shmget failed");
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    XShmAttach(display, &segment_);
    // The sync makes the server's attach complete before the segment is marked for removal.
    XSync(display, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // goes once both sides have let go
}

AreaReader::~AreaReader() {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    // XDestroyImage frees a non-null data pointer itself, and this memory belongs to the segment.
    image_->data = nullptr;
    XDestroyImage(image_);
}

Pixels AreaReader::read(int x, int y) {
    Pixels pixels;
    // On a refused read the Pixels come back as default-constructed, with no rgb.
    if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, x, y, AllPlanes)) return pixels;
    pixels.width = image_->width;
    pixels.height = image_->height;
    pixels.rgb.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
    // Xvfb at depth 24 stores 32-bit words, red highest: read them straight
    // when their byte order is ours.
    const bool direct = image_->bits_per_pixel == 32 &&
                        image_->byte_order == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst) &&
                        image_->red_mask == 0xff0000 && image_->green_mask == 0xff00 && image_->blue_mask == 0xff;
    for (int row = 0; row < pixels.height; ++row) {
        uint32_t* out = &pixels.rgb[std::size_t(row) * std::size_t(pixels.width)];
        const auto* in = reinterpret_cast<const uint32_t*>(image_->data + std::size_t(row) * image_->bytes_per_line);
        for (int col = 0; col < pixels.width; ++col) {
            // Only the low 24 bits are kept, so a padding byte never makes two equal colours
            // differ; the slow path asks XGetPixel for each pixel.
            out[col] = (direct ? in[col] : uint32_t(XGetPixel(image_, col, row))) & 0xffffffu;
        }
    }
    return pixels;
}

}  // namespace bench
