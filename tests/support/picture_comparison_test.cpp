// The comparison of a client area with its picture, on small made-up areas:
// it must see a wrong pixel, a picture out of place, a wrong background, and
// leave the controls alone.
#include <gtest/gtest.h>

#include "support/picture_comparison.h"

using test_support::Area;
using test_support::Bmp;
using test_support::ClientPixels;
using test_support::compareWithPicture;

namespace {

constexpr uint32_t kBackground = 0xececec;

// A 6 by 4 picture with a colour of its own at every place.
Bmp picture() {
    Bmp bmp;
    bmp.width = 6;
    bmp.height = 4;
    bmp.bitsPerPixel = 24;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) bmp.pixels.push_back({x * 40, y * 60, 7});
    }
    return bmp;
}

// An 8 by 5 client area showing the picture from (-1, 0), the background
// where it doesn't reach.
ClientPixels shown(const Bmp& bmp) {
    ClientPixels client{8, 5, {}};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int px = x + 1;
            client.rgb.push_back(px < bmp.width && y < bmp.height ? test_support::packed(bmp.at(px, y)) : kBackground);
        }
    }
    return client;
}

}  // namespace

TEST(PictureComparison, AnAreaThatShowsThePictureHasNoDifference) {
    const Bmp bmp = picture();
    const auto result = compareWithPicture(shown(bmp), bmp, {-1, 0}, {}, kBackground);
    EXPECT_EQ(result.compared, 40);
    EXPECT_EQ(result.differing, 0);
}

TEST(PictureComparison, FindsAWrongPixelAWrongPlaceAndAWrongBackground) {
    const Bmp bmp = picture();
    ClientPixels oneWrong = shown(bmp);
    oneWrong.rgb[1 * 8 + 2] ^= 0x000100;
    const auto wrongPixel = compareWithPicture(oneWrong, bmp, {-1, 0}, {}, kBackground);
    EXPECT_EQ(wrongPixel.differing, 1);
    EXPECT_NE(wrongPixel.first.find("2,1 shows"), std::string::npos) << wrongPixel.first;

    EXPECT_GT(compareWithPicture(shown(bmp), bmp, {0, 0}, {}, kBackground).differing, 0) << "one pixel to the right";
    EXPECT_EQ(compareWithPicture(shown(bmp), bmp, {-1, 0}, {}, 0x000000).differing, 8 * 5 - 5 * 4);
}

TEST(PictureComparison, LeavesTheControlsAndWithoutABackgroundTheRestAlone) {
    const Bmp bmp = picture();
    ClientPixels withButton = shown(bmp);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 4; ++x) withButton.rgb[std::size_t(y * 8 + x)] = 0x000000;
    }
    const auto result = compareWithPicture(withButton, bmp, {-1, 0}, {Area{1, 1, 3, 2}});
    EXPECT_EQ(result.differing, 0);
    EXPECT_EQ(result.compared, 5 * 4 - 3 * 2) << "only the picture's pixels outside the button";
}
