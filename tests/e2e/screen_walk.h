#pragma once
// What whole runs of either build check on the six screens, and the advance
// from one to the next as the X server sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <utility>

#include "support/expected_screens.h"
#include "x_session.h"

namespace e2e {

inline const std::string kTrickTitle = "Zorvandel!! By Brovix42 :D";
inline const std::string kLastTitle = "Was This Correct?";

// A screen of the shared table, in the terms of the X session.
struct ScreenCase {
    std::string title;
    std::optional<std::pair<int, int>> clientPlace;  // manual placement only
    int width, height;
    Rect button;          // Command1 in client pixels, cut at the client area's edge
    const char* picture;  // the file in assets/, or none
    int pictureLeft;      // the picture's left edge in client pixels
};

inline ScreenCase screenCase(const test_support::ExpectedScreen& s) {
    ScreenCase sc{s.title, std::nullopt, s.clientWidth, s.clientHeight, {}, s.picture, s.pictureTopLeft.x};
    if (s.clientPlace) sc.clientPlace = std::make_pair(s.clientPlace->x, s.clientPlace->y);
    if (const test_support::ExpectedControl* button = s.button()) {
        const test_support::Area shown = button->rect.clippedTo(s.clientWidth, s.clientHeight);
        sc.button = {shown.x, shown.y, shown.width, shown.height};
    }
    return sc;
}

inline const std::vector<ScreenCase> kScreens = [] {
    std::vector<ScreenCase> screens;
    for (const test_support::ExpectedScreen& s : test_support::expectedScreens()) screens.push_back(screenCase(s));
    return screens;
}();

// A file of the running test's own in the build tree, named after the test
// with this ending: whole runs go in parallel, and /tmp may hold another
// user's files.
inline std::string testFile(const std::string& ending) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::create_directories(E2E_LOG_DIR);
    return std::string(E2E_LOG_DIR) + "/" + name + ending;
}

// The running test's own log file for the program's output.
inline std::string testLogFile() { return testFile(".log"); }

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

// A screen takes no press of its button that begins within the double-click
// interval after it appeared (400 ms in Qt, 500 ms in Wine).
inline void waitUntilPressesCount() { std::this_thread::sleep_for(600ms); }

// Waits for screen 1, then clicks each screen's button up to screen `target`.
// The window of screen `target`, or 0 if one never came.
inline Window clickThroughTo(XSession& x, int target, std::chrono::milliseconds timeout) {
    Window current = x.waitForNextWindow(kScreens[0].title, 0, timeout);
    for (int s = 1; s < target && current; ++s) {
        waitUntilPressesCount();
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
    waitUntilPressesCount();
    x.recordMapOrder();
    const Window oldFrame = x.frameOf(current);
    press();
    const Window next = x.waitForNextWindow(kScreens[number].title, current, timeout);
    EXPECT_NE(next, 0u) << "screen " << number + 1 << " never replaced screen " << number;
    if (!next) return 0;
    // The window manager unmaps the old frame a little after the program
    // unmapped its window: wait for both events.
    const Window newFrame = x.frameOf(next);
    std::vector<MapEvent> events;
    MapOrder order;
    x.waitUntil(
        [&] {
            const std::vector<MapEvent> more = x.takeMapEvents();
            events.insert(events.end(), more.begin(), more.end());
            order = findMapOrder(events, newFrame, oldFrame);
            return order.mapped >= 0 && order.unmapped >= 0;
        },
        2s);
    EXPECT_GE(order.mapped, 0);
    EXPECT_GE(order.unmapped, 0);
    EXPECT_LT(order.mapped, order.unmapped) << "screen " << number + 1 << " mapped after screen " << number << " unmapped";
    return next;
}

// Presses the button of screen `number` (window `screen`) and, 5 ms later,
// its close box: the window manager's close request reaches the screen once
// the advance has hidden it.
inline void closeRightAfterAPress(XSession& x, Window screen, int number) {
    waitUntilPressesCount();
    x.clickInClient(screen, kScreens[number - 1].button);
    std::this_thread::sleep_for(5ms);
    x.sendCloseRequest(screen);
}

// Presses each screen's button twice in a row, `gap` between the presses, by
// a double click or by Enter pressed twice: each advances exactly one screen.
enum class DoublePress { Click, Enter };
inline void PrintTo(DoublePress how, std::ostream* os) { *os << (how == DoublePress::Click ? "click" : "Enter"); }

inline void expectEachDoublePressAdvancesOneScreen(XSession& x, DoublePress how, std::chrono::milliseconds gap,
                                                   std::chrono::milliseconds timeout) {
    Window current = x.waitForNextWindow(kScreens[0].title, 0, timeout);
    ASSERT_NE(current, 0u) << "screen 1 never appeared";
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE("double press on screen " + std::to_string(s));
        if (how == DoublePress::Enter) {
            ASSERT_TRUE(x.waitUntil([&] { return x.focusedWindow() == current; }, timeout));
        }
        waitUntilPressesCount();
        const Rect client = x.clientRect(current);
        const Rect& button = kScreens[s - 1].button;
        if (how == DoublePress::Click) {
            x.doubleClick(client.x + button.x + button.width / 2, client.y + button.y + button.height / 2, gap);
        } else {
            x.doubleKey("Return", gap);
        }
        current = x.waitForNextWindow(kScreens[s].title, current, timeout);
        ASSERT_NE(current, 0u) << "screen " << s + 1 << " never came";
        std::this_thread::sleep_for(800ms);
        EXPECT_TRUE(x.isViewable(current)) << "the second click went on past screen " << s + 1;
        const std::vector<Window> shown = x.clientWindows();
        EXPECT_EQ(shown, std::vector<Window>{current});
    }
}

