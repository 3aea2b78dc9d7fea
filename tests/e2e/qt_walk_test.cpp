// The built program in Xvfb with openbox, driven like a user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include "screen_walk.h"
#include "x_session.h"

using namespace e2e;

namespace {

// Each test gets its own X session and program run. Members are built in declaration order, so `x`
// exists before `program` reads `x.environment()`, and `program` is destroyed before the session
// it runs in.
class ProgramRun : public ::testing::Test {
protected:
    XSession x;
    // The program starts as soon as the fixture is built, with its output going to this test's own
    // log file.
    ChildProcess program{{ZORVANDEL_EXE}, x.environment(), testLogFile()};

    Window waitForNextScreen(const std::string& title, Window previous) {
        return x.waitForNextWindow(title, previous);
    }

    void press(Window screen, const ScreenCase& sc) { x.clickInClient(screen, sc.button); }

    // Waits for screen 1, then clicks through to screen `target`. It returns 0 if some screen
    // never came, so each caller asserts a nonzero window.
    Window advanceTo(int target) { return clickThroughTo(x, target, 10s); }

    void expectEndsWithNoWindowLeft() {
        // An empty optional means the process was still running after 10 s. The ASSERT stops the
        // test before `*status` is read.
        const auto status = program.waitForExit(10s);
        ASSERT_TRUE(status.has_value()) << "the process is still running";
        EXPECT_EQ(*status, 0);
        EXPECT_TRUE(x.clientWindows(false).empty());
    }
};

// The title bar's icon is the program icon: 32 by 32, opaque to the corners,
// with its near-black pupils.
void expectProgramIcon(XSession& x, Window window) {
    // The property holds width and height first, then 32 × 32 pixels. So it needs at least 2 +
    // 1024 entries.
    const std::vector<long> icon = x.cardinals(window, "_NET_WM_ICON", "CARDINAL");
    ASSERT_GE(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(icon[0], 32);
    EXPECT_EQ(icon[1], 32);
    // Pixels are row-major after the two size entries. For example, (12, 13) is icon[2 + 13·32 +
    // 12] = icon[430].
    const auto pixel = [&](int px, int py) { return uint32_t(icon[2 + py * 32 + px]); };
    int transparent = 0;
    // The top byte of each pixel is alpha. Any pixel whose alpha is not 0xff counts as
    // transparent.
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
    // A previous window of 0 accepts any window with this title.
    Window current = waitForNextScreen(kScreens[0].title, 0);
    ASSERT_NE(current, 0u) << "screen 1 never appeared";

    // Esc presses nothing.
    x.key("Escape");
    // The pause gives a wrongly taken press time to bring up another window. Afterwards, only
    // `current` may carry the title.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(x.findWindows(kTrickTitle), std::vector<Window>{current});

    // Screens are numbered from 1, while `kScreens` is indexed from 0.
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
        // Screen 6 has no next screen, so the loop ends after its checks, without a press.
        if (s == 6) break;

        // The lambda captures `current` by reference. It runs inside `advanceCheckingMapOrder`
        // before the result is assigned, so `press` still clicks the old screen.
        current = advanceCheckingMapOrder(x, current, s, [&] {
            if (s == 1) {
                x.key("space");  // the focused button
            } else if (s == 2) {
                x.key("Return");
            } else {
                press(current, sc);
            }
        }, 10s);
        // Stops the loop here, since the next pass would check window 0.
        ASSERT_NE(current, 0u);
    }

    // After the loop, `current` is screen 6.
    closeWithKeyboard(x, current);
    expectEndsWithNoWindowLeft();
}

// Whatever the window manager is asked to do to a screen besides closing it
// is undone at once, on screen 1 (manual placement) and screen 2 (system placement).
class WindowManagerRun : public ProgramRun, public ::testing::WithParamInterface<WindowManagerAction> {};

// Each action is checked on screen 1, and again after advancing to screen 2.
TEST_P(WindowManagerRun, IsUndoneAtOnce) {
    const Window first = advanceTo(1);
    ASSERT_NE(first, 0u);
    {
        SCOPED_TRACE("screen 1");
        expectUndone(x, first, GetParam());
    }
    // Starts again from screen 1, which is still the screen shown after the first check, and
    // clicks its button once.
    const Window second = advanceTo(2);
    ASSERT_NE(second, 0u);
    {
        SCOPED_TRACE("screen 2");
        expectUndone(x, second, GetParam());
    }
    // No action may end the program.
    EXPECT_TRUE(program.running());
}

// Each instance is named after its action, for example "Shade".
INSTANTIATE_TEST_SUITE_P(Actions, WindowManagerRun, ::testing::ValuesIn(windowManagerActions()),
                         [](const auto& info) { return std::string(info.param.name); });
// openbox's Un/Decorate, which Wine passes on to no Windows program.
INSTANTIATE_TEST_SUITE_P(
    OpenboxActions, WindowManagerRun,
    ::testing::Values(WindowManagerAction{
        "Undecorate", [](XSession& x, Window w) { changeState(x, w, "_OB_WM_STATE_UNDECORATED"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class DoublePressRun : public ProgramRun, public ::testing::WithParamInterface<std::tuple<DoublePress, int>> {};

TEST_P(DoublePressRun, EachAdvancesOneScreen) {
    const auto [how, gap] = GetParam();
    expectEachDoublePressAdvancesOneScreen(x, how, std::chrono::milliseconds(gap), 10s);
    EXPECT_TRUE(program.running());
}

// Two kinds of press times three gaps give six instances, named for example "Click20ms" or
// "Enter300ms".
INSTANTIATE_TEST_SUITE_P(Gaps, DoublePressRun,
                         ::testing::Combine(::testing::Values(DoublePress::Click, DoublePress::Enter),
                                            ::testing::Values(20, 100, 300)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == DoublePress::Click ? "Click" : "Enter") +
                                    std::to_string(std::get<1>(info.param)) + "ms";
                         });

// Closing screen 1 before "Start", a middle screen with the screens before it
// hidden, or the last screen ends the program, and no process is left.
class ClosingRun : public ProgramRun, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingRun, ClosingTheScreenEndsTheProgram) {
    // With parameter 1 nothing is clicked: the test only waits for screen 1.
    const Window screen = advanceTo(GetParam());
    ASSERT_NE(screen, 0u);
    closeWithKeyboard(x, screen);
    expectEndsWithNoWindowLeft();
}

INSTANTIATE_TEST_SUITE_P(Screens, ClosingRun, ::testing::Values(1, 3, 6),
                         [](const auto& info) { return "Screen" + std::to_string(info.param); });

// A close box pressed just after the button still ends the program.
class CloseAfterPressRun : public ProgramRun, public ::testing::WithParamInterface<int> {};

TEST_P(CloseAfterPressRun, EndsTheProgram) {
    const Window screen = advanceTo(GetParam());
    ASSERT_NE(screen, 0u);
    // The parameter also picks whose button is pressed, so it must match the screen reached.
    closeRightAfterAPress(x, screen, GetParam());
    expectEndsWithNoWindowLeft();
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseAfterPressRun, ::testing::Values(1, 3, 5),
                         [](const auto& info) { return "Screen" + std::to_string(info.param); });

// Screen 6's captions fit their labels whatever the locale.
class LocaleRun : public ::testing::TestWithParam<const char*> {};

// Builds its own session and program instead of using ProgramRun, so the locale can be added to
// the environment before launch. `x` is declared first because `program` needs its environment.
TEST_P(LocaleRun, ScreenSixCaptionsFitTheirLabels) {
    XSession x;
    std::vector<std::string> env = x.environment();
    // LC_ALL overrides every other LC_ variable, so both locale variables name the same locale.
    env.push_back(std::string("LANG=") + GetParam());
    env.push_back(std::string("LC_ALL=") + GetParam());
    ChildProcess program({ZORVANDEL_EXE}, env, testLogFile());
    const Window screen = clickThroughTo(x, 6, 10s);
    ASSERT_NE(screen, 0u);
    expectCaptionsFitTheirLabels(x, screen);
}

// Test names keep only alphanumerics, for example "en_US.UTF-8" becomes "enUSUTF8".
INSTANTIATE_TEST_SUITE_P(Locales, LocaleRun, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return localeName(info.param); });

// The program takes no arguments: Qt's own options change nothing.
TEST(Arguments, QtOptionsAreNotTaken) {
    // The style sheet paints everything red. If the program read it, red would show in the button.
    const std::string styleSheet = testFile(".qss");
    std::FILE* file = std::fopen(styleSheet.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("* { background: #ff0000; color: #ff0000; }\n", file);
    std::fclose(file);

    XSession x;
    // "-reverse" and "-stylesheet" are options that Qt's application object would otherwise take
    // from the command line.
    ChildProcess program({ZORVANDEL_EXE, "-reverse", "-stylesheet", styleSheet}, x.environment(), testLogFile());
    const Window screen = x.waitForNextWindow(kTrickTitle, 0);
    ASSERT_NE(screen, 0u);
    const Rect client = x.clientRect(screen);
    const Rect& button = kScreens[0].button;
    // Painted once the button's caption shows: more than one colour.
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(x.waitUntil(
        [&] {
            // The button rectangle is in client pixels, so the client's origin is added to get
            // screen coordinates. The last grab is the one checked below.
            pixels = x.grab({client.x + button.x, client.y + button.y, button.width, button.height});
            return std::any_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p != pixels.front(); });
        },
        5s));
    const auto red = [](uint32_t p) { return (p >> 16 & 0xff) > 200 && (p >> 8 & 0xff) < 80 && (p & 0xff) < 80; };
    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), red), 0) << "the style sheet was read";
    EXPECT_TRUE(program.running());
}

// Without a display the program says so in one line and ends at once with status 1.
TEST(NoDisplay, OneLineAndStatusOne) {
    const std::string log = testLogFile();
    // Clears any earlier run's log, so the line count covers only this run.
    std::remove(log.c_str());
    // The environment holds only these two variables, not the session's.
    ChildProcess program({ZORVANDEL_EXE}, {"DISPLAY=:4093", "QT_QPA_PLATFORM=xcb"}, log);
    // A run that hangs fails here after one second.
    const auto status = program.waitForExit(1s);
    ASSERT_TRUE(status.has_value()) << "still running after a second";
    EXPECT_EQ(*status, 1);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Exactly one line, which must mention the display.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("display"), std::string::npos) << lines[0];
}
