#include "platform/qt/bmp_picture.h"

#include <cstdint>
#include <cstring>

namespace qtplatform {
namespace {

uint32_t readLe(const QByteArray& bytes, int at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

QImage pictureFromBmp(const QByteArray& bytes) {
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

    const int64_t rowBytes = (int64_t(width) * 3 + 3) & ~int64_t(3);
    if (pixelsAt < kHeadersSize || pixelsAt + rowBytes * height > bytes.size()) return {};

    QImage image(width, int(height), QImage::Format_BGR888);
    if (image.isNull()) return {};
    const char* pixels = bytes.constData() + pixelsAt;
    for (int y = 0; y < int(height); ++y) {
        const int64_t row = bottomUp ? height - 1 - y : y;
        std::memcpy(image.scanLine(y), pixels + row * rowBytes, size_t(width) * 3);
    }
    return image;
}

}  // namespace qtplatform
