#include "platform/win32/win32_window_system.h"

#include <algorithm>
#include <cwctype>

#include "runtime/layout.h"

namespace win32_platform {
namespace {

constexpr wchar_t kScreenClass[] = L"ZorvandelScreen";
// Control ids start above IDOK and IDCANCEL, so that the dialog keys Enter and
// Esc, which send those ids when no button takes them, press nothing of ours.
constexpr int kFirstControlId = 100;

constexpr DWORD kScreenExStyle = 0;
// Posted to a screen whose frame the window manager changed.
constexpr UINT kRestoreFrameMessage = WM_APP + 1;

bool isSizable(const forms::ScreenDescription& screen) { return screen.borderStyle == 2 || screen.borderStyle == 5; }

// Under Wine with an X window manager, Wine tells a program that the window
// manager iconified (or shaded) its window only when the window has a
// minimize box; the window manager draws the frame there, whatever the style.
bool runsUnderXWindowManager() {
    static const bool managed = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return false;
        // Inside Wine's own desktop (explorer /desktop=NAME) Wine draws the frames itself.
        wchar_t name[64] = L"";
        GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, nullptr);
        return lstrcmpiW(name, L"Default") == 0;
    }();
    return managed;
}

// The frame that the description stores: a fixed single border with caption
// and system menu, minimize and maximize boxes where it asks for them.
DWORD screenStyle(const forms::ScreenDescription& screen) {
    if (screen.borderStyle == 0) return WS_POPUP | WS_CLIPCHILDREN;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (isSizable(screen)) style |= WS_THICKFRAME;
    if (screen.minButton || runsUnderXWindowManager()) style |= WS_MINIMIZEBOX;
    if (screen.maxButton) style |= WS_MAXIMIZEBOX;
    return style;
}

// The commands of the system menu and of WM_SYSCOMMAND that the frame offers.
bool offers(const forms::ScreenDescription& screen, UINT command) {
    switch (command) {
        case SC_CLOSE: return true;
        case SC_MOVE: return screen.moveable;
        case SC_SIZE: return isSizable(screen);
        case SC_MINIMIZE: return screen.minButton;
        case SC_MAXIMIZE: return screen.maxButton;
        case SC_RESTORE: return screen.minButton || screen.maxButton;
        default: return false;
    }
}

HINSTANCE module() { return GetModuleHandleW(nullptr); }

// Resource names are the ids in capitals with "_" for "-", which a resource
// script's names can't hold.
std::wstring resourceName(const char* id) {
    std::wstring name = widen(id);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](wchar_t c) { return c == L'-' ? L'_' : wchar_t(std::towupper(c)); });
    return name;
}

COLORREF resolveColour(forms::Colour colour) {
    if (colour.isSystemColour()) return GetSysColor(colour.systemColourIndex());
    return RGB(colour.red(), colour.green(), colour.blue());
}

HFONT fontNamed(const forms::FontDescription& font, const wchar_t* face) {
    return CreateFontW(-font.pixelSize(), 0, 0, 0, font.weight, font.italic, font.underline, font.strikeout,
                       DWORD(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face);
}

// Whether the system gave the face asked for, rather than a stand-in.
bool hasFace(HFONT font, const wchar_t* face) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t used[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, used);
    SelectObject(dc, old);
    DeleteDC(dc);
    return lstrcmpiW(used, face) == 0;
}

// The face that stands in for a stored one the system lacks ("MS Sans Serif"
// under Wine): named here, so that the captions keep the same widths whatever
// the locale would pick.
constexpr wchar_t kStandInFace[] = L"Liberation Sans";

HFONT createFont(const forms::FontDescription& font) {
    const std::wstring face = widen(font.name);
    HFONT stored = fontNamed(font, face.c_str());
    if (!stored || hasFace(stored, face.c_str())) return stored;
    HFONT standIn = fontNamed(font, kStandInFace);
    if (!standIn || !hasFace(standIn, kStandInFace)) {
        if (standIn) DeleteObject(standIn);
        return stored;
    }
    DeleteObject(stored);
    return standIn;
}

// The font of controls that store none: the system's dialog and message font.
HFONT defaultControlFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }
    return nullptr;
}

bool registerScreenClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Win32ScreenWindow::windowProc;
    windowClass.hInstance = module();
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kScreenClass;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool isScreenWindow(HWND hwnd) {
    wchar_t name[64];
    return hwnd && GetClassNameW(hwnd, name, 64) && lstrcmpW(name, kScreenClass) == 0;
}

}  // namespace

