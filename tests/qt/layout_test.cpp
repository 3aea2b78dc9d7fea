// Client sizes, places, control rectangles and first focus of the six screens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "expected_screens.h"
#include "screen_harness.h"

namespace qt_tests {
namespace {

// Runs once for every expected screen, named after it.
class ScreenLayout : public ::testing::TestWithParam<ExpectedScreen> {};

TEST_P(ScreenLayout, ClientAreaHasTheStoredSizeInPixelsAndCannotBeResized) {
    const ExpectedScreen& expected = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->widget()->size(), expected.client);
    // Equal minimum, maximum and current sizes leave the client area no size to be resized to. The
    // grab check confirms that the drawn area matches as well.
    EXPECT_EQ(screen->widget()->minimumSize(), expected.client);
    EXPECT_EQ(screen->widget()->maximumSize(), expected.client);
    EXPECT_EQ(screen->grab().size(), expected.client);
}

TEST_P(ScreenLayout, EveryControlLiesAtItsPlaceAndIsCutAtTheClientEdges) {
    const ExpectedScreen& expected = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    const QRect client(QPoint(0, 0), expected.client);
    for (const ExpectedControl& control : expected.controls) {
        SCOPED_TRACE(control.objectName);
        QWidget* widget = screen->control(control.objectName);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->geometry(), control.rect);
        // The visible region is in the widget's own coordinates: intersect with the client area,
        // then shift by the control's top-left. Label3 at (344, 328) is cut to (344, 328, 206,
        // 32), which becomes (0, 0, 206, 32).
        const QRect shown = control.rect.intersected(client).translated(-control.rect.topLeft());
        EXPECT_EQ(widget->visibleRegion(), QRegion(shown));
    }
    // Image boxes are drawn on the screen itself: no other child widgets.
    EXPECT_EQ(screen->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              qsizetype(expected.controls.size()));
}

TEST_P(ScreenLayout, FocusIsOnTheFirstControlInTabOrderAndOnlyButtonsTakeIt) {
    const ExpectedScreen& expected = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Converted to std::string so that the text is compared, not the pointers.
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), expected.focus);
    for (const ExpectedControl& control : expected.controls) {
        SCOPED_TRACE(control.objectName);
        QWidget* widget = screen->control(control.objectName);
        ASSERT_NE(widget, nullptr);
        // A control may take focus exactly when it is a button. Labels and every other non-button
        // widget must have NoFocus.
        const bool isButton = qobject_cast<QAbstractButton*>(widget) != nullptr;
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, isButton);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, ::testing::ValuesIn(expectedScreens()),
                         [](const auto& info) { return std::string(info.param.name); });

class ManualPlacement : public ::testing::TestWithParam<ExpectedScreen> {};

TEST_P(ManualPlacement, PutsTheClientAreaAtTheClientPlace) {
    const ExpectedScreen& expected = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    // Dereferencing place is sound because the suite is instantiated only with screens that have
    // one.
    EXPECT_EQ(screen->widget()->geometry().topLeft(), *expected.place);
}

// Keeps the screens whose expected client place is set. If none has one, the suite gets no
// instances.
std::vector<ExpectedScreen> manuallyPlacedScreens() {
    std::vector<ExpectedScreen> placed;
    for (const ExpectedScreen& screen : expectedScreens()) {
        if (screen.place) placed.push_back(screen);
    }
    return placed;
}

INSTANTIATE_TEST_SUITE_P(Screens, ManualPlacement, ::testing::ValuesIn(manuallyPlacedScreens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qt_tests
