// The program's run with the real Win32 window system: a Show or Hide that
// fails reaches the run-time error report while the screens are shown as the
// advance left them, and the program then ends with status 1 and no window
// left; closing screen 1, a middle screen or screen 6 ends it with status 0.
// The user's presses are BM_CLICK on the shown screen's button; the close box
// is WM_SYSCOMMAND SC_CLOSE.
#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "check.h"
#include "platform/win32/win32_window_system.h"
#include "screens/project.h"

namespace {

using Names = std::set<std::string>;

struct Case {
    const char* name;
    Names failShow, failHide;
    const char* closedScreen;      // the screen whose close box the user presses, or none
    bool productionReport;         // the report is the real message box, which the test dismisses
    int expectedStatus;
    const char* expectedFailure;   // the report's last line, or none when nothing is reported
    Names visibleAtReport;
    Names built;                   // screens whose window was built during the run
};

const std::vector<Case> kCases = {
    {"Show of screen 1 fails at start", {"Form1"}, {}, nullptr, false, 1,
     "Method 'Show' of object 'Form1' failed", {}, {"Form1"}},
    {"Show of screen 2 fails", {"Form2"}, {}, nullptr, false, 1,
     "Method 'Show' of object 'Form2' failed", {"Form1"}, {"Form1", "Form2"}},
    {"Hide of screen 1 fails, reported in the message box", {}, {"Form1"}, nullptr, true, 1,
     "Method 'Hide' of object 'Form1' failed", {"Form1", "Form2"}, {"Form1", "Form2"}},
    {"Show of screen 6 fails", {"Form6"}, {}, nullptr, false, 1,
     "Method 'Show' of object 'Form6' failed", {"Form5"},
     {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6"}},
    {"Hide of screen 5 fails", {}, {"Form5"}, nullptr, false, 1,
     "Method 'Hide' of object 'Form5' failed", {"Form5", "Form6"},
     {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6"}},
    {"closing screen 1", {}, {}, "Form1", false, 0, nullptr, {}, {"Form1"}},
    {"closing a middle screen", {}, {}, "Form3", false, 0, nullptr, {}, {"Form1", "Form2", "Form3"}},
    {"closing screen 6", {}, {}, "Form6", false, 0, nullptr, {},
     {"Form1", "Form2", "Form3", "Form4", "Form5", "Form6"}},
};

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? char(c) : '?';
    return out;
}

std::string windowText(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return narrow(text);
}

class WalkingWindowSystem;

// The real window of a screen, made to fail its Show or Hide on request, and
// telling the user when to act.
class FailingWindow : public forms::ScreenWindow {
public:
    FailingWindow(std::unique_ptr<forms::ScreenWindow> real, WalkingWindowSystem& system, std::string name,
                  bool failShow, bool failHide)
        : real_(std::move(real)), system_(system), name_(std::move(name)), failShow_(failShow),
          failHide_(failHide) {}
    bool show() override;
    bool hide() override;

private:
    std::unique_ptr<forms::ScreenWindow> real_;
    WalkingWindowSystem& system_;
    std::string name_;
    bool failShow_, failHide_;
};

// The production window system, with the user's acts added and the report
// recorded (and, where the case asks, shown as the real message box).
class WalkingWindowSystem : public win32_platform::Win32WindowSystem {
public:
    explicit WalkingWindowSystem(const Case& c) : case_(c) {}

    std::map<std::string, HWND> windows;  // every screen window built, by screen name
    int reports = 0;
    std::string reportTitle, reportMessage, boxText;
    Names visibleAtReport;

    std::unique_ptr<forms::ScreenWindow> buildWindow(const forms::ScreenDescription& screen,
                                                     forms::WindowEvents& events) override {
        auto window = Win32WindowSystem::buildWindow(screen, events);
        if (!window) return nullptr;
        auto* real = static_cast<win32_platform::Win32ScreenWindow*>(window.get());
        windows[screen.name] = real->hwnd();
        for (std::size_t i = 0; i < screen.controls.size(); ++i) {
            if (screen.controls[i].type == forms::ControlType::CommandButton) buttons_[screen.name] = real->control(i);
        }
        return std::make_unique<FailingWindow>(std::move(window), *this, screen.name,
                                               case_.failShow.count(screen.name) > 0,
                                               case_.failHide.count(screen.name) > 0);
    }

    void reportRuntimeError(const std::string& title, const std::string& message) override {
        ++reports;
        reportTitle = title;
        reportMessage = message;
        for (const auto& [name, hwnd] : windows) {
            if (IsWindow(hwnd) && IsWindowVisible(hwnd)) visibleAtReport.insert(name);
        }
        if (!case_.productionReport) return;
        HANDLE dismisser = CreateThread(nullptr, 0, dismissMessageBox, this, 0, nullptr);
        Win32WindowSystem::reportRuntimeError(title, message);
        WaitForSingleObject(dismisser, 20000);
        CloseHandle(dismisser);
    }

    // The user acts on the screen on display once the program has settled:
    // after the start, or after an advance has hidden the screen before.
    void shown(const std::string& name) {
        onDisplay_ = name;
        if (name == "Form1") act();
    }
    void hidden() { act(); }

private:
    static BOOL CALLBACK appendStaticText(HWND child, LPARAM text) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        if (lstrcmpiW(kind, L"Static") == 0) *reinterpret_cast<std::string*>(text) += windowText(child);
        return TRUE;
    }

    // Finds the message box by its title, keeps its text and presses OK.
    static DWORD WINAPI dismissMessageBox(void* self) {
        auto* system = static_cast<WalkingWindowSystem*>(self);
        const std::wstring title = win32_platform::widen(system->reportTitle.c_str());
        for (int tries = 0; tries < 400; ++tries) {
            HWND box = FindWindowW(L"#32770", title.c_str());
            if (box && IsWindowVisible(box)) {
                EnumChildWindows(box, appendStaticText, LPARAM(&system->boxText));
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return 0;
            }
            Sleep(50);
        }
        return 1;
    }

    // Closes the screen on display, or presses its button.
    void act() {
        if (case_.closedScreen && onDisplay_ == case_.closedScreen) {
            PostMessageW(windows.at(onDisplay_), WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (buttons_.count(onDisplay_)) {
            PostMessageW(buttons_.at(onDisplay_), BM_CLICK, 0, 0);
        }
    }

    const Case& case_;
    std::map<std::string, HWND> buttons_;
    std::string onDisplay_;
};

bool FailingWindow::show() {
    if (failShow_ || !real_->show()) return false;
    system_.shown(name_);
    return true;
}

bool FailingWindow::hide() {
    if (failHide_ || !real_->hide()) return false;
    system_.hidden();
    return true;
}

std::string describe(const Names& names) {
    std::string out = "{";
    for (const std::string& n : names) out += " " + n;
    return out + " }";
}

void run(const Case& c) {
    WalkingWindowSystem system(c);
    const int status = forms::startProgram(screens::Project, system);
    MSG leftover;
    while (PeekMessageW(&leftover, nullptr, 0, 0, PM_REMOVE)) {}  // a quit posted before any loop ran

    CHECK_EQ(status, c.expectedStatus, c.name);
    Names built;
    for (const auto& [name, hwnd] : system.windows) {
        built.insert(name);
        CHECK(!IsWindow(hwnd), std::string(c.name) + ": the window of " + name + " is gone at the end");
    }
    CHECK(built == c.built, std::string(c.name) + ": built " + describe(built) + ", expected " + describe(c.built));
    if (!c.expectedFailure) {
        CHECK_EQ(system.reports, 0, c.name);
        return;
    }
    CHECK_EQ(system.reports, 1, c.name);
    CHECK(system.reportTitle == "Zorvandel", std::string(c.name) + ": title " + system.reportTitle);
    const std::string expected = std::string("Run-time error '-2147467259 (80004005)':\n\n") + c.expectedFailure;
    CHECK(system.reportMessage == expected, std::string(c.name) + ": message " + system.reportMessage);
    CHECK(system.visibleAtReport == c.visibleAtReport,
          std::string(c.name) + ": shown at the report " + describe(system.visibleAtReport) + ", expected " +
              describe(c.visibleAtReport));
    if (c.productionReport) {
        CHECK(system.boxText.find(c.expectedFailure) != std::string::npos,
              std::string(c.name) + ": the message box reads \"" + system.boxText + "\"");
    }
}

DWORD WINAPI watchdog(void*) {
    Sleep(120000);
    std::printf("FAILED: the runs did not end within two minutes\n");
    std::fflush(stdout);
    ExitProcess(2);
}

}  // namespace

int main() {
    // A run that hangs is a failure, never a wait for ever.
    CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);

    for (const Case& c : kCases) {
        std::printf("case: %s\n", c.name);
        std::fflush(stdout);
        run(c);
    }
    std::printf("%d failure(s)\n", win32_tests::failures());
    return win32_tests::failures() == 0 ? 0 : 1;
}