std::wstring widen(const char* text) {
    if (!text || !*text) return std::wstring();
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(std::size_t(std::max(length, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(std::size_t(std::max(length - 1, 0)));
    return wide;
}

Win32ScreenWindow::Win32ScreenWindow(const forms::ScreenDescription& screen, forms::WindowEvents& events)
    : screen_(screen), events_(events) {
    built_ = create(screen);
}

Win32ScreenWindow::~Win32ScreenWindow() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);  // no more events once the run time lets go
        DestroyWindow(hwnd_);
    }
    for (const PlacedPicture& picture : pictures_) DeleteObject(picture.bitmap);
    for (const ControlColours& colours : colours_) {
        if (colours.brush) DeleteObject(colours.brush);
    }
    for (HFONT font : fonts_) DeleteObject(font);
}

bool Win32ScreenWindow::create(const forms::ScreenDescription& screen) {
    if (!registerScreenClass()) return false;
    background_ = screen.backColor ? resolveColour(*screen.backColor) : GetSysColor(COLOR_BTNFACE);

    // The outer rectangle is the client rectangle plus whatever frame this
    // system draws; manual placement puts the client area at the client place.
    const forms::PixelRect client = forms::clientRect(screen);
    RECT outer{client.x, client.y, client.x + client.width, client.y + client.height};
    const DWORD style = screenStyle(screen);
    AdjustWindowRectEx(&outer, style, FALSE, kScreenExStyle);
    const bool manual = forms::usesManualPlacement(screen);
    const std::wstring caption = widen(screen.caption);
    hwnd_ = CreateWindowExW(kScreenExStyle, kScreenClass, caption.c_str(), style,
                            manual ? outer.left : CW_USEDEFAULT, manual ? outer.top : CW_USEDEFAULT,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, module(), this);
    if (!hwnd_) return false;

    // Should the frame differ from what AdjustWindowRectEx said, correct the
    // outer size so that the client size is exact.
    RECT actual;
    GetClientRect(hwnd_, &actual);
    if (actual.right != client.width || actual.bottom != client.height) {
        RECT window;
        GetWindowRect(hwnd_, &window);
        SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + client.width - actual.right,
                     window.bottom - window.top + client.height - actual.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The system menu holds what the frame offers, and no separator.
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
        for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
            if (!offers(screen, GetMenuItemID(menu, i))) RemoveMenu(menu, UINT(i), MF_BYPOSITION);
        }
    }
    GetWindowRect(hwnd_, &frame_);

    if (screen.icon) {
        const std::wstring name = resourceName(screen.icon);
        auto big = HICON(LoadImageW(module(), name.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                    GetSystemMetrics(SM_CYICON), LR_SHARED));
        auto small = HICON(LoadImageW(module(), name.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        if (!big || !small) return false;
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, LPARAM(big));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, LPARAM(small));
    }

    if (screen.picture && !addPicture(screen.picture, POINT{0, 0})) return false;
    return addControls(screen);
}

