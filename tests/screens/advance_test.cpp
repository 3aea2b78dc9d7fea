// The advance from screen to screen, run by the forms run time on a recording
// window system.
#include <gtest/gtest.h>

#include <memory_resource>

#include "support/fake_window_system.h"
#include "support/refusing_memory.h"
#include "screens/project.h"

using forms::Form;

namespace {

// kScreens[s - 1] names screen s.
const std::vector<std::string> kScreens = {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6"};

// Reads the current value of screen s's global reference; s must be 1 to 6.
Form* reference(int screen) {
    Form* const* refs[] = {&screens::Form1, &screens::Form2, &screens::Form3,
                           &screens::Form4, &screens::Form5, &screens::Form6};
    return *refs[screen - 1];
}

// Counts the screens whose reference holds an instance now.
int createdCount() {
    int n = 0;
    for (int s = 1; s <= 6; ++s) n += reference(s) != nullptr;
    return n;
}

// Presses the buttons of screens 1 to n in turn.
void pressThrough(FakeWindowSystem& ws, int n) {
    // One script step per press; s is captured by value, so each step presses its own screen's
    // button.
    for (int s = 1; s <= n; ++s) ws.script.push_back([s](FakeWindowSystem& w) { w.press(kScreens[s - 1]); });
}


}  // namespace

TEST(Start, OnlyTheStartUpScreenExistsAndIsShown) {
    FakeWindowSystem ws;
    int createdDuringLoop = -1;
    // Runs in the loop's first step, before any press.
    ws.script.push_back([&](FakeWindowSystem&) { createdDuringLoop = createdCount(); });
    ws.script.push_back([](FakeWindowSystem& w) { w.close("Form1"); });
    forms::startProgram(screens::Project, ws);

    // Only Form1 has an instance by then.
    EXPECT_EQ(createdDuringLoop, 1);
    EXPECT_EQ(ws.entriesStartingWith("build"), std::vector<std::string>{"build Form1"});
    const std::vector<std::string> firstSteps(ws.log.begin(), ws.log.begin() + 3);
    EXPECT_EQ(firstSteps, (std::vector<std::string>{"build Form1", "show Form1", "loop"}));
}

TEST(Advance, FirstPressCreatesScreen2ShowsItThenHidesScreen1) {
    FakeWindowSystem ws;
    pressThrough(ws, 1);
    std::set<std::string> visibleAfter;
    std::vector<bool> exists;
    ws.script.push_back([&](FakeWindowSystem& w) {
        visibleAfter = w.visible;
        for (int s = 1; s <= 6; ++s) exists.push_back(reference(s) != nullptr);
        w.close("Form2");
    });
    forms::startProgram(screens::Project, ws);

    EXPECT_EQ(visibleAfter, std::set<std::string>{"Form2"});
    EXPECT_EQ(exists, (std::vector<bool>{true, true, false, false, false, false}));
    // From Form2's build, the next three entries must be its show and then Form1's hide.
    const auto pos = std::find(ws.log.begin(), ws.log.end(), "build Form2");
    ASSERT_NE(pos, ws.log.end());
    EXPECT_EQ(std::vector<std::string>(pos, pos + 3),
              (std::vector<std::string>{"build Form2", "show Form2", "hide Form1"}));
}

TEST(Advance, EveryScreenIsShownBeforeTheOneBeforeItIsHiddenAndAllSixEndUpLoaded) {
    FakeWindowSystem ws;
    // After five presses Form6 is the one screen shown.
    pressThrough(ws, 5);
    std::set<std::string> visibleAtEnd;
    std::vector<forms::FormState> states;
    ws.script.push_back([&](FakeWindowSystem& w) {
        visibleAtEnd = w.visible;
        // All six references are filled by now, so state() is read on each.
        for (int s = 1; s <= 6; ++s) states.push_back(reference(s)->state());
        w.close("Form6");
    });
    const int status = forms::startProgram(screens::Project, ws);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(visibleAtEnd, std::set<std::string>{"Form6"});
    using S = forms::FormState;
    EXPECT_EQ(states, (std::vector<S>{S::Hidden, S::Hidden, S::Hidden, S::Hidden, S::Hidden, S::Shown}));
    const auto shows = ws.entriesStartingWith("show");
    const auto hides = ws.entriesStartingWith("hide");
    EXPECT_EQ(shows, (std::vector<std::string>{"show Form1", "show Form2", "show Form3", "show Form4",
                                               "show Form5", "show Form6"}));
    EXPECT_EQ(hides, (std::vector<std::string>{"hide Form1", "hide Form2", "hide Form3", "hide Form4",
                                               "hide Form5"}));
    // kScreens[s] is screen s + 1 and kScreens[s - 1] is screen s; iterator order in the log gives
    // the order of the steps.
    for (int s = 1; s <= 5; ++s) {
        const auto show = std::find(ws.log.begin(), ws.log.end(), "show " + kScreens[s]);
        const auto hide = std::find(ws.log.begin(), ws.log.end(), "hide " + kScreens[s - 1]);
        EXPECT_LT(show, hide) << "screen " << s + 1 << " must be shown before screen " << s << " is hidden";
    }
}

TEST(Advance, AClickDeliveredAgainFindsTheNextInstanceAndCreatesNoSecond) {
    for (int screen = 1; screen <= 5; ++screen) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        FakeWindowSystem ws;
        pressThrough(ws, screen);
        Form* nextBefore = nullptr;
        Form* nextAfter = nullptr;
        std::set<std::string> visibleAfter;
        ws.script.push_back([&](FakeWindowSystem&) { nextBefore = reference(screen + 1); });
        // The press goes to the screen that the previous press hid.
        ws.script.push_back([&](FakeWindowSystem& w) { w.press(kScreens[screen - 1]); });  // hidden by now
        ws.script.push_back([&](FakeWindowSystem& w) {
            nextAfter = reference(screen + 1);
            visibleAfter = w.visible;
            w.close(kScreens[screen]);
        });
        forms::startProgram(screens::Project, ws);

        ASSERT_NE(nextBefore, nullptr);
        EXPECT_EQ(nextAfter, nextBefore);
        // One build shows the second click reused the instance rather than making a new one.
        EXPECT_EQ(ws.builds[kScreens[screen]], 1);
        EXPECT_EQ(visibleAfter, std::set<std::string>{kScreens[screen]});
    }
}

