// The benchmark's timings end only when a window shows its look, so the
// check of a settled client area must tell a painted window from one that
// is not yet (or wrongly) painted.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>

#include "window_looks.h"

namespace e2e {
void PrintTo(const Rect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.width << "x" << r.height; }
}  // namespace e2e

using bench::Pixels;
using bench::WindowLook;

namespace {

constexpr int kWidth = 24, kHeight = 12;
const e2e::Rect kButton{6, 4, 8, 5};
constexpr uint32_t kBackground = 0xefefef, kFace = 0xdcdcdc, kText = 0x000000;

// A picture with a different colour at every place.
test_support::Bmp pattern(int width, int height) {
    test_support::Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitsPerPixel = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) bmp.pixels.push_back({x * 10 % 256, y * 20 % 256, 128});
    }
    return bmp;
}

WindowLook look(bool withPicture) {
    WindowLook look;
    look.name = "test window";
    look.width = kWidth;
    look.height = kHeight;
    look.button = kButton;
    look.controls = {kButton};
    if (withPicture) {
        // Reaches past the client area on every side, as screen 1's does on the left.
        look.picture = pattern(kWidth + 4, kHeight + 2);
        look.pictureLeft = -2;
    }
    return look;
}

// The client area of a painted window: picture or background, and a button
// with a face and a caption.
Pixels painted(const WindowLook& look) {
    Pixels p{kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, kBackground)};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint32_t& px = p.rgb[std::size_t(y * kWidth + x)];
            if (look.picture) {
                const auto& c = look.picture->at(x - look.pictureLeft, y - look.pictureTop);
                px = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
            }
            if (look.button && x >= kButton.x && x < kButton.x + kButton.width && y >= kButton.y && y < kButton.y + kButton.height) {
                px = y == kButton.y + 2 && x > kButton.x + 1 && x < kButton.x + 6 ? kText : kFace;
            }
        }
    }
    return p;
}

struct Case {
    const char* name;
    bool withPicture;
    std::function<void(Pixels&, const WindowLook&)> change;
    const char* complaint;  // part of what the check says, or "" when it passes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void set(Pixels& p, int x, int y, uint32_t colour) { p.rgb[std::size_t(y * p.width + x)] = colour; }

const Case kCases[] = {
    {"painted window with a picture", true, [](Pixels&, const WindowLook&) {}, ""},
    {"painted window on a plain background", false, [](Pixels&, const WindowLook&) {}, ""},
    {"one picture pixel one step off", true,
     [](Pixels& p, const WindowLook&) { p.rgb[3 * kWidth + 20] ^= 0x010000; }, "differ from the picture"},
    {"picture not drawn yet", true,
     [](Pixels& p, const WindowLook&) {
         for (int y = 0; y < kHeight; ++y) {
             for (int x = 0; x < kWidth; ++x) {
                 if (y < kButton.y || y >= kButton.y + kButton.height || x < kButton.x || x >= kButton.x + kButton.width) {
                     set(p, x, y, kBackground);
                 }
             }
         }
     },
     "differ from the picture"},
    {"button not drawn over the picture", true,
     [](Pixels& p, const WindowLook& l) {
         WindowLook withoutButton = l;
         withoutButton.button.reset();
         p = painted(withoutButton);
     },
     "shows the picture under it"},
    {"button blank on a plain background", false,
     [](Pixels& p, const WindowLook&) {
         for (int y = kButton.y; y < kButton.y + kButton.height; ++y) {
             for (int x = kButton.x; x < kButton.x + kButton.width; ++x) set(p, x, y, kBackground);
         }
     },
     "is blank"},
    {"stray pixel on the background", false, [](Pixels& p, const WindowLook&) { set(p, 1, 10, 0x000000); },
     "background is not one colour"},
    {"client area of another size", false,
     [](Pixels& p, const WindowLook&) {
         p.width -= 1;
         p.rgb.resize(std::size_t(p.width * p.height));
     },
     "client area is 23x12"},
};

class SettledCheck : public ::testing::TestWithParam<Case> {};

TEST_P(SettledCheck, TellsPaintedFromNotPainted) {
    const Case& c = GetParam();
    const WindowLook l = look(c.withPicture);
    Pixels shown = painted(l);
    c.change(shown, l);
    const std::string said = bench::checkSettled(l, shown);
    if (*c.complaint == '\0') {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_NE(said.find(c.complaint), std::string::npos) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettledCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// The looks of the six screens come from their descriptions and the committed pictures.
TEST(ScreenLooks, FollowTheDescriptionsAndPictures) {
    const std::vector<WindowLook> looks = bench::screenLooks(ASSETS_DIR);
    ASSERT_EQ(looks.size(), 6u);
    const e2e::Rect buttons[] = {{408, 120, 89, 57}, {408, 232, 89, 57}, {416, 256, 97, 49}, {0, 424, 696, 33},
                                 {608, 424, 81, 25}};
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE("screen " + std::to_string(s + 1));
        EXPECT_EQ(looks[s].title, "Zorvandel!! By Brovix42 :D");
        ASSERT_TRUE(looks[s].button.has_value());
        EXPECT_EQ(*looks[s].button, buttons[s]);
        EXPECT_TRUE(looks[s].picture.has_value());
    }
    EXPECT_EQ(looks[0].width, 614);
    EXPECT_EQ(looks[0].height, 282);
    EXPECT_EQ(looks[0].pictureLeft, -16);  // the image box starts left of the client area
    EXPECT_EQ(looks[5].title, "Was This Correct?");
    EXPECT_FALSE(looks[5].button.has_value());
    EXPECT_FALSE(looks[5].picture.has_value());
    EXPECT_EQ(looks[5].controls.size(), 5u);
    EXPECT_EQ(looks[5].controls[2], (e2e::Rect{344, 328, 206, 32}));  // cut at the right and bottom edges
}

}  // namespace
