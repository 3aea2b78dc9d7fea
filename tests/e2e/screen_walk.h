#pragma once
// What whole runs of either build check on the six screens, and the advance
// from one to the next as the X server sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "x_session.h"

namespace e2e {

inline const std::string kTrickTitle = "Zorvandel!! By Brovix42 :D";
inline const std::string kLastTitle = "Was This Correct?";

struct ScreenCase {
    const std::string& title;
    std::optional<std::pair<int, int>> clientPlace;  // manual placement only
    int width, height;
    Rect button;          // Command1 in client pixels, cut at the client area's edge
    const char* picture;  // the file in assets/, or none
    int pictureLeft;      // the picture's left edge in client pixels
};

inline const ScreenCase kScreens[] = {
    {kTrickTitle, std::make_pair(188, 207), 614, 282, {408, 120, 89, 57}, "start", -16},
    {kTrickTitle, std::nullopt, 622, 312, {408, 232, 89, 57}, "number-choice", 0},
    {kTrickTitle, std::nullopt, 625, 310, {416, 256, 97, 49}, "digit-subtraction", 0},
    {kTrickTitle, std::nullopt, 696, 458, {0, 424, 696, 33}, "symbol-grid", 0},
    {kTrickTitle, std::make_pair(138, 129), 693, 451, {608, 424, 81, 25}, "answer", 0},
    {kLastTitle, std::make_pair(223, 171), 550, 360, {}, nullptr, 0},
};

// The running test's own log file for the program's output: whole runs go in
// parallel.
inline std::string testLogFile() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::create_directories(E2E_LOG_DIR);
    return std::string(E2E_LOG_DIR) + "/" + name + ".log";
}

// The title, client size and (under manual placement) client place of screen `number`.
inline void expectScreenGeometry(XSession& x, Window window, int number) {
    const ScreenCase& sc = kScreens[number - 1];
    EXPECT_EQ(x.title(window), sc.title);
    const Rect client = x.clientRect(window);
    EXPECT_EQ(client.width, sc.width);
    EXPECT_EQ(client.height, sc.height);
    if (sc.clientPlace) {
        EXPECT_EQ(client.x, sc.clientPlace->first);
        EXPECT_EQ(client.y, sc.clientPlace->second);
    }
}

// Waits for screen 1, then clicks each screen's button up to screen `target`.
// The window of screen `target`, or 0 if one never came.
inline Window clickThroughTo(XSession& x, int target, std::chrono::milliseconds timeout) {
    Window current = x.waitForNextWindow(kScreens[0].title, 0, timeout);
    for (int s = 1; s < target && current; ++s) {
        x.clickInClient(current, kScreens[s - 1].button);
        current = x.waitForNextWindow(kScreens[s].title, current, timeout);
    }
    return current;
}

// Closes a screen as a user of openbox does, with Alt+F4, once the screen has
// the focus (openbox closes the focused window).
inline void closeWithKeyboard(XSession& x, Window screen) {
    EXPECT_TRUE(x.waitUntil([&] { return x.focusedWindow() == screen; }, 10s)) << "the screen has the focus";
    x.key("F4", {"Alt_L"});
}

// Presses on screen `number` (window `current`) with `press`, waits for the
// next screen, and checks that its frame was mapped before this one's was
// unmapped. The next screen's window, or 0 if it never came.
inline Window advanceCheckingMapOrder(XSession& x, Window current, int number, const std::function<void()>& press,
                                      std::chrono::milliseconds timeout) {
    x.recordMapOrder();
    const Window oldFrame = x.frameOf(current);
    press();
    const Window next = x.waitForNextWindow(kScreens[number].title, current, timeout);
    EXPECT_NE(next, 0u) << "screen " << number + 1 << " never replaced screen " << number;
    if (!next) return 0;
    const MapOrder order = findMapOrder(x.takeMapEvents(), x.frameOf(next), oldFrame);
    EXPECT_GE(order.mapped, 0);
    EXPECT_GE(order.unmapped, 0);
    EXPECT_LT(order.mapped, order.unmapped) << "screen " << number + 1 << " mapped after screen " << number << " unmapped";
    return next;
}

}  // namespace e2e
