#include "icon/ico.h"

#include <fstream>
#include <stdexcept>

namespace icon {
namespace {

// Appends `v` as a little-endian number of `bytes` bytes.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> encodeIco(const IndexedImage& image) {
    const uint32_t w = uint32_t(image.width), h = uint32_t(image.height);
    if (w == 0 || h == 0 || w > 256 || h > 256 || image.palette.size() != 256 ||
        image.indices.size() != size_t(w) * h)
        throw std::runtime_error("an icon image is 1 to 256 pixels a side with 256 colours");

    // Rows of both the pixels and the 1-bit mask are padded to whole 32-bit words.
    const uint32_t pixelRow = (w + 3) & ~3u;
    const uint32_t maskRow = ((w + 31) / 32) * 4;
    const uint32_t imageBytes = (pixelRow + maskRow) * h;
    const uint32_t headerBytes = 40, tableBytes = 256 * 4;
    const uint32_t dirBytes = 6 + 16;

    std::vector<uint8_t> out;
    // ICONDIR: reserved, type 1 (icon), one image.
    putLe(out, 0, 2);
    putLe(out, 1, 2);
    putLe(out, 1, 2);
    // ICONDIRENTRY: a side of 256 is written as 0; colour count 0 means 256 colours.
    putLe(out, w & 0xff, 1);
    putLe(out, h & 0xff, 1);
    putLe(out, 0, 1);
    putLe(out, 0, 1);
    putLe(out, 1, 2);  // planes
    putLe(out, 8, 2);  // bits per pixel
    putLe(out, headerBytes + tableBytes + imageBytes, 4);
    putLe(out, dirBytes, 4);
    // BITMAPINFOHEADER: the height counts the colour pixels and the mask.
    putLe(out, headerBytes, 4);
    putLe(out, w, 4);
    putLe(out, 2 * h, 4);
    putLe(out, 1, 2);
    putLe(out, 8, 2);
    putLe(out, 0, 4);  // BI_RGB
    putLe(out, imageBytes, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);  // colours in the table: 0 means all 256
    putLe(out, 0, 4);
    for (const Rgb& c : image.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (uint32_t row = 0; row < h; ++row) {
        const uint32_t y = h - 1 - row;  // bottom-up
        for (uint32_t x = 0; x < w; ++x) out.push_back(image.indices[y * w + x]);
        for (uint32_t pad = w; pad < pixelRow; ++pad) out.push_back(0);
    }
    out.insert(out.end(), size_t(maskRow) * h, 0);
    return out;
}

void writeIco(const IndexedImage& image, const std::string& path) {
    const std::vector<uint8_t> bytes = encodeIco(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace icon
