// Each screen's window as the Win32 window system builds it, read back
// through the window's own messages and state and compared with what the user
// sees of the screen (the shared table of expected screens): caption, client
// size and place, frame, system menu, icon, controls, colours, fonts, the
// option group, first focus, and the refusal to move, minimize or maximize.
// Run under Wine on an X display without a window manager, where Wine's own
// move loop runs (with one, Wine hands the move to the window manager).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "check.h"
#include "platform/win32/win32_window_system.h"
#include "screens/descriptions.h"
#include "support/expected_screens.h"

namespace {

class RecordingEvents : public forms::WindowEvents {
public:
    int clicks = 0, closes = 0;
    void buttonClicked(std::size_t) override { ++clicks; }
    void closeRequested() override { ++closes; }
};

void pumpMessages(int milliseconds) {
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    } while (GetTickCount() < end);
}

bool sameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

RECT windowRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// Right and Enter, posted once a move loop has put the pointer on the caption
// (a posted key carries the pointer's place of the moment); the loop moves
// the window when the pointer, moved by Right, reports its motion.
DWORD WINAPI pressRightThenEnter(void* hwnd) {
    Sleep(200);
    PostMessageW(HWND(hwnd), WM_KEYDOWN, VK_RIGHT, 0);
    Sleep(300);
    PostMessageW(HWND(hwnd), WM_KEYDOWN, VK_RETURN, 0);
    return 0;
}

// The keyboard's move command: SC_MOVE, then Right and Enter, with which a
// move loop moves the window 8 pixels and keeps it there.
RECT afterKeyboardMove(HWND hwnd) {
    HANDLE keys = CreateThread(nullptr, 0, pressRightThenEnter, hwnd, 0, nullptr);
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    WaitForSingleObject(keys, 5000);
    CloseHandle(keys);
    pumpMessages(100);
    return windowRect(hwnd);
}

// A press on the caption, a drag of 40 pixels and the release.
RECT afterCaptionDrag(HWND hwnd) {
    const RECT before = windowRect(hwnd);
    const POINT start{(before.left + before.right) / 2, before.top + GetSystemMetrics(SM_CYCAPTION) / 2};
    SetCursorPos(start.x + 40, start.y + 30);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(start.x + 40, start.y + 30));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(start.x + 40, start.y + 30));
    SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(start.x, start.y));
    pumpMessages(100);
    SetCursorPos(0, 0);
    return windowRect(hwnd);
}

// A window that leaves every command to the system, as a control: the same
// acts that a screen must refuse do move it, so the checks below can fail.
void checkTheMovesMoveAnOrdinaryWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"OrdinaryWindow";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, L"OrdinaryWindow", L"Ordinary", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100,
                                100, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    pumpMessages(300);
    const RECT before = windowRect(hwnd);
    CHECK(!sameRect(afterKeyboardMove(hwnd), before), "control: the keyboard's move command moves an ordinary window");
    const RECT middle = windowRect(hwnd);
    CHECK(!sameRect(afterCaptionDrag(hwnd), middle), "control: a caption drag moves an ordinary window");
}

// Wine outside a desktop of its own ("explorer /desktop=NAME").
bool underXWindowManager() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    wchar_t desktop[64] = L"";
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop, nullptr);
    return ntdll && GetProcAddress(ntdll, "wine_get_version") && lstrcmpiW(desktop, L"Default") == 0;
}

