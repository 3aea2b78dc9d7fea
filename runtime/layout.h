#pragma once
// What every window system needs to know of a description in pixels: the
// client area, placement, control rectangles, tab order and first focus.
#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/screen_description.h"

namespace forms {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Client place (used by manual placement only) and client size.
PixelRect clientRect(const ScreenDescription& screen);

// Manual placement puts the client area at the client place; otherwise the
// window system chooses the place.
bool usesManualPlacement(const ScreenDescription& screen);

// A control's rectangle in client pixels; it may reach past the client area.
PixelRect controlRect(const ControlDescription& control);

// Push buttons and option buttons take the focus; labels and image boxes never do.
bool canTakeFocus(const ControlDescription& control);

// Indices into screen.controls of the controls that take the focus, by tab index.
std::vector<std::size_t> tabOrder(const ScreenDescription& screen);

// The control that has the focus when the screen opens: the first in tab order.
std::optional<std::size_t> initialFocus(const ScreenDescription& screen);

}  // namespace forms
