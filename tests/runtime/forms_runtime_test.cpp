// The forms run time on a recording window system, with a small project of
// its own: two screens, the first with two push buttons of which only "Go" is
// bound to code.
#include <gtest/gtest.h>

#include <memory_resource>

#include "runtime/forms_runtime.h"
#include "support/fake_window_system.h"
#include "support/refusing_memory.h"

using forms::ClassRecord;
using forms::Form;
using forms::HResult;

namespace {

// A command button whose caption is its name; 1200 by 450 twips is 80 by 30 pixels at 15 twips to
// the pixel.
forms::ControlDescription button(const char* name) {
    forms::ControlDescription control;
    control.type = forms::ControlType::CommandButton;
    control.name = name;
    control.caption = name;
    control.width = 1200;
    control.height = 450;
    return control;
}

// A 4800 by 3600 twip client area, 320 by 240 pixels.
forms::ScreenDescription screen(const char* name, std::vector<forms::ControlDescription> controls) {
    forms::ScreenDescription description;
    description.name = name;
    description.caption = name;
    description.clientWidth = 4800;
    description.clientHeight = 3600;
    description.controls = std::move(controls);
    return description;
}

// "Other" is control 0 and "Go" control 1; only "Go" gets a binding below.
const forms::ScreenDescription kFirst = screen("First", {button("Other"), button("Go")});
const forms::ScreenDescription kSecond = screen("Second", {button("Back")});

// The instance references the class records point at; the run time fills them and empties them
// when the program ends, and the end tests check both are null.
Form* first = nullptr;
Form* second = nullptr;
// Global across tests, hence cleared in SetUp.
std::vector<std::string> clicks;  // "Go on First", in order

// Declared ahead because goClick names it before its definition.
extern const ClassRecord kSecondClass;

// What a program's handler does with the run time: create the next screen on
// first use, show it, hide its own.
void goClick(Form& me) {
    clicks.push_back(std::string("Go on ") + me.name());
    // Only a null reference gets a new instance, so a later click reuses the one already made.
    if (!second) forms::vbaNew2(kSecondClass, &second);
    // Show comes before Hide so the next screen is up before this one goes; the advance tests
    // check this order in the log.
    HResult hr = second->Show();
    // The failure tests expect this to end the program with a report, status 1 and no further
    // script step.
    if (forms::failed(hr)) forms::vbaHresultCheckObj(hr, second, kSecondClass.interfaceId, forms::FormOperation::Show);
    hr = me.Hide();
    if (forms::failed(hr)) forms::vbaHresultCheckObj(hr, &me, me.classRecord().interfaceId, forms::FormOperation::Hide);
}

// Binds "Go" by name to goClick; "Other" has no entry, so pressing it runs nothing.
const ClassRecord kFirstClass{&kFirst, &first, {1}, {{"Go", &goClick}}};
const ClassRecord kSecondClass{&kSecond, &second, {2}, {}};
// kFirstClass is the start-up class; both classes are listed.
const forms::ProjectHeader kProject{"Test program", &kFirstClass, {&kFirstClass, &kSecondClass}};

class FormsRuntime : public ::testing::Test {
protected:
    void SetUp() override { clicks.clear(); }
    FakeWindowSystem ws;
};


}  // namespace

TEST_F(FormsRuntime, StartCreatesAndShowsOnlyTheStartUpScreenThenRunsTheLoop) {
    // Starts with Second, so First must never be created.
    const forms::ProjectHeader secondFirst{"Test program", &kSecondClass, {&kFirstClass, &kSecondClass}};
    bool firstExisted = true;
    std::string secondDuringLoop;
    // Script steps run in order once the message loop has started.
    ws.script.push_back([&](FakeWindowSystem& w) {
        firstExisted = first != nullptr;
        if (second) secondDuringLoop = second->name();
        // Closing any screen ends the program, which lets startProgram return.
        w.close("Second");
    });
    forms::startProgram(secondFirst, ws);

    EXPECT_FALSE(firstExisted);
    EXPECT_EQ(secondDuringLoop, "Second");
    EXPECT_EQ(std::vector<std::string>(ws.log.begin(), ws.log.begin() + 3),
              (std::vector<std::string>{"build Second", "show Second", "loop"}));
}

