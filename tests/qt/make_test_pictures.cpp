// Writes the pictures that the widget tests build in besides the program's
// own: patterns in which every pixel has a colour of its own, so that a grab
// tells exactly which picture pixel shows where, and pictures that exist but
// can't be read.
#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "common/bitmap.h"

namespace {

// Red and green are the low bytes of x and y, blue holds their high bits.
void writePattern(const std::string& path, int width, int height) {
    cairo_surface_t* surface = artwork::newPicture(width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t blue = 0x80u | uint32_t(x >> 8) | (uint32_t(y >> 8) << 3);
            row[x] = (uint32_t(x & 0xff) << 16) | (uint32_t(y & 0xff) << 8) | blue;
        }
    }
    cairo_surface_mark_dirty(surface);
    artwork::writeBmp24(surface, path);
    cairo_surface_destroy(surface);
}

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_test_pictures <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    writePattern(folder + "/test-pattern-634x287.bmp", 634, 287);
    writePattern(folder + "/test-pattern-697x452.bmp", 697, 452);

    // A picture cut off in the middle of its header. (Qt reads a picture whose
    // pixel rows are cut short, filling in the rest, so that is no such case.)
    std::ifstream whole(folder + "/test-pattern-634x287.bmp", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    bytes.resize(30);
    writeBytes(folder + "/test-header-cut-short.bmp", bytes);

    const std::string text = "This is text, not a picture.\n";
    writeBytes(folder + "/test-not-a-picture.bmp", {text.begin(), text.end()});
    return 0;
}
