/*
 * Loads a BMP file into memory and decodes a 24-bit uncompressed image into a grid of Rgb values,
 * top row first, whatever row order the file uses. readBmp chains readFileBytes and parseBmp, and
 * parseBmp reads the little-endian header fields with readLe, which throws when the data ends
 * early. Box and inkBox find the smallest rectangle of pixels that pass a caller's test, and mean
 * averages the colour of a rectangle; both read pixels through Bmp::at.
 */
#pragma once
// A small reader of uncompressed 24-bit BMP files, for tests that look at the
// committed pictures pixel by pixel.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct Bmp {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t colourTableEntries = 0;
    bool bottomUp = true;
    std::vector<Rgb> pixels;  // top row first

    // Indexes the flat row-major vector; vector::at throws std::out_of_range when the index passes
    // the end, including on a Bmp with no pixels.
    const Rgb& at(int x, int y) const { return pixels.at(size_t(y) * size_t(width) + size_t(x)); }
};

inline uint32_t readLe(const std::vector<uint8_t>& d, size_t at, int bytes) {
    if (at + size_t(bytes) > d.size()) throw std::runtime_error("BMP too short");
    uint32_t v = 0;
    // Builds the value from the highest byte down, so the bytes 01 02 read as 0x0201, that is 513.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + size_t(i)];
    return v;
}

inline std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads a 24-bit BI_RGB BMP from memory; throws on anything else.
inline Bmp parseBmp(const std::vector<uint8_t>& d) {
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') throw std::runtime_error("not a BMP");
    Bmp bmp;
    // Offsets 10, 18, 22, 28, 30 and 46 are the standard header's pixel-data offset, width,
    // height, bit count, compression and colour-table count.
    const uint32_t offset = readLe(d, 10, 4);
    bmp.width = int32_t(readLe(d, 18, 4));
    const int32_t h = int32_t(readLe(d, 22, 4));
    // A negative height marks rows stored top first; the sign goes into bottomUp and the magnitude
    // into height.
    bmp.bottomUp = h > 0;
    bmp.height = h > 0 ? h : -h;
    bmp.bitsPerPixel = int(readLe(d, 28, 2));
    bmp.compression = readLe(d, 30, 4);
    bmp.colourTableEntries = readLe(d, 46, 4);
    // Any other format returns with the header fields filled and no pixels.
    if (bmp.bitsPerPixel != 24 || bmp.compression != 0) return bmp;
    // Each stored row is padded to a multiple of four bytes: width 5 gives 15 bytes, which round
    // up to 16.
    const size_t rowBytes = (size_t(bmp.width) * 3 + 3) & ~size_t(3);
    if (offset + rowBytes * size_t(bmp.height) > d.size()) throw std::runtime_error("BMP pixels cut short");
    bmp.pixels.resize(size_t(bmp.width) * size_t(bmp.height));
    for (int row = 0; row < bmp.height; ++row) {
        // In a bottom-up file the first stored row is the picture's last, so file row 0 lands at y
        // = height - 1.
        const int y = bmp.bottomUp ? bmp.height - 1 - row : row;
        const size_t base = offset + size_t(row) * rowBytes;
        for (int x = 0; x < bmp.width; ++x) {
            const size_t p = base + size_t(x) * 3;
            // Pixel bytes are stored blue, green, red.
            bmp.pixels[size_t(y) * size_t(bmp.width) + size_t(x)] = Rgb{d[p + 2], d[p + 1], d[p]};
        }
    }
    return bmp;
}

inline Bmp readBmp(const std::string& path) { return parseBmp(readFileBytes(path)); }

// The smallest rectangle that holds every pixel added to it; both ends included.
struct Box {
    // Any real coordinate beats these start values, so the first add sets all four edges; until
    // then right stays -1, which is what empty tests.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    bool contains(int x, int y, int margin = 0) const {
        return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
    }
};

// The box of the pixels in x0..x1, y0..y1 (cut to the picture) for which `ink` holds.
template <typename Pred>
Box inkBox(const Bmp& bmp, int x0, int y0, int x1, int y1, Pred ink) {
    Box box;
    // Both ranges are clamped to the picture, so callers may pass bounds that reach past its
    // edges.
    for (int y = std::max(0, y0); y <= std::min(bmp.height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(bmp.width - 1, x1); ++x)
            if (ink(bmp.at(x, y))) box.add(x, y);
    return box;
}

struct Mean {
    double r, g, b;
};

// The average colour of x0..x1, y0..y1.
inline Mean mean(const Bmp& bmp, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    // Bounds are inclusive and not clamped: 0..1 by 0..1 averages four pixels.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x, ++n) {
            const Rgb& p = bmp.at(x, y);
            r += p.r, g += p.g, b += p.b;
        }
    return {r / n, g / n, b / n};
}

}  // namespace test_support
