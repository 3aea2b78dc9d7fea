// A description read in pixels: 15 twips to the pixel, the placement policy,
// control rectangles that may reach past the client area, and the tab order of
// the controls that take the focus.
#include <gtest/gtest.h>

#include "runtime/layout.h"

using forms::ControlDescription;
using forms::ControlType;
using forms::PixelRect;
using forms::ScreenDescription;

namespace {

ControlDescription control(ControlType type, int16_t tabIndex, int16_t left = 0, int16_t top = 0,
                           int16_t width = 0, int16_t height = 0) {
    ControlDescription c;
    c.type = type;
    c.name = "control";
    c.tabIndex = tabIndex;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

}  // namespace

// Screen 1's stored place and size, and its image box that begins 240 twips
// left of the client area.
TEST(Layout, PlacesAndSizesAreTwipsDividedByFifteen) {
    ScreenDescription screen;
    screen.clientLeft = 2820;
    screen.clientTop = 3105;
    screen.clientWidth = 9210;
    screen.clientHeight = 4230;
    EXPECT_EQ(forms::clientRect(screen), (PixelRect{188, 207, 614, 282}));
    EXPECT_EQ(forms::controlRect(control(ControlType::Image, -1, -240, 0, 9510, 4305)), (PixelRect{-16, 0, 634, 287}));
    EXPECT_EQ(forms::controlRect(control(ControlType::Label, 4, 5160, 4920, 3615, 735)), (PixelRect{344, 328, 241, 49}));
}

TEST(Layout, ManualPlacementUnlessSystemPlacementIsStored) {
    ScreenDescription screen;
    EXPECT_TRUE(forms::usesManualPlacement(screen)) << "no StartUpPosition stored";
    screen.startUpPosition = forms::kStartUpSystemPlacement;
    EXPECT_FALSE(forms::usesManualPlacement(screen));
    screen.startUpPosition = 0;
    EXPECT_TRUE(forms::usesManualPlacement(screen)) << "StartUpPosition 0 is manual";
}

// Screen 6's controls in their stored order, with a push button and an image
// box added: labels and image boxes never take the focus; the others go by
// tab index, whatever their stored order.
TEST(Layout, TabOrderHoldsThePushAndOptionButtonsByTabIndex) {
    ScreenDescription screen;
    screen.controls = {
        control(ControlType::OptionButton, 2),   // "Yes"
        control(ControlType::OptionButton, 1),   // "No"
        control(ControlType::Label, 4),
        control(ControlType::Label, 3),
        control(ControlType::Label, 0),
        control(ControlType::Image, -1),
        control(ControlType::CommandButton, 5),
    };
    EXPECT_EQ(forms::tabOrder(screen), (std::vector<std::size_t>{1, 0, 6}));
    EXPECT_EQ(forms::initialFocus(screen), std::optional<std::size_t>(1));
}

TEST(Layout, AScreenOfLabelsAndPicturesHasNoFirstFocus) {
    ScreenDescription screen;
    screen.controls = {control(ControlType::Label, 0), control(ControlType::Image, -1)};
    EXPECT_TRUE(forms::tabOrder(screen).empty());
    EXPECT_EQ(forms::initialFocus(screen), std::nullopt);
}
