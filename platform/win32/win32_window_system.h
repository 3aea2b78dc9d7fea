#pragma once
// The window system on the Win32 API (user32, gdi32, kernel32).
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/window_system.h"

namespace win32_platform {

// One screen's top-level window. Its window procedure lives in the .cpp; this
// object owns the window and every GDI object that the window uses.
class Win32ScreenWindow : public forms::ScreenWindow {
public:
    Win32ScreenWindow(const forms::ScreenDescription& screen, forms::WindowEvents& events);
    ~Win32ScreenWindow() override;
    Win32ScreenWindow(const Win32ScreenWindow&) = delete;
    Win32ScreenWindow& operator=(const Win32ScreenWindow&) = delete;

    bool show() override;
    bool hide() override;

    // False when the window, a picture or a control could not be made.
    bool built() const { return built_; }
    HWND hwnd() const { return hwnd_; }
    // The child window of a control, by its index in the description; null
    // for image boxes, which are drawn on the screen itself.
    HWND control(std::size_t index) const { return index < controls_.size() ? controls_[index] : nullptr; }

    // Whether a message is a press of the button that comes too soon after
    // the screen appeared, and so is dropped.
    bool refusesPress(const MSG& msg) const;

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct PlacedPicture {
        POINT topLeft;
        HBITMAP bitmap;
        SIZE size;
    };
    struct ControlColours {
        HWND hwnd;
        COLORREF back, fore;
        bool hasBack, hasFore;
        HBRUSH brush;
    };

    bool create(const forms::ScreenDescription& screen);
    bool addPicture(const char* id, POINT topLeft);
    bool addControls(const forms::ScreenDescription& screen);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    const ControlColours* coloursOf(HWND child) const;
    HWND focusedPushButton() const;
    bool isPushButton(HWND child) const;
    void restoreFrame(bool mapAgain);

    const forms::ScreenDescription& screen_;
    forms::WindowEvents& events_;
    HWND hwnd_ = nullptr;
    bool built_ = false;
    COLORREF background_ = 0;
    std::vector<PlacedPicture> pictures_;  // the screen's own picture, then image boxes
    std::vector<HWND> controls_;           // by description index
    std::vector<ControlColours> colours_;
    std::vector<HFONT> fonts_;
    HWND savedFocus_ = nullptr;  // the control that gets the focus when the window is activated
    RECT frame_{};               // the window's place and size as built
    bool shown_ = false;
    DWORD shownAt_ = 0;          // tick count when the screen appeared
};

class Win32WindowSystem : public forms::WindowSystem {
public:
    Win32WindowSystem();

    std::unique_ptr<forms::ScreenWindow> buildWindow(const forms::ScreenDescription& screen,
                                                     forms::WindowEvents& events) override;
    // A modal message box; virtual so that a test can record the report instead.
    void reportRuntimeError(const std::string& title, const std::string& message) override;
    int runMessageLoop() override;
    void quit(int exitCode) override;
};

// UTF-8 to UTF-16, for every text that the descriptions hold.
std::wstring widen(const char* text);

}  // namespace win32_platform
