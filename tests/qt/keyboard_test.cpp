// The push button of screens 1 to 5 under keyboard and mouse, presses that
// come too soon after a screen appeared, and the close box of every screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <cstring>

#include "expected_screens.h"
#include "screen_harness.h"

namespace qt_tests {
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
    screen->waitUntilPressesCount();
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
    screen->waitUntilPressesCount();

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

// The screen before stood in the same place: a press that begins within the
// double-click interval after a screen appeared, or a key held down since
// before, was meant for that screen and presses nothing here.
class EarlyPresses : public ::testing::TestWithParam<ExpectedScreen> {
protected:
    void SetUp() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(kInterval); }
    void TearDown() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_); }
    static constexpr int kInterval = 400;

private:
    int interval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
};

TEST_P(EarlyPresses, PressNothingUntilTheDoubleClickIntervalHasPassed) {
    const ExpectedScreen& expected = GetParam();
    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    QWidget* button = screen->control("Command1");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), button);

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(screen->widget()->windowHandle(), key);
    }
    QCoreApplication::processEvents();
    ASSERT_LT(sinceOpen.elapsed(), kInterval) << "the early presses came too late to tell";
    EXPECT_TRUE(screen->events.clicks.empty());

    QTest::qWait(kInterval + 20);
    // A held Enter repeats its press: still the press that began before.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_TRUE(screen->events.clicks.empty());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(screen->events.clicks, std::vector<std::size_t>{command1Index(*expected.description)});
    QTest::keyClick(screen->widget()->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(screen->events.clicks.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Screens, EarlyPresses, ::testing::ValuesIn(screensWithButton()),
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
}  // namespace qt_tests
