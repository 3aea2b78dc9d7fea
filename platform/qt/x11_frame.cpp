/*
 * Tells the window manager through X11 properties what frame and actions a screen's window may
 * have, and reads back or undoes what it changed. FrameRules::of turns a screen description into
 * rules; askForFrame writes them as _MOTIF_WM_HINTS on the native window;
 * placeChosenByWindowManager and isStateChange inspect raw xcb events; undoRefusedStates reads the
 * window's properties and sends removal requests. The functions that talk to the server share Qt's
 * X11 connection and one atom cache, and do nothing when the application is not on X11.
 */
#include "platform/qt/x11_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "runtime/screen_description.h"

namespace qt_platform {
namespace {

// The _MOTIF_WM_HINTS property, as window managers read it.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionResize = 1u << 1;
constexpr uint32_t kFunctionMove = 1u << 2;
constexpr uint32_t kFunctionMinimize = 1u << 3;
constexpr uint32_t kFunctionMaximize = 1u << 4;
constexpr uint32_t kFunctionClose = 1u << 5;
// Decoration bits are a separate mask from the function bits, so the same shift means a different
// thing in each field.
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationResizeHandle = 1u << 2;
constexpr uint32_t kDecorationTitle = 1u << 3;
constexpr uint32_t kDecorationMenu = 1u << 4;
constexpr uint32_t kDecorationMinimize = 1u << 5;
constexpr uint32_t kDecorationMaximize = 1u << 6;

constexpr uint32_t kIconicState = 3;           // WM_STATE
constexpr uint32_t kStateRemove = 0;           // _NET_WM_STATE request
constexpr uint32_t kSourceApplication = 1;     // a request from the window's own program
// A _NET_WM_DESKTOP value of all ones puts the window on every desktop, so such a window is never
// moved.
constexpr uint32_t kAllDesktops = 0xffffffffu;

// Null when Qt runs on a platform other than X11, which is how every caller here detects it.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Atoms are interned once: the program has one connection.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The cache is never cleared; a failed intern is not stored, so the next call for that name
    // asks the server again.
    static std::map<std::string, xcb_atom_t> known;
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    // A blocking round trip; with only_if_exists 0 the server creates the atom if it is new.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    known.emplace(name, result);
    return result;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    // Reads up to 1024 32-bit units from offset 0 of any type, without deleting the property.
    return xcb_get_property(c, 0, window, name, XCB_ATOM_ANY, 0, 1024);
}

// Waits for the reply and keeps only 32-bit data; an error or another format yields an empty
// vector. The value length is in bytes, hence the division by 4.
std::vector<uint32_t> propertyReply(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply) return values;
    if (reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// A request to the window manager, sent as pagers send theirs.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::vector<uint32_t> data) {
    // Zero-initialised, so data words not supplied stay 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (std::size_t i = 0; i < data.size() && i < 5; ++i) message.data.data32[i] = data[i];
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Sent to the root window with the substructure masks and propagate off, which is where the
    // window manager listens for such requests.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace

FrameRules FrameRules::of(const forms::ScreenDescription& screen) {
    FrameRules rules;
    // Border style 0 means no frame at all; only styles 2 and 5 give a sizable one.
    rules.hasFrame = screen.borderStyle != 0;
    rules.sizable = screen.borderStyle == 2 || screen.borderStyle == 5;
    rules.minButton = screen.minButton;
    rules.maxButton = screen.maxButton;
    rules.moveable = screen.moveable;
    return rules;
}

void askForFrame(QWidget* window, const FrameRules& rules) {
    xcb_connection_t* c = connection();
    if (!c) return;
    // Close is always allowed; decorations start empty, so a frameless screen gets none. A framed,
    // moveable, fixed-size screen with no buttons gets Close|Move and Border|Title|Menu.
    uint32_t functions = kFunctionClose;
    uint32_t decorations = 0;
    if (rules.hasFrame) decorations |= kDecorationBorder | kDecorationTitle | kDecorationMenu;
    if (rules.moveable) functions |= kFunctionMove;
    if (rules.sizable) functions |= kFunctionResize, decorations |= kDecorationResizeHandle;
    if (rules.minButton) functions |= kFunctionMinimize, decorations |= kDecorationMinimize;
    if (rules.maxButton) functions |= kFunctionMaximize, decorations |= kDecorationMaximize;
    // The remaining two words of the property are left at 0.
    const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
    const xcb_atom_t name = atom(c, "_MOTIF_WM_HINTS");
    // The property's type atom is its own name; winId() creates the native window if needed, and
    // the flush sends the change before the caller shows the window.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), name, name, 32, 5, hints);
    xcb_flush(c);
}

std::optional<QPoint> placeChosenByWindowManager(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks an event sent with SendEvent; only such a ConfigureNotify carries root
    // coordinates, while a real one is relative to the parent and is ignored.
    const bool sentByAClient = event->response_type & 0x80;  // the window manager, not the server
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY || !sentByAClient) return std::nullopt;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    return QPoint(configure->x, configure->y);  // in root coordinates
}

bool isStateChange(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The send-event bit is masked off so that synthetic and real notifications are both counted.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_atom_t watched[] = {atom(c, "WM_STATE"), atom(c, "_NET_WM_STATE"), atom(c, "_NET_WM_DESKTOP")};
    const xcb_atom_t changed = reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom;
    for (xcb_atom_t a : watched) {
        if (a == changed) return true;
    }
    return false;
}

bool undoRefusedStates(QWidget* window, const FrameRules& rules) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t netWmDesktop = atom(c, "_NET_WM_DESKTOP");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // All four asked at once: one wait for the server instead of four.
    const auto statesAsked = askProperty(c, id, netWmState);
    const auto desktopAsked = askProperty(c, id, netWmDesktop);
    const auto currentAsked = askProperty(c, root, atom(c, "_NET_CURRENT_DESKTOP"));
    const auto wmStateAsked = askProperty(c, id, atom(c, "WM_STATE"));
    const std::vector<uint32_t> states = propertyReply(c, statesAsked);
    const std::vector<uint32_t> desktop = propertyReply(c, desktopAsked);
    const std::vector<uint32_t> current = propertyReply(c, currentAsked);
    const std::vector<uint32_t> wmState = propertyReply(c, wmStateAsked);
    bool asked = false;

