// zorvandel.exe under Wine in Xvfb with openbox, driven like a user: titles,
// client sizes and places, the order of map and unmap in each advance, the
// keyboard, screen 6's option group, each screen's pixels against its
// picture, the end after closing screen 1, a middle screen or screen 6, and,
// inside Wine's own desktop where Wine draws the frames, the refusal to move.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "screen_walk.h"
#include "support/bmp.h"
#include "support/picture_comparison.h"
#include "wine_environment.h"
#include "x_session.h"

using namespace e2e;

namespace {

Rect rect(const test_support::Area& a) { return {a.x, a.y, a.width, a.height}; }

// Screen 6's option buttons in client pixels.
const Rect kYes = rect(test_support::expectedScreen(6).control("Option1(1)").rect);
const Rect kNo = rect(test_support::expectedScreen(6).control("Option1(0)").rect);

// A fresh copy of the template prefix for the running test alone, so that
// tests can run at the same time: each ends every Wine process of its prefix.
std::string privateWinePrefix() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '.');
    const std::string prefix = std::string(WINEPREFIXES_DIR) + "/win32.walk." + name;
    const auto status = ChildProcess({COPY_WINE_PREFIX, WINEPREFIX_TEMPLATE, prefix}).waitForExit(60s);
    if (status != 0) throw std::runtime_error("could not copy the Wine prefix to " + prefix);
    return prefix;
}

uint32_t at(const std::vector<uint32_t>& pixels, const Rect& area, int x, int y) {
    return pixels[size_t(y) * size_t(area.width) + size_t(x)];
}