void checkFrame(const test_support::ExpectedScreen& expected, HWND hwnd) {
    const std::string name = expected.name;

    wchar_t title[256] = {};
    GetWindowTextW(hwnd, title, 256);
    CHECK(win32_platform::widen(expected.title) == title, name + ": caption");

    RECT clientRect;
    GetClientRect(hwnd, &clientRect);
    CHECK_EQ(clientRect.right, LONG(expected.clientWidth), name + ": client width");
    CHECK_EQ(clientRect.bottom, LONG(expected.clientHeight), name + ": client height");
    if (expected.clientPlace) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        CHECK_EQ(origin.x, LONG(expected.clientPlace->x), name + ": client left on the display");
        CHECK_EQ(origin.y, LONG(expected.clientPlace->y), name + ": client top on the display");
    }

    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    CHECK((style & WS_CAPTION) == WS_CAPTION, name + ": caption and single border");
    CHECK(style & WS_SYSMENU, name + ": system menu and close box");
    CHECK(!(style & (WS_THICKFRAME | WS_MAXIMIZEBOX)), name + ": no sizing border or maximize box");
    // Under Wine's X11 driver outside a Wine desktop the X window manager
    // draws the frame, and the style carries a minimize box only so that
    // Wine reports the window manager's iconify, which the screen undoes.
    CHECK(!(style & WS_MINIMIZEBOX) || underXWindowManager(), name + ": no minimize box");
    CHECK(!(style & WS_POPUP) && !GetWindow(hwnd, GW_OWNER), name + ": a top-level window without owner");

    HMENU menu = GetSystemMenu(hwnd, FALSE);
    for (UINT command : {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        CHECK(GetMenuState(menu, command, MF_BYCOMMAND) == UINT(-1), name + ": system menu item " + std::to_string(command) + " absent");
    }
    CHECK(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != UINT(-1), name + ": system menu offers Close");
    CHECK_EQ(GetMenuItemCount(menu), 1, name + ": Close is the system menu's only item");

    for (WPARAM kind : {WPARAM(ICON_BIG), WPARAM(ICON_SMALL)}) {
        auto icon = HICON(SendMessageW(hwnd, WM_GETICON, kind, 0));
        CHECK(icon != nullptr, name + ": icon " + std::to_string(kind));
    }
    ICONINFO info{};
    BITMAP colour{};
    if (GetIconInfo(HICON(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0)), &info)) {
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    CHECK(colour.bmWidth == 32 && colour.bmHeight == 32, name + ": the big icon is the 32 by 32 image");

    // The user cannot move, minimize or maximize the screen.
    const RECT placed = windowRect(hwnd);
    CHECK(sameRect(afterKeyboardMove(hwnd), placed), name + ": the keyboard's move command moves nothing");
    CHECK(sameRect(afterCaptionDrag(hwnd), placed), name + ": a caption drag moves nothing");
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    pumpMessages(100);
    CHECK(!IsIconic(hwnd) && !IsZoomed(hwnd) && sameRect(windowRect(hwnd), placed), name + ": not minimized or maximized");
}