TEST_F(FormsRuntime, AClickRunsTheHandlerBoundToThatControlOnly) {
    // Pressing "Other" first; the next step records whether that ran any handler.
    ws.script.push_back([](FakeWindowSystem& w) { w.press("First", "Other"); });
    std::vector<std::string> clicksBeforeGo;
    ws.script.push_back([&](FakeWindowSystem& w) {
        clicksBeforeGo = clicks;
        w.press("First", "Go");
    });
    ws.script.push_back([](FakeWindowSystem& w) { w.close("Second"); });
    forms::startProgram(kProject, ws);

    EXPECT_TRUE(clicksBeforeGo.empty()) << "\"Other\" is bound to no code";
    EXPECT_EQ(clicks, std::vector<std::string>{"Go on First"});
    // Exactly two builds: First at start-up and Second on the one "Go".
    EXPECT_EQ(ws.entriesStartingWith("build"), (std::vector<std::string>{"build First", "build Second"}));
}

// Second has no bindings, so pressing "Back" must run nothing and leave the program going.
TEST_F(FormsRuntime, AScreenWithoutBindingsRunsNothingWhenItsButtonIsPressed) {
    ws.script.push_back([](FakeWindowSystem& w) { w.press("First", "Go"); });
    ws.script.push_back([](FakeWindowSystem& w) { w.press("Second", "Back"); });
    bool ranOn = false;
    ws.script.push_back([&](FakeWindowSystem& w) {
        ranOn = true;
        w.close("Second");
    });
    const int status = forms::startProgram(kProject, ws);

    // The third step ran, so the press on "Back" did not end the program.
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"Go on First"});
    EXPECT_TRUE(ws.reports.empty());
}

// vbaNew2 makes the instance without a window; the first Show builds it, and the later Hide and
// Show reuse it.
TEST_F(FormsRuntime, ANewInstanceIsStoredInItsReferenceAndBuiltOnItsFirstShowOnly) {
    Form* created = nullptr;
    int buildsBeforeShow = -1;
    ws.script.push_back([&](FakeWindowSystem& w) {
        forms::vbaNew2(kSecondClass, &second);
        created = second;
        // operator[] yields 0 for a screen never built.
        buildsBeforeShow = w.builds["Second"];
        EXPECT_EQ(second->Show(), forms::kOk);
        EXPECT_EQ(second->Hide(), forms::kOk);
        EXPECT_EQ(second->Show(), forms::kOk);
        w.close("First");
    });
    forms::startProgram(kProject, ws);

    ASSERT_NE(created, nullptr);
    // Zero builds at this point shows vbaNew2 created the instance without a window.
    EXPECT_EQ(buildsBeforeShow, 0) << "an instance is built into a window at its first Show";
    EXPECT_EQ(ws.builds["Second"], 1);
    // Two shows of Second on one build: the window survives the Hide between them.
    EXPECT_EQ(ws.entriesStartingWith("show"), (std::vector<std::string>{"show First", "show Second", "show Second"}));
}

TEST_F(FormsRuntime, HidingAScreenNeverShownBuildsNoWindowAndSucceeds) {
    HResult hr = forms::kUnspecifiedFailure;
    ws.script.push_back([&](FakeWindowSystem& w) {
        forms::vbaNew2(kSecondClass, &second);
        hr = second->Hide();
        w.close("First");
    });
    forms::startProgram(kProject, ws);

    EXPECT_EQ(hr, forms::kOk);
    // count rather than operator[], so the check adds no entry.
    EXPECT_EQ(ws.builds.count("Second"), 0u);
}