// What is on display when a failed step of the advance from screen N is reported.
TEST(Advance, AFailedStepIsReportedWithTheScreensShownAndEndsTheProgram) {
    enum class Step { Create, Build, Show, Hide };
    for (int n = 1; n <= 5; ++n) {
        for (Step step : {Step::Create, Step::Build, Step::Show, Step::Hide}) {
            const std::string own = kScreens[n - 1], next = kScreens[n];
            SCOPED_TRACE("screen " + own + ", step " + std::to_string(int(step)));
            FakeWindowSystem ws;
            // Each of screens 1 to n has taken one allocation, so n + 1 refuses the next screen's
            // instance: for n = 1 the second allocation, Form2's; 0 refuses none.
            RefusingMemory memory(step == Step::Create ? n + 1 : 0);  // instance n+1 is allocation n+1
            if (step == Step::Build) ws.failBuild.insert(next);
            if (step == Step::Show) ws.failShow.insert(next);
            if (step == Step::Hide) ws.failHide.insert(own);
            pressThrough(ws, n);
            bool ranOn = false;
            ws.script.push_back([&](FakeWindowSystem&) { ranOn = true; });
            const int status = forms::startProgram(screens::Project, ws, &memory);

            EXPECT_EQ(status, forms::kRuntimeErrorExitStatus);
            EXPECT_FALSE(ranOn) << "the program must end after the report";
            ASSERT_EQ(ws.reports.size(), 1u);
            const auto& report = ws.reports[0];
            EXPECT_EQ(report.title, "Zorvandel");
            // A refused Create, Build or Show leaves only the own screen visible, and Build and
            // Show give the same failed-Show text; a refused Hide leaves both screens visible.
            switch (step) {
                case Step::Create:
                    EXPECT_EQ(report.visibleAtReport, std::set<std::string>{own});
                    EXPECT_EQ(report.message, "Run-time error '7':\n\nOut of memory");
                    break;
                case Step::Build:
                case Step::Show:
                    EXPECT_EQ(report.visibleAtReport, std::set<std::string>{own});
                    EXPECT_EQ(report.message, "Run-time error '-2147467259 (80004005)':\n\nMethod 'Show' of object '" +
                                                  next + "' failed");
                    break;
                case Step::Hide:
                    EXPECT_EQ(report.visibleAtReport, (std::set<std::string>{own, next}));
                    EXPECT_EQ(report.message, "Run-time error '-2147467259 (80004005)':\n\nMethod 'Hide' of object '" +
                                                  own + "' failed");
                    break;
            }
            EXPECT_TRUE(ws.live.empty()) << "every window is gone when the program ends";
            // The log ends with the quit at status 1.
            EXPECT_EQ(ws.log.back(), "quit 1");
        }
    }
}

// Closing any screen ends the program, and no window, hidden or shown, is left.
TEST(End, ClosingAnyScreenEndsTheProgramWithEveryWindowGone) {
    for (int screen = 1; screen <= 6; ++screen) {
        SCOPED_TRACE("closing screen " + std::to_string(screen));
        FakeWindowSystem ws;
        // screen - 1 presses leave screen shown; closing it then ends the run.
        pressThrough(ws, screen - 1);
        bool ranOn = false;
        ws.script.push_back([&](FakeWindowSystem& w) { w.close(kScreens[screen - 1]); });
        ws.script.push_back([&](FakeWindowSystem&) { ranOn = true; });
        const int status = forms::startProgram(screens::Project, ws);

        EXPECT_EQ(status, 0);
        EXPECT_FALSE(ranOn);
        EXPECT_TRUE(ws.reports.empty());
        EXPECT_TRUE(ws.live.empty());
        // One destroy per built screen: here the first screen counts, and all of them were built.
        EXPECT_EQ(ws.entriesStartingWith("destroy").size(), std::size_t(screen));
        EXPECT_EQ(ws.entriesStartingWith("build").size(), std::size_t(screen)) << "later screens are never created";
        // Every reference is null again after the run.
        EXPECT_EQ(createdCount(), 0) << "references are empty once the run is over";
    }
}
