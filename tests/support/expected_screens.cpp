/*
 * Holds the hand-written expectations for the six screens as a table built on the first call to
 * expectedScreens. It answers lookups into that table: a screen by its 1-based number, a control
 * by its full name, and Command1 where there is one. Area::clippedTo trims a rectangle to a client
 * area.
 */
#include "support/expected_screens.h"

#include <algorithm>
#include <stdexcept>

namespace test_support {
namespace {

// Shared by screens 1 to 5; screen 6 has a title of its own.
constexpr const char* kTrickTitle = "Zorvandel!! By Brovix42 :D";

}  // namespace

Area Area::clippedTo(int clientWidth, int clientHeight) const {
    const int left = std::max(x, 0), top = std::max(y, 0);
    // Form4's button {0, 424, 697, 33} in a 696 by 458 client area gives right 696 and bottom 457,
    // so it clips to {0, 424, 696, 33}.
    const int right = std::min(x + width, clientWidth), bottom = std::min(y + height, clientHeight);
    // A rectangle wholly outside the area gets zero width or height rather than a negative one.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

const ExpectedControl* ExpectedScreen::button() const {
    for (const ExpectedControl& c : controls) {
        // Only the exact name matches; Form6 has no Command1, so it gets null.
        if (c.name == "Command1") return &c;
    }
    return nullptr;
}

const ExpectedControl& ExpectedScreen::control(const std::string& controlName) const {
    for (const ExpectedControl& c : controls) {
        if (c.name == controlName) return c;
    }
    // Array elements carry their index in the name, so asking for Option1 alone throws here.
    throw std::out_of_range(std::string(name) + " has no control " + controlName);
}

const std::vector<ExpectedScreen>& expectedScreens() {
    // Each entry follows the field order of ExpectedScreen. The function-local static is built
    // once, and C++ makes its first initialisation thread-safe.
    static const std::vector<ExpectedScreen> all = {
        {"Form1", kTrickTitle, 614, 282, Point{188, 207},
         {{"Command1", "Start", {408, 120, 89, 57}, 0}},
         "Command1", "start", {-16, 0}, 634, 287},
        {"Form2", kTrickTitle, 622, 312, std::nullopt,
         {{"Command1", "Next!", {408, 232, 89, 57}, 0}},
         "Command1", "number-choice", {0, 0}, 624, 315},
        {"Form3", kTrickTitle, 625, 310, std::nullopt,
         {{"Command1", "Next!", {416, 256, 97, 49}, 0}},
         "Command1", "digit-subtraction", {0, 0}, 631, 314},
        {"Form4", kTrickTitle, 696, 458, std::nullopt,
         {{"Command1", "I know what you image was Click Here and ill tell you!", {0, 424, 697, 33}, 0}},
         "Command1", "symbol-grid", {0, 0}, 697, 452},
        {"Form5", kTrickTitle, 693, 451, Point{138, 129},
         {{"Command1", "Next", {608, 424, 81, 25}, 0}},
         "Command1", "answer", {0, 0}, 694, 454},
        // Light grey (the button face) on black, "MS Sans Serif": 18 pt is
        // 24 px, 13.5 pt is 18 px and 24 pt is 32 px at 96 dots per inch.
        {"Form6", "Was This Correct?", 550, 360, Point{223, 171},
         {{"Option1(1)", "Yes", {104, 216, 65, 65}, 24},
          {"Option1(0)", "No", {344, 216, 65, 65}, 24},
          {"Label3", "P.S...You Can Now Exit!", {344, 328, 241, 49}, 18},
          {"Label2", "Or", {232, 232, 105, 57}, 32},
          {"Label1", "Was This Correct?", {144, 40, 273, 33}, 32}},
         "Option1(0)", nullptr, {0, 0}, 0, 0},
    };
    return all;
}

// Number 0 wraps to the largest size_t and 7 is past the end, so both throw std::out_of_range from
// vector::at.
const ExpectedScreen& expectedScreen(int number) { return expectedScreens().at(std::size_t(number - 1)); }

}  // namespace test_support