// Pictures are bitmap resources of the executable, never files. One that is
// not built in, or can't be loaded, fails the window.
bool Win32ScreenWindow::addPicture(const char* id, POINT topLeft) {
    const std::wstring name = resourceName(id);
    auto bitmap = HBITMAP(LoadImageW(module(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    pictures_.push_back({topLeft, bitmap, SIZE{info.bmWidth, info.bmHeight}});
    return true;
}

bool Win32ScreenWindow::addControls(const forms::ScreenDescription& screen) {
    controls_.assign(screen.controls.size(), nullptr);
    HFONT defaultFont = defaultControlFont();
    if (defaultFont) fonts_.push_back(defaultFont);
    const std::vector<std::size_t> order = forms::tabOrder(screen);
    // The option button first in tab order starts the screen's one option group.
    const auto firstOption = std::find_if(order.begin(), order.end(), [&](std::size_t i) {
        return screen.controls[i].type == forms::ControlType::OptionButton;
    });

    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        const forms::ControlDescription& control = screen.controls[i];
        const forms::PixelRect rect = forms::controlRect(control);
        const wchar_t* windowClass = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        switch (control.type) {
            case forms::ControlType::CommandButton:
                style |= BS_PUSHBUTTON | WS_TABSTOP;
                break;
            case forms::ControlType::OptionButton:
                // The arrow keys move within the group, which the next label ends.
                style |= BS_AUTORADIOBUTTON | WS_TABSTOP | (firstOption != order.end() && *firstOption == i ? WS_GROUP : 0);
                break;
            case forms::ControlType::Label:
                // Left-aligned text that wraps between words and is clipped at its rectangle.
                windowClass = L"STATIC";
                style |= SS_LEFT | SS_NOPREFIX | WS_GROUP;
                break;
            case forms::ControlType::Image:
                // Image boxes are drawn on the screen's own surface, below every control.
                if (control.picture && !addPicture(control.picture, POINT{rect.x, rect.y})) return false;
                continue;
        }
        const std::wstring caption = widen(control.caption);
        HWND child = CreateWindowExW(0, windowClass, caption.c_str(), style, rect.x, rect.y, rect.width,
                                     rect.height, hwnd_, HMENU(INT_PTR(kFirstControlId + int(i))), module(),
                                     nullptr);
        if (!child) return false;
        controls_[i] = child;

        HFONT font = defaultFont;
        if (control.font) {
            font = createFont(*control.font);
            if (!font) return false;
            fonts_.push_back(font);
        }
        if (font) SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);

        if (control.backColor || control.foreColor) {
            ControlColours colours{child, 0, 0, bool(control.backColor), bool(control.foreColor), nullptr};
            if (control.backColor) {
                colours.back = resolveColour(*control.backColor);
                colours.brush = CreateSolidBrush(colours.back);
            }
            if (control.foreColor) colours.fore = resolveColour(*control.foreColor);
            colours_.push_back(colours);
        }
    }
    // Buttons lie above labels, in tab order: the order of the children is
    // the order in which Tab and the arrows visit them.
    HWND previous = HWND_TOP;
    for (std::size_t index : order) {
        SetWindowPos(controls_[index], previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = controls_[index];
    }
    if (const auto first = forms::initialFocus(screen)) savedFocus_ = controls_[*first];
    return true;
}

bool Win32ScreenWindow::show() {
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);  // the focus follows in WM_ACTIVATE
    shown_ = IsWindowVisible(hwnd_) != FALSE;
    shownAt_ = GetTickCount();
    return shown_;
}

bool Win32ScreenWindow::hide() {
    if (!hwnd_) return false;
    shown_ = false;
    ShowWindow(hwnd_, SW_HIDE);
    return IsWindowVisible(hwnd_) == FALSE;
}

// A press of the button that begins within the double-click interval after
// the screen appeared was meant for the screen before it, which stood in the
// same place; so was a key held down since then.
bool Win32ScreenWindow::refusesPress(const MSG& msg) const {
    const bool click = (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) && isPushButton(msg.hwnd);
    const bool key = msg.message == WM_KEYDOWN && (msg.wParam == VK_SPACE || msg.wParam == VK_RETURN) &&
                     focusedPushButton() != nullptr;
    if (!click && !key) return false;
    if (key && (msg.lParam & (1 << 30))) return true;  // a repeat of a key already down
    return LONG(msg.time - shownAt_) < LONG(GetDoubleClickTime());
}

bool Win32ScreenWindow::isPushButton(HWND child) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == child && screen_.controls[i].type == forms::ControlType::CommandButton) return true;
    }
    return false;
}

// Whatever the window manager did to the frame besides closing is undone: the
// window goes back to the place and size it was built with. Where the window
// manager iconified or shaded it, or made it full screen or maximized, the
// window is mapped again, which a window manager takes as a new window in the
// normal state at the place that the program asks for.
void Win32ScreenWindow::restoreFrame(bool mapAgain) {
    if (!hwnd_ || !shown_) return;
    const UINT place = SWP_NOZORDER | SWP_NOACTIVATE;
    if (mapAgain) ShowWindow(hwnd_, SW_HIDE);
    SetWindowPos(hwnd_, nullptr, frame_.left, frame_.top, frame_.right - frame_.left, frame_.bottom - frame_.top, place);
    if (mapAgain) {
        ShowWindow(hwnd_, SW_SHOW);
        SetForegroundWindow(hwnd_);
    }
}

const Win32ScreenWindow::ControlColours* Win32ScreenWindow::coloursOf(HWND child) const {
    for (const ControlColours& colours : colours_) {
        if (colours.hwnd == child) return &colours;
    }
    return nullptr;
}

HWND Win32ScreenWindow::focusedPushButton() const {
    HWND focus = GetFocus();
    return isPushButton(focus) ? focus : nullptr;
}

