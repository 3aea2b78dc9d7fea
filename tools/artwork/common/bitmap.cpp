/*
 * Fills new cairo RGB surfaces with black and saves them as uncompressed 24-bit BMP files. The
 * writer builds the whole file in memory, a 14-byte file header, a 40-byte info header and then
 * the padded pixel rows, and writes it in one call.
 */
#include "common/bitmap.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// Little-endian, low byte first, as the BMP header fields are stored.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back((v >> shift) & 0xff);
}

}  // namespace

cairo_surface_t* newPicture(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

void writeBmp24(cairo_surface_t* surface, const std::string& path) {
    // Flushing makes pending drawing reach the pixel data before it is read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    // Each row of 3-byte pixels is padded to a multiple of 4 bytes: width 5 gives 15 bytes,
    // rounded up to 16.
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * uint32_t(height);
    const uint32_t headerBytes = 14 + 40;
    const uint32_t pixelsPerMetre = 3780;  // 96 dots per inch

    std::vector<uint8_t> out;
    out.reserve(headerBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + pixelBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));  // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB, uncompressed
    put32(out, pixelBytes);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    put32(out, 0);
    put32(out, 0);

    // The last surface row is written first, since a positive height means the rows are stored
    // bottom-up.
    for (int y = height - 1; y >= 0; --y) {
        // An RGB24 pixel is a native 32-bit word with red in bits 16-23, so these shifts read it
        // by value, whatever the byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            out.push_back(p & 0xff);          // blue
            out.push_back((p >> 8) & 0xff);   // green
            out.push_back((p >> 16) & 0xff);  // red
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // One check covers both a failed open and a failed write.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace artwork
