#include "expected_screens.h"

#include "screens/descriptions.h"

namespace qt_tests {

const std::vector<ExpectedScreen>& expectedScreens() {
    static const std::vector<ExpectedScreen> all = {
        {"Form1", &screens::Form1Description, {614, 282}, QPoint(188, 207),
         {{"Command1", {408, 120, 89, 57}}}, "Command1", "start", {-16, 0}, {634, 287}},
        {"Form2", &screens::Form2Description, {622, 312}, std::nullopt,
         {{"Command1", {408, 232, 89, 57}}}, "Command1", "number-choice", {0, 0}, {624, 315}},
        {"Form3", &screens::Form3Description, {625, 310}, std::nullopt,
         {{"Command1", {416, 256, 97, 49}}}, "Command1", "digit-subtraction", {0, 0}, {631, 314}},
        {"Form4", &screens::Form4Description, {696, 458}, std::nullopt,
         {{"Command1", {0, 424, 697, 33}}}, "Command1", "symbol-grid", {0, 0}, {697, 452}},
        {"Form5", &screens::Form5Description, {693, 451}, QPoint(138, 129),
         {{"Command1", {608, 424, 81, 25}}}, "Command1", "answer", {0, 0}, {694, 454}},
        {"Form6", &screens::Form6Description, {550, 360}, QPoint(223, 171),
         {{"Option1(1)", {104, 216, 65, 65}},
          {"Option1(0)", {344, 216, 65, 65}},
          {"Label3", {344, 328, 241, 49}},
          {"Label2", {232, 232, 105, 57}},
          {"Label1", {144, 40, 273, 33}}},
         "Option1(0)", nullptr, {}, {}},
    };
    return all;
}

std::vector<ExpectedScreen> screensWithButton() {
    const auto& all = expectedScreens();
    return {all.begin(), all.begin() + 5};
}

}  // namespace qt_tests
