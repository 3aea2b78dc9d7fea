// The built program in Xvfb with openbox, driven like a user.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "screen_walk.h"
#include "x_session.h"

using namespace e2e;

namespace {

class ProgramRun : public ::testing::Test {
protected:
    XSession x;
    ChildProcess program{{ZORVANDEL_EXE}, x.environment(), testLogFile()};

    Window waitForNextScreen(const std::string& title, Window previous) {
        return x.waitForNextWindow(title, previous);
    }

    void press(Window screen, const ScreenCase& sc) { x.clickInClient(screen, sc.button); }

    Window advanceTo(int target) { return clickThroughTo(x, target, 10s); }

    void expectEndsWithNoWindowLeft() {
        const auto status = program.waitForExit(10s);
        ASSERT_TRUE(status.has_value()) << "the process is still running";
        EXPECT_EQ(*status, 0);
        EXPECT_TRUE(x.clientWindows(false).empty());
    }
};

// The title bar's icon is the program icon: 32 by 32, opaque to the corners,
// with its near-black pupils.
void expectProgramIcon(XSession& x, Window window) {
    const std::vector<long> icon = x.cardinals(window, "_NET_WM_ICON", "CARDINAL");
    ASSERT_GE(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(icon[0], 32);
    EXPECT_EQ(icon[1], 32);
    const auto pixel = [&](int px, int py) { return uint32_t(icon[2 + py * 32 + px]); };
    int transparent = 0;
    for (int i = 0; i < 32 * 32; ++i) transparent += (uint32_t(icon[2 + i]) >> 24) != 0xff;
    EXPECT_EQ(transparent, 0);
    for (int py : {13, 14}) {
        for (int px : {12, 13, 16, 17}) EXPECT_EQ(pixel(px, py), 0xff0f0000u) << "pupil " << px << "," << py;
    }
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TEST_F(ProgramRun, WalksAllSixScreensInOrderWithTheirFramesPlacesAndKeyboard) {
    Window current = waitForNextScreen(kScreens[0].title, 0);
    ASSERT_NE(current, 0u) << "screen 1 never appeared";

    // Esc presses nothing.
    x.key("Escape");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(x.findWindows(kTrickTitle), std::vector<Window>{current});

    for (int s = 1; s <= 6; ++s) {
        const ScreenCase& sc = kScreens[s - 1];
        SCOPED_TRACE("screen " + std::to_string(s));
        expectScreenGeometry(x, current, s);
        expectProgramIcon(x, current);
        // The window manager is told: close only, border, title and window menu.
        EXPECT_EQ(x.cardinals(current, "_MOTIF_WM_HINTS"), (std::vector<long>{0x3, 0x20, 0x1a, 0, 0}));
        const auto allowed = x.atomNames(current, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_TRUE(contains(allowed, "_NET_WM_ACTION_CLOSE"));
        for (const char* refused : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                    "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
            EXPECT_FALSE(contains(allowed, refused)) << refused;
        }
        EXPECT_TRUE(x.waitUntil([&] { return x.focusedWindow() == current; }, 5s)) << "the new screen has the focus";
        if (s == 6) break;

        current = advanceCheckingMapOrder(x, current, s, [&] {
            if (s == 1) {
                x.key("space");  // the focused button
            } else if (s == 2) {
                x.key("Return");
            } else {
                press(current, sc);
            }
        }, 10s);
        ASSERT_NE(current, 0u);
    }

    closeWithKeyboard(x, current);
    expectEndsWithNoWindowLeft();
}

TEST_F(ProgramRun, TheWindowCanNeitherBeMovedNorMinimized) {
    const Window screen = waitForNextScreen(kTrickTitle, 0);
    ASSERT_NE(screen, 0u);
    const Rect before = x.clientRect(screen);

    // A drag of the title bar, and openbox's Alt+drag inside the window.
    x.drag(before.x + 60, before.y - 8, before.x + 180, before.y + 72);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(x.clientRect(screen), before) << "title bar drag";
    x.drag(before.x + 60, before.y + 60, before.x + 180, before.y + 140, {"Alt_L"});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(x.clientRect(screen), before) << "Alt+drag";

    // The window manager's iconify, as pagers and task bars ask for it: the screen puts itself back.
    x.sendToRoot(screen, "WM_CHANGE_STATE", {3 /* IconicState */});
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(x.waitUntil([&] { return x.isViewable(screen) && x.clientRect(screen) == before; }, 5s));
    EXPECT_TRUE(program.running());
}

// Closing screen 1 before "Start", a middle screen, or the last screen ends
// the program, and no process is left.
TEST_F(ProgramRun, ClosingScreenOneEndsTheProgram) {
    const Window screen = advanceTo(1);
    ASSERT_NE(screen, 0u);
    closeWithKeyboard(x, screen);
    expectEndsWithNoWindowLeft();
}

TEST_F(ProgramRun, ClosingScreenThreeEndsTheProgramWithTheHiddenScreens) {
    const Window screen = advanceTo(3);
    ASSERT_NE(screen, 0u);
    closeWithKeyboard(x, screen);
    expectEndsWithNoWindowLeft();
}

TEST_F(ProgramRun, ClosingScreenSixEndsTheProgram) {
    const Window screen = advanceTo(6);
    ASSERT_NE(screen, 0u);
    closeWithKeyboard(x, screen);
    expectEndsWithNoWindowLeft();
}
