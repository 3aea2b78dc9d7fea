#pragma once
class QWidget;

namespace qtplatform {

// Tells an X11 window manager that the window may be closed, but not moved,
// resized, minimized or maximized, and that its frame has a border, a title
// and a window menu only. Does nothing on other platforms.
void restrictFrameToClose(QWidget* window);

}  // namespace qtplatform
