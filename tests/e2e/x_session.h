#pragma once
// Whole runs of the built program in a real X server: an Xvfb display with a
// window manager, driven like a user with XTest.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// A child process, killed and reaped when the object goes.
class ChildProcess {
public:
    // argv[0] is looked up in PATH; `env` entries ("NAME=value") are added to ours.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 const std::string& logFile = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status, 128 + signal if killed by one; nothing if still running after `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// One frame's map or unmap, as the window manager carried it out.
struct MapEvent {
    bool mapped = false;
    Window frame = 0;
};

// Where in a list of map events one frame was mapped and another unmapped; -1 where not.
struct MapOrder {
    long mapped = -1;
    long unmapped = -1;
};
MapOrder findMapOrder(const std::vector<MapEvent>& events, Window mappedFrame, Window unmappedFrame);

class XSession {
public:
    // Starts Xvfb on a free display and, if asked, openbox on it.
    explicit XSession(bool windowManager = true, int width = 1280, int height = 1024);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* display() const { return display_; }
    const std::string& name() const { return name_; }
    // The environment for a program that should run on this display.
    std::vector<std::string> environment() const;

    // Polls `condition` (after syncing with the server) until it holds or time runs out.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

    // Managed client windows (those with WM_STATE), optionally only the viewable ones.
    std::vector<Window> clientWindows(bool viewableOnly = true);
    std::vector<Window> findWindows(const std::string& title, bool viewableOnly = true);
    // The one viewable window with this title that is not `previous`, once
    // `previous` (if any) is no longer viewable; 0 if none came in time.
    Window waitForNextWindow(const std::string& title, Window previous, std::chrono::milliseconds timeout = 10s);

    std::string title(Window window);
    bool isViewable(Window window);
    Rect clientRect(Window window);  // in root coordinates
    Window frameOf(Window client);   // the root child that holds the client
    std::vector<std::string> atomNames(Window window, const char* property);
    std::vector<long> cardinals(Window window, const char* property, const char* type = nullptr);
    Window focusedWindow();  // the client window that has the input focus, or 0

    // Map and unmap of root children (window frames), in the server's order.
    void recordMapOrder();
    std::vector<MapEvent> takeMapEvents();

    void click(int x, int y, unsigned button = 1);
    // Two clicks of the first button at one place, `gap` from the first release to the second press.
    void doubleClick(int x, int y, std::chrono::milliseconds gap);
    // Clicks the middle of an area given in a window's client pixels.
    void clickInClient(Window window, const Rect& area);
    void movePointer(int x, int y);
    // Presses the first button at one place, moves in steps and releases at another, holding modifiers.
    void drag(int fromX, int fromY, int toX, int toY, const std::vector<const char*>& modifiers = {});
    // Presses and releases a key twice, `gap` from the first release to the second press.
    void doubleKey(const char* keysym, std::chrono::milliseconds gap);
    // Presses and releases a key by keysym name ("space", "Return", "F4"), holding modifiers ("Alt_L").
    void key(const char* keysym, const std::vector<const char*>& modifiers = {});
    long atomOf(const char* name);
    // What the window manager sends a window whose close box was pressed (WM_DELETE_WINDOW).
    void sendCloseRequest(Window window);
    // Sends a request to the window manager the way pagers and task bars do.
    void sendToRoot(Window window, const char* messageType, const std::vector<long>& data);

    // Pixels of a rectangle of the root window, 0xRRGGBB, row by row.
    std::vector<uint32_t> grab(const Rect& area);

private:
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> windowManager_;
    Display* display_ = nullptr;
    std::string name_;
    std::string runtimeDir_;  // XDG_RUNTIME_DIR of the programs run here: private, mode 0700
    std::vector<MapEvent> mapEvents_;
    bool recording_ = false;
    void pumpEvents();
};

}  // namespace e2e
