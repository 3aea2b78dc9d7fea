#include "platform/qt/x11_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace qtplatform {
namespace {

// The _MOTIF_WM_HINTS property, as window managers read it.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorationBorder = 1u << 1;
constexpr uint32_t kDecorationTitle = 1u << 3;
constexpr uint32_t kDecorationMenu = 1u << 4;

}  // namespace

void restrictFrameToClose(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();

    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom) return;

    const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionClose,
                               kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
                        atom->atom, 32, 5, hints);
    xcb_flush(connection);
    free(atom);
}

}  // namespace qtplatform