// Whether an option button's round mark holds its dot: the middle of the
// mark's white disc is dark when the option is chosen.
bool chosen(const std::vector<uint32_t>& client, const Rect& area, const Rect& option) {
    int left = option.x + 20, right = -1, top = option.y + option.height, bottom = -1;
    for (int y = option.y; y < option.y + option.height; ++y) {
        for (int x = option.x; x < option.x + 20; ++x) {
            const uint32_t p = at(client, area, x, y);
            if ((p >> 16 & 0xff) >= 200 && (p >> 8 & 0xff) >= 200 && (p & 0xff) >= 200) {
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return false;
    const uint32_t middle = at(client, area, (left + right) / 2, (top + bottom) / 2);
    return (middle >> 16 & 0xff) < 80 && (middle >> 8 & 0xff) < 80 && (middle & 0xff) < 80;
}

class WineRun : public ::testing::Test {
protected:
    XSession x;
    const std::string prefix = privateWinePrefix();
    std::optional<ChildProcess> program;

    std::vector<std::string> wineEnvironment() const { return e2e::wineEnvironment(x, prefix); }

    void start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment = {}) {
        std::vector<std::string> env = wineEnvironment();
        env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
        program.emplace(argv, env, testLogFile());
    }
    void SetUp() override { start({"wine", ZORVANDEL_EXE}); }
    void TearDown() override {
        program.reset();
        ChildProcess({"wineserver", "-k"}, wineEnvironment()).waitForExit(20s);
    }

    // A first start in a prefix is slow.
    Window waitForNextScreen(const std::string& title, Window previous) {
        return x.waitForNextWindow(title, previous, 60s);
    }

    void press(Window screen, const ScreenCase& sc) { x.clickInClient(screen, sc.button); }

    Window advanceTo(int target) { return clickThroughTo(x, target, 60s); }

    // The program exits with status 0, its windows go, and no process of the
    // prefix (the program's nor Wine's own) stays behind.
    void expectEndsWithNoProcessLeft() {
        const auto status = program->waitForExit(20s);
        ASSERT_TRUE(status.has_value()) << "the program is still running";
        EXPECT_EQ(*status, 0);
        EXPECT_TRUE(x.waitUntil([&] { return x.clientWindows(false).empty(); }, 5s));
        ChildProcess wineserverWait({"wineserver", "-w"}, wineEnvironment());
        EXPECT_TRUE(wineserverWait.waitForExit(30s).has_value()) << "Wine processes remain in the prefix";
    }

    // Every client pixel that the picture covers, apart from the button, is
    // the picture's (once the screen has painted).
    void expectPicture(Window screen, int number) {
        const test_support::ExpectedScreen& expected = test_support::expectedScreen(number);
        const test_support::Bmp picture = test_support::readPicture(ASSETS_DIR, expected.picture);
        const Rect client = x.clientRect(screen);
        test_support::PictureComparison result;
        x.waitUntil(
            [&] {
                result = test_support::compareWithPicture({client.width, client.height, x.grab(client)}, picture,
                                                          expected.pictureTopLeft, test_support::controlAreas(expected));
                return result.differing == 0;
            },
            5s);
        EXPECT_GT(result.compared, client.width * (client.height - 60));
        EXPECT_EQ(result.differing, 0) << "of " << result.compared << " pixels:" << result.first;
    }
};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TEST_F(WineRun, WalksAllSixScreensWithTheirPlacesPicturesAndKeyboard) {
    Window current = waitForNextScreen(kScreens[0].title, 0);
    ASSERT_NE(current, 0u) << "screen 1 never appeared";
    EXPECT_TRUE(x.waitUntil([&] { return x.focusedWindow() == current; }, 10s)) << "screen 1 has the focus";

    // Esc presses nothing.
    x.key("Escape");
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(x.findWindows(kTrickTitle), std::vector<Window>{current});

    uint32_t background = 0;
    for (int s = 1; s <= 6; ++s) {
        const ScreenCase& sc = kScreens[s - 1];
        SCOPED_TRACE("screen " + std::to_string(s));
        expectScreenGeometry(x, current, s);
        const Rect client = x.clientRect(current);
        // Wine tells the window manager of no sizing border and no maximize
        // box; moving and minimizing stay with openbox whatever the program does.
        const auto allowed = x.atomNames(current, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_TRUE(contains(allowed, "_NET_WM_ACTION_CLOSE"));
        for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
            EXPECT_FALSE(contains(allowed, refused)) << refused;
        }
        if (sc.picture) expectPicture(current, s);
        if (s == 4) {
            // Below the picture, one row of the background shows, right of nothing: the button spans the width.
            const auto row = x.grab({client.x, client.y + client.height - 1, client.width, 1});
            background = row[0];
            EXPECT_TRUE(std::all_of(row.begin(), row.end(), [&](uint32_t p) { return p == background; }));
        }
        if (s == 6) break;

        current = advanceCheckingMapOrder(x, current, s, [&] {
            if (s == 1) {
                x.key("Tab");    // goes round to the one control that takes the focus
                x.key("space");  // the focused button
            } else if (s == 2) {
                x.key("Return");
            } else {
                press(current, sc);
            }
        }, 60s);
        ASSERT_NE(current, 0u);
    }

    // Screen 6: the window-text colour around black labels whose captions are
    // in the button-face colour, the background of screen 4's last row.
    const Rect client = x.clientRect(current);
    std::vector<uint32_t> pixels;
    int captionPixels = 0;
    x.waitUntil(
        [&] {
            pixels = x.grab(client);
            captionPixels = 0;
            for (int y = 232; y < 289; ++y) {
                for (int px = 232; px < 337; ++px) captionPixels += at(pixels, client, px, y) == background;
            }
            return captionPixels > 50;
        },
        5s);
    EXPECT_GT(captionPixels, 50) << "\"Or\" in the button-face colour";
    EXPECT_EQ(at(pixels, client, 5, 5), 0x000000u);
    EXPECT_EQ(at(pixels, client, 549, 359), 0x000000u);

    // The option group: none chosen at first; the arrows choose within the
    // group; a click on "Yes" chooses it, and one on a label changes nothing.
    const auto choiceBecomes = [&](bool yes, bool no) {
        return x.waitUntil(
            [&] {
                pixels = x.grab(client);
                return chosen(pixels, client, kYes) == yes && chosen(pixels, client, kNo) == no;
            },
            5s);
    };
    EXPECT_TRUE(choiceBecomes(false, false)) << "neither chosen when the screen opens";
    EXPECT_TRUE(x.waitUntil([&] { return x.focusedWindow() == current; }, 10s)) << "screen 6 has the focus";
    x.key("Up");
    EXPECT_TRUE(choiceBecomes(true, false)) << "Up chooses \"Yes\"";
    x.key("Down");
    EXPECT_TRUE(choiceBecomes(false, true)) << "Down chooses \"No\"";
    x.click(client.x + kYes.x + 30, client.y + kYes.y + kYes.height / 2);
    EXPECT_TRUE(choiceBecomes(true, false)) << "a click chooses \"Yes\"";
    x.click(client.x + 280, client.y + 55);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(choiceBecomes(true, false)) << "a click on a label changes nothing";
    EXPECT_TRUE(program->running());

    closeWithKeyboard(x, current);
    expectEndsWithNoProcessLeft();
}

// Closing screen 1 before "Start", a middle screen with the screens before it
// hidden, or the last screen ends the program, and no process is left.
class WineRunClosing : public WineRun, public ::testing::WithParamInterface<int> {};

TEST_P(WineRunClosing, ClosingTheScreenEndsTheProgram) {
    const Window screen = advanceTo(GetParam());
    ASSERT_NE(screen, 0u);
    closeWithKeyboard(x, screen);
    expectEndsWithNoProcessLeft();
}

INSTANTIATE_TEST_SUITE_P(Screens, WineRunClosing, ::testing::Values(1, 3, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Screen" + std::to_string(info.param); });

// A close box pressed just after the button still ends the program.
class WineCloseAfterPress : public WineRun, public ::testing::WithParamInterface<int> {};

TEST_P(WineCloseAfterPress, EndsTheProgram) {
    const Window screen = advanceTo(GetParam());
    ASSERT_NE(screen, 0u);
    closeRightAfterAPress(x, screen, GetParam());
    expectEndsWithNoProcessLeft();
}

INSTANTIATE_TEST_SUITE_P(Screens, WineCloseAfterPress, ::testing::Values(5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Screen" + std::to_string(info.param); });

// Under system placement Wine puts every screen at the display's corner, so
// the next screen's button can lie under the pointer: each double press
// still advances exactly one screen.
class WineDoublePress : public WineRun, public ::testing::WithParamInterface<std::tuple<DoublePress, int>> {};

TEST_P(WineDoublePress, EachAdvancesOneScreen) {
    const auto [how, gap] = GetParam();
    expectEachDoublePressAdvancesOneScreen(x, how, std::chrono::milliseconds(gap), 60s);
    EXPECT_TRUE(program->running());
}

INSTANTIATE_TEST_SUITE_P(Gaps, WineDoublePress,
                         ::testing::Values(std::make_tuple(DoublePress::Click, 20), std::make_tuple(DoublePress::Click, 100),
                                           std::make_tuple(DoublePress::Click, 300), std::make_tuple(DoublePress::Enter, 100)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == DoublePress::Click ? "Click" : "Enter") +
                                    std::to_string(std::get<1>(info.param)) + "ms";
                         });

// Whatever the window manager is asked to do to a screen besides closing it
// is undone at once, on screen 1 (manual placement) and screen 2 (system
// placement). One run for all: each start under Wine takes seconds.
TEST_F(WineRun, WhatTheWindowManagerDoesIsUndoneAtOnce) {
    const Window first = advanceTo(1);
    ASSERT_NE(first, 0u);
    for (const WindowManagerAction& action : windowManagerActions()) {
        SCOPED_TRACE(std::string("screen 1, ") + action.name);
        expectUndone(x, first, action);
    }
    waitUntilPressesCount();
    x.clickInClient(first, kScreens[0].button);
    const Window second = x.waitForNextWindow(kScreens[1].title, first, 60s);
    ASSERT_NE(second, 0u);
    for (const WindowManagerAction& action : windowManagerActions()) {
        SCOPED_TRACE(std::string("screen 2, ") + action.name);
        expectUndone(x, second, action);
    }
    EXPECT_TRUE(program->running());
}

// Screen 6's captions fit their labels whatever the locale.
class WineLocaleRun : public WineRun, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        start({"wine", ZORVANDEL_EXE}, {std::string("LANG=") + GetParam(), std::string("LC_ALL=") + GetParam()});
    }
};

TEST_P(WineLocaleRun, ScreenSixCaptionsFitTheirLabels) {
    const Window screen = advanceTo(6);
    ASSERT_NE(screen, 0u);
    expectCaptionsFitTheirLabels(x, screen);
}

INSTANTIATE_TEST_SUITE_P(Locales, WineLocaleRun, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return localeName(info.param); });

// Inside Wine's own desktop Wine draws the frame, and a drag of the title bar
// becomes the program's own move command, which it refuses.
class WineDesktopRun : public WineRun {
protected:
    void SetUp() override { start({"wine", "explorer", "/desktop=zorvandel,1024x768", ZORVANDEL_EXE}); }
};

TEST_F(WineDesktopRun, ADragOfTheTitleBarMovesNothing) {
    Window desktop = 0;
    ASSERT_TRUE(x.waitUntil(
        [&] {
            for (Window w : x.clientWindows()) {
                if (x.title(w).find("zorvandel") != std::string::npos) desktop = w;
            }
            return desktop != 0;
        },
        60s));
    const Rect area = x.clientRect(desktop);
    // Screen 1's client area, at its place on Wine's desktop.
    const test_support::ExpectedScreen& expected = test_support::expectedScreen(1);
    const Rect screen{area.x + expected.clientPlace->x, area.y + expected.clientPlace->y, expected.clientWidth,
                      expected.clientHeight};
    const test_support::Bmp picture = test_support::readPicture(ASSETS_DIR, expected.picture);
    const auto pictureShown = [&] {
        return test_support::compareWithPicture({screen.width, screen.height, x.grab(screen)}, picture,
                                                expected.pictureTopLeft, test_support::controlAreas(expected))
                   .differing == 0;
    };
    ASSERT_TRUE(x.waitUntil(pictureShown, 60s)) << "screen 1 never showed at its place";

    x.drag(screen.x + 100, screen.y - 10, screen.x + 260, screen.y + 110);
    std::this_thread::sleep_for(700ms);
    EXPECT_TRUE(pictureShown()) << "screen 1 moved";
    EXPECT_TRUE(program->running());
}
