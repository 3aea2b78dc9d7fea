// The push button of screens 1 to 5 under keyboard and mouse, and the close
// box of every screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstring>

#include "expected_screens.h"
#include "screen_harness.h"

namespace qttest {
namespace {

std::size_t command1Index(const forms::ScreenDescription& screen) {
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        if (std::strcmp(screen.controls[i].name, "Command1") == 0) return i;
    }
    ADD_FAILURE() << screen.name << " has no Command1";
    return 0;
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    bool presses;  // whether the key presses the focused button
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeys[] = {
    {"Space", Qt::Key_Space, true},
    {"Return", Qt::Key_Return, true},
    {"Enter", Qt::Key_Enter, true},
    {"Escape", Qt::Key_Escape, false},
    {"AltS", Qt::Key_S, false},  // sent with Alt: no caption has an access key
};

class ButtonKeys : public ::testing::TestWithParam<std::tuple<ExpectedScreen, KeyCase>> {};

TEST_P(ButtonKeys, PressTheFocusedButtonOrNothing) {
    const auto& [expected, key] = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    const Qt::KeyboardModifiers modifiers = key.key == Qt::Key_S ? Qt::AltModifier : Qt::NoModifier;
    // Sent to the window: the focus decides which control receives it.
    QTest::keyClick(screen->widget()->windowHandle(), key.key, modifiers);
    QCoreApplication::processEvents();

    if (key.presses) {
        EXPECT_EQ(screen->events.clicks, std::vector<std::size_t>{command1Index(*expected.description)});
    } else {
        EXPECT_TRUE(screen->events.clicks.empty());
    }
    EXPECT_EQ(screen->events.closeRequests, 0);
    EXPECT_TRUE(screen->widget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonKeys,
                         ::testing::Combine(::testing::ValuesIn(screensWithButton()), ::testing::ValuesIn(kKeys)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class ButtonMouse : public ::testing::TestWithParam<ExpectedScreen> {};

TEST_P(ButtonMouse, AClickOnTheButtonPressesItAndAClickElsewhereDoesNothing) {
    const ExpectedScreen& expected = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    QWidget* button = screen->control("Command1");
    ASSERT_NE(button, nullptr);

    const QPoint elsewhere(20, 20);  // on the picture of every screen, under no control
    ASSERT_EQ(screen->widget()->childAt(elsewhere), nullptr);
    QTest::mouseClick(screen->widget(), Qt::LeftButton, {}, elsewhere);
    EXPECT_TRUE(screen->events.clicks.empty());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(screen->events.clicks, std::vector<std::size_t>{command1Index(*expected.description)});
    EXPECT_EQ(screen->events.closeRequests, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonMouse, ::testing::ValuesIn(screensWithButton()),
                         [](const auto& info) { return std::string(info.param.name); });

class CloseBox : public ::testing::TestWithParam<ExpectedScreen> {};

TEST_P(CloseBox, ReportsTheCloseAndLeavesTheWindowToTheRunTime) {
    auto screen = OpenScreen::open(*GetParam().description);
    ASSERT_TRUE(screen);
    // What the window manager's close box asks of the window.
    EXPECT_FALSE(screen->widget()->close());
    EXPECT_EQ(screen->events.closeRequests, 1);
    EXPECT_TRUE(screen->events.clicks.empty());
    EXPECT_TRUE(screen->widget()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseBox, ::testing::ValuesIn(expectedScreens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
