/*
 * Runs a private Xvfb server, and optionally openbox, as child processes and drives them through
 * one Xlib connection. It finds managed windows by their WM_STATE property and title, reads window
 * properties, records the order in which window frames are mapped and unmapped, and fakes pointer
 * and keyboard input through XTest. ChildProcess forks and execs a program with a merged
 * environment and redirected stdio, and kills its whole process group on destruction unless its
 * exit was already collected. XSession owns the server and window manager processes and the
 * display connection. Its queries sync with the server first, or go through waitUntil, which syncs
 * and drains pending events before every check.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

// Declared so that the child can point it at the built environment before execvp, which hands
// environ to the new program.
extern char** environ;

namespace e2e {
namespace {

// Turns a waitpid status into one number: the exit code, or 128 plus the signal number for a
// killed child (SIGKILL gives 137), and -1 for anything else.
int decodeStatus(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

// With False the atom is created if the server does not know it yet, so a lookup by name always
// yields an atom.
Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Server errors (a window that went away between two requests) are expected
// while windows come and go.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// All allocation happens before fork, so the child only has to redirect descriptors, swap environ
// and exec.
ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::string& logFile) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    // Each extra "NAME=value" first removes every inherited entry starting with "NAME=" and is
    // then appended, so the extra wins. For example, an inherited DISPLAY=:0 and an extra
    // DISPLAY=:5 leave only DISPLAY=:5. The key keeps the '=', so NAME does not also remove NAMEX.
    for (const std::string& extra : env) {
        const std::string key = extra.substr(0, extra.find('=') + 1);
        environment.erase(std::remove_if(environment.begin(), environment.end(),
                                         [&](const std::string& e) { return e.rfind(key, 0) == 0; }),
                          environment.end());
        environment.push_back(extra);
    }
    // Both arrays end in nullptr as execvp and environ require. Their pointers refer into argv and
    // environment, which the child's copy of memory keeps until exec.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // A process group of its own lets the destructor's kill(-pid) also reach anything this
        // program starts.
        setpgid(0, 0);
        // Output is appended to the log file; if it cannot be opened, the inherited stdout and
        // stderr stay.
        const int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // Stdin comes from /dev/null, so the child never reads the test's own input.
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        environ = envp.data();
        execvp(args[0], args.data());
        // Reached only when execvp returns, that is when the program could not be started; 127 is
        // the exit code shells use for that.
        _exit(127);
    }
}

// Only a child whose status was never collected is killed: first its group, then the pid itself in
// case setpgid had not run yet. The blocking waitpid reaps it so that no zombie is left.
ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
    }
}

// Polls with WNOHANG every 20 ms until the child is reaped or the deadline passes; a zero timeout
// makes one check. Once status_ is set, later calls return it without calling waitpid, since a
// reaped pid cannot be waited for again.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        const pid_t r = waitpid(pid_, &raw, WNOHANG);
        if (r == pid_) {
            status_ = decodeStatus(raw);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(20ms);
    }
    return status_;
}

// Makes one non-blocking check, which also reaps the child if it has exited.
bool ChildProcess::running() { return !waitForExit(0ms).has_value(); }

XSession::XSession(bool windowManager, int width, int height) {
    // Installed before any connection is opened: Xlib's default handler ends the process on an
    // error.
    XSetErrorHandler(ignoreXErrors);
    char runtimeDir[] = "/tmp/zorvandel-runtime-XXXXXX";  // mkdtemp makes it 0700
    if (!mkdtemp(runtimeDir)) throw std::runtime_error("cannot make a runtime directory");
    runtimeDir_ = runtimeDir;
    // Xvfb picks a free display itself and writes its number to the pipe.
    int fds[2];
    // With -displayfd, Xvfb picks a free display and writes its number, ended by a newline, to the
    // given descriptor.
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    {
        // The child inherits the write end; keep it open across exec.
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                 screen, "-nolisten", "tcp", "-noreset"});
    }
    // Closing our copy of the write end means that a server dying before it writes gives EOF on
    // the read instead of a hang.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    // For example, Xvfb writing "3\n" gives the display name ":3".
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) throw std::runtime_error("cannot open display " + name_);

    if (windowManager) {
        // openbox gets this session's DISPLAY and XDG_RUNTIME_DIR in place of the inherited ones.
        windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"}, environment());
        const Window root = DefaultRootWindow(display_);
        // The root window's _NET_SUPPORTING_WM_CHECK property of type WINDOW turning non-empty is
        // taken as openbox being up; this is polled for up to 15 s.
        const bool up = waitUntil([&] { return !cardinals(root, "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty(); }, 15s);
        if (!up) throw std::runtime_error("openbox did not start");
        // openbox names its check window before it has finished starting; a
        // window mapped in between can go unmanaged.
        std::this_thread::sleep_for(300ms);
    }
}

// The connection is closed while the server still runs; the window manager is killed before the
// server, and the runtime directory goes last. The error_code overload keeps remove_all from
// throwing inside the destructor.
XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
    windowManager_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir_, ignored);
}

std::vector<std::string> XSession::environment() const {
    return {"DISPLAY=" + name_, "XDG_RUNTIME_DIR=" + runtimeDir_};
}

// Each round syncs so that all earlier requests have taken effect, then drains events (recording
// map events if asked), then tests the condition. The condition is tested at least once even with
// a zero timeout, with 10 ms between rounds.
bool XSession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        XSync(display_, False);
        pumpEvents();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
}

// Depth-first walk from the root. A child with a WM_STATE property of any type counts as a client,
// and its subtree is not searched. Other children are searched, which reaches clients that the
// window manager put inside frames. A window that vanishes mid-walk simply fails its queries and
// is skipped.
std::vector<Window> XSession::clientWindows(bool viewableOnly) {
    std::vector<Window> found;
    const Atom wmState = atom(display_, "WM_STATE");
    std::function<void(Window)> walk = [&](Window w) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            // Two items are enough, because only the property's existence is used.
            const bool hasState = XGetWindowProperty(display_, children[i], wmState, 0, 2, False, AnyPropertyType,
                                                     &type, &format, &items, &after, &data) == Success &&
                                  type != None;
            if (data) XFree(data);
            if (hasState) {
                if (!viewableOnly || isViewable(children[i])) found.push_back(children[i]);
            } else {
                walk(children[i]);
            }
        }
        if (children) XFree(children);
    };
    walk(DefaultRootWindow(display_));
    return found;
}

// Titles must match exactly.
std::vector<Window> XSession::findWindows(const std::string& wanted, bool viewableOnly) {
    std::vector<Window> found;
    for (Window w : clientWindows(viewableOnly)) {
        if (title(w) == wanted) found.push_back(w);
    }
    return found;
}

// A poll succeeds only when exactly one window has the title and it differs from previous. While
// an old and a new window with the same title are both viewable, the count is two and the poll
// fails. Passing previous as 0 skips the wait for the old window to go.
Window XSession::waitForNextWindow(const std::string& wanted, Window previous, std::chrono::milliseconds timeout) {
    Window found = 0;
    waitUntil(
        [&] {
            const auto windows = findWindows(wanted);
            found = windows.size() == 1 && windows[0] != previous ? windows[0] : 0;
            return found && (!previous || !isViewable(previous));
        },
        timeout);
    return found;
}

// Prefers _NET_WM_NAME of type UTF8_STRING, reading up to 1024 longs (4096 bytes); for this 8-bit
// format, items counts bytes. Otherwise the title falls back to WM_NAME, and is empty if neither
// property is there.
std::string XSession::title(Window window) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window, atom(display_, "_NET_WM_NAME"), 0, 1024, False,
                           atom(display_, "UTF8_STRING"), &type, &format, &items, &after, &data) == Success &&
        data) {
        text.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
        return text;
    }
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

// Viewable means the window and all its ancestors are mapped; a failed query, as for a vanished
// window, gives false.
bool XSession::isViewable(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

// The client's origin is translated into root coordinates, so frame decorations and offsets are
// included. Zero-initialised attributes give a zero size if the query fails.
Rect XSession::clientRect(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Climbs parents until reaching the one whose parent is the root. A window placed directly on the
// root is its own frame, and a failed query gives 0.
Window XSession::frameOf(Window client) {
    const Window rootWindow = DefaultRootWindow(display_);
    Window current = client;
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, current, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == rootWindow) return current;
        current = parent;
    }
}

// Reads a list of atoms, such as _NET_WM_STATE, as names; an atom without a name becomes an empty
// string.
std::vector<std::string> XSession::atomNames(Window window, const char* property) {
    std::vector<std::string> names;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, atom(display_, property), 0, 1024, False, XA_ATOM, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) {
            char* name = XGetAtomName(display_, atoms[i]);
            names.emplace_back(name ? name : "");
            if (name) XFree(name);
        }
        XFree(data);
    }
    return names;
}

// A null typeName accepts any property type. Only 32-bit format data is kept, up to 65536 items;
// anything else gives an empty list.
std::vector<long> XSession::cardinals(Window window, const char* property, const char* typeName) {
    std::vector<long> values;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    const Atom wanted = typeName ? atom(display_, typeName) : AnyPropertyType;
    if (XGetWindowProperty(display_, window, atom(display_, property), 0, 1 << 16, False, wanted, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        const auto* longs = reinterpret_cast<long*>(data);  // Xlib hands 32-bit items out as longs
        if (format == 32) values.assign(longs, longs + items);
        XFree(data);
    }
    return values;
}

// Climbs from the focus window towards the root for each client and returns the first client that
// is the focus window or one of its ancestors. A focus of None (0) stops the climb at once.
Window XSession::focusedWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    for (Window w : clientWindows()) {
        // Qt gives the focus to the client window itself or to a child of it.
        Window current = focus;
        while (current && current != DefaultRootWindow(display_)) {
            if (current == w) return w;
            Window root, parent, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, current, &root, &parent, &children, &count)) break;
            if (children) XFree(children);
            current = parent;
        }
    }
    return 0;
}

// SubstructureNotify on the root reports map and unmap of root children, which are the frames.
// Sync and pump pull in everything already queued, and the clear then drops it, so only later
// changes are kept.
void XSession::recordMapOrder() {
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    recording_ = true;
    pumpEvents();
    mapEvents_.clear();
}

// Events drained while not recording are discarded. Only events reported on the root, that is for
// its direct children, are kept. Override-redirect maps such as menus are left out, but their
// unmaps are not.
void XSession::pumpEvents() {
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (!recording_) continue;
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display_) &&
            !event.xmap.override_redirect) {
            mapEvents_.push_back({true, event.xmap.window});
        } else if (event.type == UnmapNotify && event.xunmap.event == DefaultRootWindow(display_)) {
            mapEvents_.push_back({false, event.xunmap.window});
        }
    }
}

// Only the first match of each kind counts, and -1 stays where there is none. For example, [map A,
// unmap B, map A] with A mapped and B unmapped gives mapped 0 and unmapped 1.
MapOrder findMapOrder(const std::vector<MapEvent>& events, Window mappedFrame, Window unmappedFrame) {
    MapOrder order;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (order.mapped < 0 && events[i].mapped && events[i].frame == mappedFrame) order.mapped = long(i);
        if (order.unmapped < 0 && !events[i].mapped && events[i].frame == unmappedFrame) order.unmapped = long(i);
    }
    return order;
}

// Sync and pump first, so every event caused by earlier requests is included. The swap leaves
// mapEvents_ empty for the next batch while recording goes on.
std::vector<MapEvent> XSession::takeMapEvents() {
    XSync(display_, False);
    pumpEvents();
    std::vector<MapEvent> events;
    events.swap(mapEvents_);
    return events;
}

// Screen -1 means the current screen. The sync makes the move reach the server before any
// following event.
void XSession::movePointer(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

// Pauses of 30 ms separate the move, the press and the release.
void XSession::click(int x, int y, unsigned button) {
    movePointer(x, y);
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

// Each press is held for 10 ms. The gap runs from the first release to the second press.
void XSession::doubleClick(int x, int y, std::chrono::milliseconds gap) {
    movePointer(x, y);
    std::this_thread::sleep_for(30ms);
    for (int i = 0; i < 2; ++i) {
        if (i == 1) std::this_thread::sleep_for(gap);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(10ms);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }
}

// The area is in client pixels, and integer halves give its middle. For example, a client at (100,
// 50) and an area (10, 20, 30, 40) click at (125, 90).
void XSession::clickInClient(Window window, const Rect& area) {
    const Rect client = clientRect(window);
    click(client.x + area.x + area.width / 2, client.y + area.y + area.height / 2);
}

// Modifiers are pressed in order and released in reverse. The pointer moves in 10 steps, 20 ms
// apart, by integer division, and the last step lands exactly on the target. For example, going
// from x 0 to x 15, step 1 gives 1 and step 5 gives 7.
void XSession::drag(int fromX, int fromY, int toX, int toY, const std::vector<const char*>& modifiers) {
    auto code = [&](const char* name) { return XKeysymToKeycode(display_, XStringToKeysym(name)); };
    movePointer(fromX, fromY);
    for (const char* m : modifiers) XTestFakeKeyEvent(display_, code(m), True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step) {
        std::this_thread::sleep_for(20ms);
        movePointer(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) XTestFakeKeyEvent(display_, code(*m), False, CurrentTime);
    XSync(display_, False);
}

// The keysym name is looked up once, and its keycode is used for both presses.
void XSession::doubleKey(const char* keysym, std::chrono::milliseconds gap) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    for (int i = 0; i < 2; ++i) {
        if (i == 1) std::this_thread::sleep_for(gap);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(10ms);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
    }
}

// Modifiers go down in order before the key and come up in reverse after it; the key is held for
// 30 ms.
void XSession::key(const char* keysym, const std::vector<const char*>& modifiers) {
    auto code = [&](const char* name) { return XKeysymToKeycode(display_, XStringToKeysym(name)); };
    for (const char* m : modifiers) XTestFakeKeyEvent(display_, code(m), True, CurrentTime);
    XTestFakeKeyEvent(display_, code(keysym), True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(30ms);
    XTestFakeKeyEvent(display_, code(keysym), False, CurrentTime);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) XTestFakeKeyEvent(display_, code(*m), False, CurrentTime);
    XSync(display_, False);
}

// Creates the atom if the server does not have it yet.
long XSession::atomOf(const char* name) { return long(atom(display_, name)); }

// With an empty event mask, the server delivers the event to the client that created the window.
// The data holds the WM_DELETE_WINDOW atom and the time.
void XSession::sendCloseRequest(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display_, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(atom(display_, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

// The message names the window it concerns but is sent to the root with SubstructureRedirect and
// SubstructureNotify masks, which is how the window manager receives client requests. At most five
// longs are sent; missing ones stay zero.
void XSession::sendToRoot(Window window, const char* messageType, const std::vector<long>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display_, messageType);
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(display_, False);
}

// Reads the root window as a ZPixmap, masking each pixel to its low 24 bits; the pixel at (x, y)
// lands at index y * width + x. A failed XGetImage gives an empty vector.
std::vector<uint32_t> XSession::grab(const Rect& area) {
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y, unsigned(area.width),
                              unsigned(area.height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xffffffu);
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace e2e
