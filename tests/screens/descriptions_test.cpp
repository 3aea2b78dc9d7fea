// The six screen descriptions, read back in pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/layout.h"
#include "screens/descriptions.h"

using forms::PixelRect;

namespace {

// One row of expectations per screen, checked against what the layout functions compute from that
// screen's description.
struct ScreenCase {
    const forms::ScreenDescription* screen;
    const char* caption;
    PixelRect client;  // place matters under manual placement only
    bool manual;
    // Not read for a screen where the lookup of Command1 finds nothing, so the last row leaves it
    // zero.
    PixelRect button;  // Command1, if any
};

const ScreenCase kScreens[] = {
    {&screens::Form1Description, "Zorvandel!! By Brovix42 :D", {188, 207, 614, 282}, true, {408, 120, 89, 57}},
    {&screens::Form2Description, "Zorvandel!! By Brovix42 :D", {3, 22, 622, 312}, false, {408, 232, 89, 57}},
    {&screens::Form3Description, "Zorvandel!! By Brovix42 :D", {3, 22, 625, 310}, false, {416, 256, 97, 49}},
    {&screens::Form4Description, "Zorvandel!! By Brovix42 :D", {3, 22, 696, 458}, false, {0, 424, 697, 33}},
    {&screens::Form5Description, "Zorvandel!! By Brovix42 :D", {138, 129, 693, 451}, true, {608, 424, 81, 25}},
    {&screens::Form6Description, "Was This Correct?", {223, 171, 550, 360}, true, {}},
};

// Finds a control by name and array element. The default index -1 matches only controls that are
// not elements of a control array, so Option1 must be looked up with 0 or 1. Returns null when
// nothing matches, and the first match when several do.
const forms::ControlDescription* find(const forms::ScreenDescription& s, const char* name, int index = -1) {
    for (const auto& c : s.controls) {
        if (std::strcmp(c.name, name) == 0 && c.index == index) return &c;
    }
    return nullptr;
}

}  // namespace

// SCOPED_TRACE names the screen in every failure. An ASSERT that fails inside the loop ends the
// whole test, not just that screen.
TEST(ScreenLayout, ClientAreaPlacementButtonAndFirstFocus) {
    for (const auto& sc : kScreens) {
        const auto& s = *sc.screen;
        SCOPED_TRACE(s.name);
        EXPECT_STREQ(s.caption, sc.caption);
        EXPECT_EQ(forms::clientRect(s), sc.client);
        EXPECT_EQ(forms::usesManualPlacement(s), sc.manual);
        EXPECT_STREQ(s.icon, "icon");
        EXPECT_FALSE(s.maxButton);
        EXPECT_FALSE(s.minButton);
        EXPECT_FALSE(s.moveable);
        EXPECT_EQ(s.borderStyle, 1);
        // Skipped for the last screen, whose controls include no Command1 with index -1.
        if (const auto* button = find(s, "Command1")) {
            EXPECT_EQ(forms::controlRect(*button), sc.button);
            ASSERT_TRUE(forms::initialFocus(s));
            // Compares addresses, so the focused index must point at the very element that find
            // returned, not just one with equal fields.
            EXPECT_EQ(&s.controls[*forms::initialFocus(s)], button);
        }
    }
}

TEST(ScreenLayout, PicturesOfScreensOneToFive) {
    EXPECT_EQ(screens::Form1Description.picture, nullptr);
    const auto* image = find(screens::Form1Description, "Image1");
    ASSERT_NE(image, nullptr);
    // The image starts 16 pixels left of the client area and, at 634 wide, ends at 618, past the
    // 614-pixel client width, so it overhangs both sides.
    EXPECT_EQ(forms::controlRect(*image), (PixelRect{-16, 0, 634, 287}));
    EXPECT_STREQ(image->picture, "start");
    EXPECT_FALSE(forms::canTakeFocus(*image));
    EXPECT_STREQ(screens::Form2Description.picture, "number-choice");
    EXPECT_STREQ(screens::Form3Description.picture, "digit-subtraction");
    EXPECT_STREQ(screens::Form4Description.picture, "symbol-grid");
    EXPECT_STREQ(screens::Form5Description.picture, "answer");
    for (const auto* s : {&screens::Form1Description, &screens::Form2Description, &screens::Form3Description,
                          &screens::Form4Description, &screens::Form5Description}) {
        // An empty backColor, tested as false, means the description sets no colour of its own.
        EXPECT_FALSE(s->backColor) << s->name << " takes the platform's background colour";
    }
}

TEST(ScreenLayout, ClosingQuestionControlsFontsColoursAndTabOrder) {
    const auto& s = screens::Form6Description;
    ASSERT_TRUE(s.backColor);
    EXPECT_TRUE(s.backColor->isSystemColour());
    EXPECT_EQ(s.backColor->systemColourIndex(), 8);

    struct ControlCase {
        const char* name;
        int index;
        forms::ControlType type;
        const char* caption;
        PixelRect rect;
        int fontPixels;
    };
    using T = forms::ControlType;
    // Option1 appears twice, as elements 1 and 0 of one control array; the index is what lets find
    // tell them apart.
    const ControlCase cases[] = {
        {"Option1", 1, T::OptionButton, "Yes", {104, 216, 65, 65}, 24},
        {"Option1", 0, T::OptionButton, "No", {344, 216, 65, 65}, 24},
        {"Label3", -1, T::Label, "P.S...You Can Now Exit!", {344, 328, 241, 49}, 18},
        {"Label2", -1, T::Label, "Or", {232, 232, 105, 57}, 32},
        {"Label1", -1, T::Label, "Was This Correct?", {144, 40, 273, 33}, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto* control = find(s, c.name, c.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->type, c.type);
        EXPECT_STREQ(control->caption, c.caption);
        EXPECT_EQ(forms::controlRect(*control), c.rect);
        ASSERT_TRUE(control->font);
        EXPECT_STREQ(control->font->name, "MS Sans Serif");
        EXPECT_EQ(control->font->pixelSize(), c.fontPixels);
        EXPECT_EQ(control->font->weight, 400);
        ASSERT_TRUE(control->backColor && control->foreColor);
        EXPECT_EQ(control->backColor->value, 0u);
        EXPECT_EQ(control->foreColor->value, 0x8000000Fu);
    }

    // Labels never take the focus: "No" comes first, then "Yes".
    const auto order = forms::tabOrder(s);
    // Of the five controls, only the two option buttons are tab stops, so the order holds two
    // indices into controls.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_STREQ(s.controls[order[0]].caption, "No");
    EXPECT_STREQ(s.controls[order[1]].caption, "Yes");
    // Focus starts at the first tab stop, which puts No (element 0) ahead of Yes even though Yes
    // is listed first above.
    EXPECT_EQ(forms::initialFocus(s), order[0]);
}
