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

// A fixed single border with caption and system menu: no sizing border, no
// minimize or maximize box.
constexpr DWORD kScreenStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kScreenExStyle = 0;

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

HFONT createFont(const forms::FontDescription& font) {
    const std::wstring face = widen(font.name);
    return CreateFontW(-font.pixelSize(), 0, 0, 0, font.weight, font.italic, font.underline, font.strikeout,
                       DWORD(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face.c_str());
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
    AdjustWindowRectEx(&outer, kScreenStyle, FALSE, kScreenExStyle);
    const bool manual = forms::usesManualPlacement(screen);
    const std::wstring caption = widen(screen.caption);
    hwnd_ = CreateWindowExW(kScreenExStyle, kScreenClass, caption.c_str(), kScreenStyle,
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

    // Closing is the one action the frame offers: no moving, sizing,
    // minimizing or maximizing from the system menu.
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
        for (UINT command : {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
            RemoveMenu(menu, command, MF_BYCOMMAND);
        }
    }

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

// Pictures are bitmap resources of the executable, never files. A picture
// that this build doesn't carry draws nothing; one that it carries but can't
// load fails the window.
bool Win32ScreenWindow::addPicture(const char* id, POINT topLeft) {
    const std::wstring name = resourceName(id);
    if (!FindResourceW(module(), name.c_str(), RT_BITMAP)) return true;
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
    return IsWindowVisible(hwnd_) != FALSE;
}

bool Win32ScreenWindow::hide() {
    if (!hwnd_) return false;
    ShowWindow(hwnd_, SW_HIDE);
    return IsWindowVisible(hwnd_) == FALSE;
}

const Win32ScreenWindow::ControlColours* Win32ScreenWindow::coloursOf(HWND child) const {
    for (const ControlColours& colours : colours_) {
        if (colours.hwnd == child) return &colours;
    }
    return nullptr;
}

HWND Win32ScreenWindow::focusedPushButton() const {
    HWND focus = GetFocus();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == focus && screen_.controls[i].type == forms::ControlType::CommandButton) return focus;
    }
    return nullptr;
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
        case WM_SYSCOMMAND:
            // The user cannot move, size, minimize or maximize a screen, by mouse or keyboard.
            switch (wParam & 0xFFF0) {
                case SC_MOVE:
                case SC_SIZE:
                case SC_MINIMIZE:
                case SC_MAXIMIZE:
                case SC_RESTORE:
                    return 0;
            }
            break;
        case WM_NCLBUTTONDOWN:
            // A press on the caption activates the screen but starts no move.
            if (wParam == HTCAPTION) {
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
        if (isScreenWindow(top) && IsDialogMessageW(top, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return msg.message == WM_QUIT ? int(msg.wParam) : 1;
}

void Win32WindowSystem::quit(int exitCode) { PostQuitMessage(exitCode); }

}  // namespace win32_platform
