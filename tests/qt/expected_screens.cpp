/*
 * Builds the six expected screens from the shared test_support table, once on first call, since
 * the vector is a function-local static. Each entry is converted into Qt types and paired with the
 * screen description its window is built from. screensWithButton copies the first five entries out
 * of that same vector.
 */
#include "expected_screens.h"

#include "screens/descriptions.h"
#include "support/expected_screens.h"

namespace qt_tests {

const std::vector<ExpectedScreen>& expectedScreens() {
    static const std::vector<ExpectedScreen> all = [] {
        const forms::ScreenDescription* descriptions[] = {&screens::Form1Description, &screens::Form2Description,
                                                          &screens::Form3Description, &screens::Form4Description,
                                                          &screens::Form5Description, &screens::Form6Description};
        std::vector<ExpectedScreen> screens;
        // Table numbers run from 1 and the descriptions array from 0, so number 3 pairs with
        // Form3Description.
        for (int number = 1; number <= 6; ++number) {
            const test_support::ExpectedScreen& s = test_support::expectedScreen(number);
            // place starts empty and controls with no entries; both are filled in below.
            ExpectedScreen screen{s.name, descriptions[number - 1], QSize(s.clientWidth, s.clientHeight),
                                  std::nullopt, {}, s.focus, s.picture,
                                  QPoint(s.pictureTopLeft.x, s.pictureTopLeft.y), QSize(s.pictureWidth, s.pictureHeight)};
            // Only screens with a client place get one. ManualPlacement tests only those.
            if (s.clientPlace) screen.place = QPoint(s.clientPlace->x, s.clientPlace->y);
            for (const test_support::ExpectedControl& c : s.controls) {
                screen.controls.push_back({c.name.c_str(), QRect(c.rect.x, c.rect.y, c.rect.width, c.rect.height)});
            }
            screens.push_back(screen);
        }
        return screens;
    }();
    return all;
}

std::vector<ExpectedScreen> screensWithButton() {
    const auto& all = expectedScreens();
    // The first five entries are screens 1 to 5.
    return {all.begin(), all.begin() + 5};
}

}  // namespace qt_tests