// "Option1(0)" for element 0 of a control array, else the name.
std::string controlName(const forms::ControlDescription& control) {
    return control.index < 0 ? control.name : std::string(control.name) + "(" + std::to_string(control.index) + ")";
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void checkControls(const test_support::ExpectedScreen& expected, const forms::ScreenDescription& screen,
                   const win32_platform::Win32ScreenWindow& window) {
    const std::string screenName = expected.name;
    HWND hwnd = window.hwnd();
    std::size_t windowsFound = 0;
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        const std::string control = controlName(screen.controls[i]);
        const std::string name = screenName + "." + control;
        HWND child = window.control(i);
        if (startsWith(control, "Image")) {
            CHECK(child == nullptr, name + ": an image box is drawn on the screen, no window of its own");
            continue;
        }
        CHECK(child && GetParent(child) == hwnd, name + ": a child of the screen");
        if (!child) continue;
        const test_support::ExpectedControl& want = expected.control(control);
        ++windowsFound;

        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        CHECK(r.left == want.rect.x && r.top == want.rect.y && r.right - r.left == want.rect.width &&
                  r.bottom - r.top == want.rect.height,
              name + ": place and size");
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        CHECK(win32_platform::widen(want.caption) == text, name + ": caption");

        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (startsWith(control, "Command")) {
            CHECK(lstrcmpiW(kind, L"Button") == 0 && (style & 0xF) == BS_PUSHBUTTON, name + ": a push button");
        } else if (startsWith(control, "Option")) {
            CHECK(lstrcmpiW(kind, L"Button") == 0 && (style & 0xF) == BS_AUTORADIOBUTTON, name + ": an option button");
        } else {
            CHECK(lstrcmpiW(kind, L"Static") == 0 && (style & 0x1F) == SS_LEFT && (style & SS_NOPREFIX),
                  name + ": a left-aligned, wrapping label");
            CHECK(!(style & WS_TABSTOP), name + ": a label takes no focus");
        }

        if (want.fontPixels) {
            // Screen 6's captions: "MS Sans Serif" of regular weight and character set 0, light grey
            // (the button face) on black. Where the system has no such face, the program's one stand-in.
            LOGFONTW font{};
            GetObjectW(HFONT(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof font, &font);
            CHECK_EQ(font.lfHeight, LONG(-want.fontPixels), name + ": em height at 96 dots per inch");
            CHECK(lstrcmpW(font.lfFaceName, L"MS Sans Serif") == 0 || lstrcmpW(font.lfFaceName, L"Liberation Sans") == 0,
                  name + ": font face");
            CHECK_EQ(int(font.lfCharSet), 0, name + ": character set");
            CHECK_EQ(font.lfWeight, LONG(FW_NORMAL), name + ": font weight");

            HDC dc = CreateCompatibleDC(nullptr);
            const UINT message = startsWith(control, "Command") ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
            auto brush = HBRUSH(SendMessageW(hwnd, message, WPARAM(dc), LPARAM(child)));
            CHECK_EQ(unsigned(GetTextColor(dc)), unsigned(GetSysColor(COLOR_BTNFACE)), name + ": text colour");
            LOGBRUSH logBrush{};
            CHECK(brush && GetObjectW(brush, sizeof logBrush, &logBrush), name + ": an opaque background brush");
            CHECK_EQ(unsigned(logBrush.lbColor), unsigned(RGB(0, 0, 0)), name + ": background colour");
            CHECK_EQ(unsigned(GetBkColor(dc)), unsigned(RGB(0, 0, 0)), name + ": text background colour");
            CHECK_EQ(GetBkMode(dc), OPAQUE, name + ": opaque");
            DeleteDC(dc);
        } else {
            CHECK(SendMessageW(child, WM_GETFONT, 0, 0) != 0, name + ": the system's control font");
        }
    }
    CHECK_EQ(windowsFound, expected.controls.size(), screenName + ": every control is a window");

    // The option buttons are one group, in which the arrow keys go round.
    std::vector<HWND> options;
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        if (screen.controls[i].type == forms::ControlType::OptionButton) options.push_back(window.control(i));
    }
    if (options.size() == 2) {
        CHECK(GetNextDlgGroupItem(hwnd, options[0], FALSE) == options[1], screenName + ": the next in the group");
        CHECK(GetNextDlgGroupItem(hwnd, options[1], FALSE) == options[0], screenName + ": the group goes round");
    }

    HWND focus = GetFocus();
    std::string focused = "nothing";
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        if (focus && window.control(i) == focus) focused = controlName(screen.controls[i]);
    }
    CHECK(focused == expected.focus, screenName + ": the focus is on " + focused + ", not " + expected.focus);
}

}  // namespace

int main() {
    checkTheMovesMoveAnOrdinaryWindow();

    const forms::ScreenDescription* descriptions[] = {&screens::Form1Description, &screens::Form2Description,
                                                      &screens::Form3Description, &screens::Form4Description,
                                                      &screens::Form5Description, &screens::Form6Description};
    win32_platform::Win32WindowSystem system;
    // The windows stay until the process ends: without a window manager Wine
    // waits about 2 s for each window hidden or destroyed. Each new one comes
    // to the front above those before it.
    std::vector<std::unique_ptr<forms::ScreenWindow>> windows;
    std::vector<std::unique_ptr<RecordingEvents>> events;
    for (int number = 1; number <= 6; ++number) {
        const test_support::ExpectedScreen& expected = test_support::expectedScreen(number);
        const forms::ScreenDescription& screen = *descriptions[number - 1];
        const std::string name = expected.name;
        std::printf("screen: %s\n", expected.name);
        std::fflush(stdout);
        events.push_back(std::make_unique<RecordingEvents>());
        windows.push_back(system.buildWindow(screen, *events.back()));
        CHECK(windows.back() != nullptr, name + ": built");
        if (!windows.back()) continue;
        auto& real = static_cast<win32_platform::Win32ScreenWindow&>(*windows.back());
        CHECK(!IsWindowVisible(real.hwnd()), name + ": built invisible");
        CHECK(real.show(), name + ": shown");
        pumpMessages(300);
        checkControls(expected, screen, real);
        checkFrame(expected, real.hwnd());
        CHECK(events.back()->clicks == 0 && events.back()->closes == 0, name + ": nothing pressed or closed");
    }
    std::printf("%d failure(s)\n", win32_tests::failures());
    std::fflush(stdout);
    // Ends the process without destroying the windows one by one.
    TerminateProcess(GetCurrentProcess(), win32_tests::failures() == 0 ? 0 : 1);
    return 1;
}