void Win32ScreenWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    HBRUSH brush = CreateSolidBrush(background_);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    // Unscaled, from the top-left; the client area cuts off what lies outside it.
    HDC source = CreateCompatibleDC(dc);
    for (const PlacedPicture& picture : pictures_) {
        HGDIOBJ old = SelectObject(source, picture.bitmap);
        BitBlt(dc, picture.topLeft.x, picture.topLeft.y, picture.size.cx, picture.size.cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
    }
    DeleteDC(source);
    EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK Win32ScreenWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32ScreenWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
    }
    auto* self = reinterpret_cast<Win32ScreenWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT Win32ScreenWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT:
            paint();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // Labels and option buttons are opaque in their stored colours.
            const ControlColours* colours = coloursOf(HWND(lParam));
            if (!colours) break;
            HDC dc = HDC(wParam);
            if (colours->hasFore) SetTextColor(dc, colours->fore);
            if (colours->hasBack) {
                SetBkMode(dc, OPAQUE);
                SetBkColor(dc, colours->back);
                return LRESULT(colours->brush);
            }
            break;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const std::size_t index = std::size_t(id - kFirstControlId);
            if (HIWORD(wParam) == BN_CLICKED && id >= kFirstControlId && index < controls_.size() &&
                screen_.controls[index].type == forms::ControlType::CommandButton) {
                events_.buttonClicked(index);  // the run time may destroy this window here
            }
            return 0;
        }
        case DM_GETDEFID:
            // Enter presses the focused push button; with none focused, nothing.
            if (HWND button = focusedPushButton()) return MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
            return 0;
        case WM_ACTIVATE:
            // As a dialog does: keep the focused control while inactive, give it back on activation.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
            } else if (savedFocus_) {
                SetFocus(savedFocus_);
            }
            return 0;
        case WM_SETFOCUS:
            if (savedFocus_) SetFocus(savedFocus_);
            return 0;
        case WM_SYSCOMMAND: {
            // The frame offers what the description stores and no more, by mouse or keyboard.
            const UINT command = UINT(wParam & 0xFFF0);
            if (command == SC_MINIMIZE && !screen_.minButton) {
                // Under an X window manager: the window manager iconified or shaded the window.
                PostMessageW(hwnd_, kRestoreFrameMessage, TRUE, 0);
                return 0;
            }
            if (command == SC_MOVE || command == SC_SIZE || command == SC_MINIMIZE || command == SC_MAXIMIZE ||
                command == SC_RESTORE) {
                if (!offers(screen_, command)) return 0;
            }
            break;
        }
        case WM_WINDOWPOSCHANGED: {
            // Under an X window manager, Wine passes on what the window manager did.
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            const bool moved = !(pos->flags & SWP_NOMOVE) && (pos->x != frame_.left || pos->y != frame_.top);
            const bool sized = !(pos->flags & SWP_NOSIZE) &&
                               (pos->cx != frame_.right - frame_.left || pos->cy != frame_.bottom - frame_.top);
            if (shown_ && ((moved && !screen_.moveable) || (sized && !isSizable(screen_)))) {
                // Another size than its own: full screen or maximized.
                PostMessageW(hwnd_, kRestoreFrameMessage, WPARAM(sized), 0);
            }
            break;
        }
        case kRestoreFrameMessage:
            restoreFrame(wParam != 0);
            return 0;
        case WM_NCLBUTTONDOWN:
            // A press on the caption activates the screen but starts no move.
            if (wParam == HTCAPTION && !screen_.moveable) {
                SetForegroundWindow(hwnd_);
                SetActiveWindow(hwnd_);
                return 0;
            }
            break;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION) return 0;
            break;
        case WM_CLOSE:
            // The run time decides what closing means; it destroys the window itself.
            events_.closeRequested();
            return 0;
        case WM_DESTROY:
            SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
            hwnd_ = nullptr;
            return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

Win32WindowSystem::Win32WindowSystem() { SetProcessDPIAware(); }

std::unique_ptr<forms::ScreenWindow> Win32WindowSystem::buildWindow(const forms::ScreenDescription& screen,
                                                                    forms::WindowEvents& events) {
    auto window = std::make_unique<Win32ScreenWindow>(screen, events);
    if (!window->built()) return nullptr;
    return window;
}

void Win32WindowSystem::reportRuntimeError(const std::string& title, const std::string& message) {
    const std::wstring text = widen(message.c_str());
    const std::wstring caption = widen(title.c_str());
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

// Dialog-style keys in every screen: Tab, Space and Enter on the focused
// button, arrows within the option group.
int Win32WindowSystem::runMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (isScreenWindow(top)) {
            const auto* screen = reinterpret_cast<const Win32ScreenWindow*>(GetWindowLongPtrW(top, GWLP_USERDATA));
            if (screen && screen->refusesPress(msg)) continue;
            if (IsDialogMessageW(top, &msg)) continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return msg.message == WM_QUIT ? int(msg.wParam) : 1;
}

void Win32WindowSystem::quit(int exitCode) { PostQuitMessage(exitCode); }

}  // namespace win32_platform