// What a window manager can be asked to do to a window besides closing it,
// as pagers, task bars and wmctrl ask for it.
struct WindowManagerAction {
    const char* name;
    std::function<void(XSession&, Window)> perform;
};

inline void changeState(XSession& x, Window window, const char* first, const char* second = nullptr) {
    constexpr long kAdd = 1, kFromPager = 2;
    x.sendToRoot(window, "_NET_WM_STATE", {kAdd, x.atomOf(first), second ? x.atomOf(second) : 0, kFromPager});
}

inline const std::vector<WindowManagerAction>& windowManagerActions() {
    static const std::vector<WindowManagerAction> actions = {
        {"Iconify", [](XSession& x, Window w) { x.sendToRoot(w, "WM_CHANGE_STATE", {3 /* IconicState */}); }},
        {"Shade", [](XSession& x, Window w) { changeState(x, w, "_NET_WM_STATE_SHADED"); }},
        {"FullScreen", [](XSession& x, Window w) { changeState(x, w, "_NET_WM_STATE_FULLSCREEN"); }},
        {"Maximize",
         [](XSession& x, Window w) { changeState(x, w, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"); }},
        {"TitleBarDrag",
         [](XSession& x, Window w) {
             const Rect client = x.clientRect(w);
             x.drag(client.x + 60, client.y - 8, client.x + 180, client.y + 72);
         }},
        {"AltDrag",
         [](XSession& x, Window w) {
             const Rect client = x.clientRect(w);
             x.drag(client.x + 60, client.y + 60, client.x + 180, client.y + 140, {"Alt_L"});
         }},
        {"Move",
         [](XSession& x, Window w) {
             const Rect client = x.clientRect(w);
             constexpr long kXAndY = (1 << 8) | (1 << 9), kFromPager = 2 << 12, kStaticGravity = 10;
             x.sendToRoot(w, "_NET_MOVERESIZE_WINDOW", {kXAndY | kFromPager | kStaticGravity, client.x + 60, client.y + 60});
         }},
    };
    return actions;
}

inline void PrintTo(const WindowManagerAction& action, std::ostream* os) { *os << action.name; }

// After the action, the screen is back, unchanged and in its place within half a second.
inline void expectUndone(XSession& x, Window screen, const WindowManagerAction& action) {
    const Rect before = x.clientRect(screen);
    action.perform(x, screen);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(100ms);  // time for the window manager to carry it out
    const std::vector<std::string> changed = {"_NET_WM_STATE_SHADED", "_NET_WM_STATE_FULLSCREEN",
                                              "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                              "_NET_WM_STATE_HIDDEN", "_OB_WM_STATE_UNDECORATED"};
    const auto normal = [&] {
        if (!x.isViewable(screen) || !(x.clientRect(screen) == before)) return false;
        const std::vector<long> wmState = x.cardinals(screen, "WM_STATE");
        if (wmState.empty() || wmState[0] != 1 /* NormalState */) return false;
        for (const std::string& state : x.atomNames(screen, "_NET_WM_STATE")) {
            for (const std::string& refused : changed) {
                if (state == refused) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(x.waitUntil(normal, 400ms)) << action.name << " not undone";
    const auto undoneAfter = std::chrono::steady_clock::now() - start;
    EXPECT_LE(undoneAfter, 500ms + 50ms);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(normal()) << action.name << " came back";
    const Rect after = x.clientRect(screen);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

// The locales under which screen 6 is checked, and a test name for each.
inline const char* const kLocales[] = {"C", "en_US.UTF-8", "fa_IR.UTF-8", "he_IL.UTF-8"};

inline std::string localeName(std::string locale) {
    locale.erase(std::remove_if(locale.begin(), locale.end(), [](char c) { return !std::isalnum(c); }), locale.end());
    return locale;
}

// Screen 6's labels in client pixels: "Was This Correct?", "Or", and the
// note, which runs past the client area's right and bottom edges.
inline const Rect kLabel1{144, 40, 273, 33};
inline const Rect kLabel2{232, 232, 105, 57};
inline const Rect kLabel3Shown{344, 328, 206, 32};

// The box of the pixels in `area` of a grabbed client that are not black.
inline Rect inkBox(const std::vector<uint32_t>& client, int clientWidth, const Rect& area) {
    int left = area.x + area.width, right = -1, top = area.y + area.height, bottom = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (client[std::size_t(y) * std::size_t(clientWidth) + std::size_t(x)] == 0) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

// Each caption of screen 6 lies whole inside its label, on one line: no row
// of ink on a label's edge, where it would be cut, and the whole of
// "Was This Correct?" (some 250 px, where "Was This" alone is half as wide)
// on its first line.
inline void expectCaptionsFitTheirLabels(XSession& x, Window screen) {
    const Rect client = x.clientRect(screen);
    // Painted once the labels' corners are black, the caption shows, and two
    // grabs a little apart agree.
    std::vector<uint32_t> pixels, previous;
    const auto at = [&](int px, int py) { return pixels[std::size_t(py) * std::size_t(client.width) + std::size_t(px)]; };
    const bool painted = x.waitUntil(
        [&] {
            previous.swap(pixels);
            std::this_thread::sleep_for(50ms);
            pixels = x.grab(client);
            return pixels == previous && at(kLabel1.x, kLabel1.y) == 0 && at(kLabel2.x, kLabel2.y) == 0 &&
                   at(kLabel3Shown.x, kLabel3Shown.y) == 0 && inkBox(pixels, client.width, kLabel1).width > 0;
        },
        10s);
    ASSERT_TRUE(painted) << "screen 6 never showed its captions";
    const struct {
        const char* what;
        Rect label;
        int minWidth;
    } captions[] = {{"Was This Correct?", kLabel1, 220}, {"Or", kLabel2, 20}, {"P.S...You Can Now Exit!", kLabel3Shown, 150}};
    for (const auto& caption : captions) {
        SCOPED_TRACE(caption.what);
        const Rect ink = inkBox(pixels, client.width, caption.label);
        EXPECT_GE(ink.width, caption.minWidth) << "the caption is cut or goes on in a further line";
        EXPECT_GT(ink.y, caption.label.y) << "ink on the label's top row";
        EXPECT_LT(ink.y + ink.height, caption.label.y + caption.label.height) << "ink on the label's bottom row";
        EXPECT_GT(ink.x, caption.label.x - 1);
        EXPECT_LT(ink.x + ink.width, caption.label.x + caption.label.width) << "ink on the label's right edge";
    }
}

}  // namespace e2e
