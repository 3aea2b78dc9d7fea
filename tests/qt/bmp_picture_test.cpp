// Reading the pictures built into the program: 24-bit BMP only, whole.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>

#include "platform/qt/bmp_picture.h"

namespace {

// Writes value little-endian into size bytes from offset at; for example, value 40 with size 4
// gives bytes 28 00 00 00.
void put(QByteArray& b, int at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = char((value >> (8 * i)) & 0xff);
}

// A 3 x 2 picture whose pixel (x, y) is (10x + y, 100 + y, 200 - x), stored
// bottom-up or top-down.
QByteArray smallBmp(bool bottomUp = true) {
    // Each row has 3 pixels of 3 bytes, which is 9 bytes, padded to a multiple of 4 as BMP rows
    // are, giving 12.
    const int width = 3, height = 2, rowBytes = 12;
    // The 54 bytes are a 14-byte file header plus a 40-byte info header; with two 12-byte rows the
    // file is 78 bytes.
    QByteArray b(54 + rowBytes * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, uint32_t(b.size()), 4);
    put(b, 10, 54, 4);
    put(b, 14, 40, 4);
    put(b, 18, width, 4);
    // A negative height marks a top-down file; the cast stores -2 as its two's complement.
    put(b, 22, uint32_t(bottomUp ? height : -height), 4);
    put(b, 26, 1, 2);
    put(b, 28, 24, 2);
    for (int y = 0; y < height; ++y) {
        // A bottom-up file stores the picture's last row first.
        const int row = bottomUp ? height - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            const int at = 54 + row * rowBytes + x * 3;
            // BMP stores each pixel's bytes as blue, green, red.
            b[at] = char(200 - x);       // blue
            b[at + 1] = char(100 + y);   // green
            b[at + 2] = char(10 * x + y);  // red
        }
    }
    return b;
}

}  // namespace

// Both storage orders must give the same pixels at the same places.
TEST(BmpPicture, ReadsEveryPixelOfBottomUpAndTopDownFiles) {
    for (bool bottomUp : {true, false}) {
        const QImage image = qt_platform::pictureFromBmp(smallBmp(bottomUp));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.pixelColor(x, y), QColor(10 * x + y, 100 + y, 200 - x)) << x << "," << y;
    }
}

// Each case spoils one field of an otherwise valid picture: the bits per pixel at offset 28, the
// compression at 30, the width at 18 or the pixel data offset at 10.
TEST(BmpPicture, RefusesWhatIsNotAWhole24BitPicture) {
    const struct {
        const char* what;
        std::function<void(QByteArray&)> spoil;
    } cases[] = {
        {"not a BMP", [](QByteArray& b) { b[0] = 'P'; }},
        {"32 bits per pixel", [](QByteArray& b) { put(b, 28, 32, 2); }},
        {"run-length compressed", [](QByteArray& b) { put(b, 30, 1, 4); }},
        {"pixel rows cut short", [](QByteArray& b) { b.chop(1); }},
        {"header cut short", [](QByteArray& b) { b.truncate(40); }},
        {"no width", [](QByteArray& b) { put(b, 18, 0, 4); }},
        {"pixels said to lie past the end", [](QByteArray& b) { put(b, 10, 5000, 4); }},
    };
    for (const auto& c : cases) {
        // A fresh picture for every case keeps one spoiling from carrying over to the next.
        QByteArray bytes = smallBmp();
        c.spoil(bytes);
        EXPECT_TRUE(qt_platform::pictureFromBmp(bytes).isNull()) << c.what;
    }
}