// A failed Show or Hide handed to vbaHresultCheckObj, and an instance or a
// window that memory can't be found for, are reported by name under the program's title; the
// program then ends with every window gone.
TEST_F(FormsRuntime, AFailureInAHandlerIsReportedAndEndsTheProgram) {
    struct Case {
        const char* what;
        const char* failShow;
        const char* failHide;
        const char* outOfMemoryBuild;
        // Which allocation the memory refuses, counted from 1, and 0 for none: 2 refuses the
        // second, Second's instance, since First's instance took the first.
        int refuseAllocation;
        const char* message;
    };
    const Case cases[] = {
        {"Show", "Second", nullptr, nullptr, 0,
         "Run-time error '-2147467259 (80004005)':\n\nMethod 'Show' of object 'Second' failed"},
        {"Hide", nullptr, "First", nullptr, 0,
         "Run-time error '-2147467259 (80004005)':\n\nMethod 'Hide' of object 'First' failed"},
        {"new instance", nullptr, nullptr, nullptr, 2, "Run-time error '7':\n\nOut of memory"},
        {"window out of memory", nullptr, nullptr, "Second", 0, "Run-time error '7':\n\nOut of memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindowSystem failing;
        if (c.failShow) failing.failShow.insert(c.failShow);
        if (c.failHide) failing.failHide.insert(c.failHide);
        if (c.outOfMemoryBuild) failing.outOfMemoryBuild.insert(c.outOfMemoryBuild);
        RefusingMemory memory(c.refuseAllocation);
        failing.script.push_back([](FakeWindowSystem& w) { w.press("First", "Go"); });
        bool ranOn = false;
        failing.script.push_back([&](FakeWindowSystem&) { ranOn = true; });
        // The refusing memory is the run time's allocator for this run.
        const int status = forms::startProgram(kProject, failing, &memory);

        EXPECT_EQ(status, 1);
        // The step after the failing click never runs, so the program ended at the report.
        EXPECT_FALSE(ranOn);
        ASSERT_EQ(failing.reports.size(), 1u);
        EXPECT_EQ(failing.reports[0].title, "Test program");
        EXPECT_EQ(failing.reports[0].message, c.message);
        // Both windows are gone, the hidden one included.
        EXPECT_TRUE(failing.live.empty());
        EXPECT_EQ(failing.log.back(), "quit 1");
    }
}

// A start-up screen that can't be shown, or that runs out of memory while
// its window is built, is reported, and no message loop runs.
TEST_F(FormsRuntime, AStartUpScreenThatFailsIsReportedWithoutRunningTheLoop) {
    const struct {
        const char* what;
        bool outOfMemory;
        const char* message;
    } cases[] = {
        {"Show fails", false, "Run-time error '-2147467259 (80004005)':\n\nMethod 'Show' of object 'First' failed"},
        {"out of memory", true, "Run-time error '7':\n\nOut of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindowSystem failing;
        (c.outOfMemory ? failing.outOfMemoryBuild : failing.failShow).insert("First");
        const int status = forms::startProgram(kProject, failing);
        EXPECT_EQ(status, 1);
        ASSERT_EQ(failing.reports.size(), 1u);
        EXPECT_EQ(failing.reports[0].message, c.message);
        // No "loop" entry: the program quit before the message loop started.
        EXPECT_EQ(std::count(failing.log.begin(), failing.log.end(), "loop"), 0);
        EXPECT_EQ(failing.log.back(), "quit 1");
    }
}

// Closing a screen ends the program, the hidden screen included, and empties
// the references.
TEST_F(FormsRuntime, ClosingAScreenEndsTheProgramWithEveryWindowGone) {
    ws.script.push_back([](FakeWindowSystem& w) { w.press("First", "Go"); });
    ws.script.push_back([](FakeWindowSystem& w) { w.close("Second"); });
    bool ranOn = false;
    ws.script.push_back([&](FakeWindowSystem&) { ranOn = true; });
    const int status = forms::startProgram(kProject, ws);

    EXPECT_EQ(status, 0);
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(ws.live.empty());
    // Two destroys: Second, which was closed, and First, which was only hidden.
    EXPECT_EQ(ws.entriesStartingWith("destroy").size(), 2u);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}