    std::vector<const char*> refused = {"_NET_WM_STATE_SHADED",  "_NET_WM_STATE_FULLSCREEN",
                                        "_NET_WM_STATE_ABOVE",   "_NET_WM_STATE_BELOW",
                                        "_OB_WM_STATE_UNDECORATED"};
    // Maximized states are refused only when the screen has no maximize button.
    if (!rules.maxButton) refused.insert(refused.end(), {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    for (const char* name : refused) {
        const xcb_atom_t state = atom(c, name);
        // Each listed state found in the window's list gets its own remove request.
        for (uint32_t present : states) {
            if (present != state) continue;
            sendToWindowManager(c, id, netWmState, {kStateRemove, state, 0, kSourceApplication});
            asked = true;
        }
    }

    // A window on another desktop than the one on display is out of sight.
    if (!desktop.empty() && !current.empty() && desktop[0] != kAllDesktops && desktop[0] != current[0]) {
        sendToWindowManager(c, id, netWmDesktop, {current[0], kSourceApplication});
        asked = true;
    }

    // Iconified (and not merely shaded, which the window manager also calls
    // iconic): mapping the window again makes it normal.
    if (!rules.minButton && !asked && !wmState.empty() && wmState[0] == kIconicState) {
        xcb_map_window(c, id);
        asked = true;
    }
    // Queued requests are flushed only if any were made; the result tells the caller whether to
    // wait before restoring place and size.
    if (asked) xcb_flush(c);
    return asked;
}

}  // namespace qt_platform
