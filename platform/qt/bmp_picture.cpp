/*
 * Decodes an uncompressed 24-bit BMP held in memory into a 32-bit RGB image, after checking the
 * headers and that every pixel row lies inside the buffer.
 */
#include "platform/qt/bmp_picture.h"

#include <cstdint>
#include <new>

namespace qt_platform {
namespace {

// Assembles a little-endian unsigned value from size bytes starting at at, most significant byte
// first; the bytes 0x01 0x02 at size 2 give 0x0201.
uint32_t readLe(const QByteArray& bytes, int at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

QImage pictureFromBmp(const QByteArray& bytes) {
    // The 14-byte file header plus the 40-byte info header must both be present before any field
    // is read.
    constexpr int kHeadersSize = 14 + 40;
    if (bytes.size() < kHeadersSize || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const int64_t pixelsAt = readLe(bytes, 10, 4);
    const uint32_t infoSize = readLe(bytes, 14, 4);
    const int32_t width = int32_t(readLe(bytes, 18, 4));
    const int32_t storedHeight = int32_t(readLe(bytes, 22, 4));
    const uint32_t planes = readLe(bytes, 26, 2);
    const uint32_t bitsPerPixel = readLe(bytes, 28, 2);
    const uint32_t compression = readLe(bytes, 30, 4);
    if (infoSize < 40 || planes != 1 || bitsPerPixel != 24 || compression != 0) return {};
    const bool bottomUp = storedHeight > 0;
    const int64_t height = bottomUp ? int64_t(storedHeight) : -int64_t(storedHeight);
    if (width <= 0 || width > 32768 || height <= 0 || height > 32768) return {};

    // Each stored row is padded to a multiple of four bytes: width 5 gives 15 bytes, plus 3 is 18,
    // masked down to 16.
    const int64_t rowBytes = (int64_t(width) * 3 + 3) & ~int64_t(3);
    if (pixelsAt < kHeadersSize || pixelsAt + rowBytes * height > bytes.size()) return {};

    QImage image(width, int(height), QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.constData() + pixelsAt);
    for (int y = 0; y < int(height); ++y) {
        // A positive stored height means rows are kept bottom-up, so image row 0 comes from the
        // last stored row.
        const uint8_t* from = pixels + (bottomUp ? height - 1 - y : y) * rowBytes;
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Pixels are stored blue, green, red, so from[2] is the red channel.
        for (int x = 0; x < width; ++x, from += 3) to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

}  // namespace qt_platform
