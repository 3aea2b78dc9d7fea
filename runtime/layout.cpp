/*
 * Turns a screen description into the pixel terms a window builder needs. Twips become pixels by
 * truncating division by 15. tabOrder's filtered and sorted index list is the one ordering, and
 * initialFocus reads its first entry.
 */
#include "runtime/layout.h"

#include <algorithm>

namespace forms {

PixelRect clientRect(const ScreenDescription& screen) {
    // Division truncates toward zero: 2820 twips becomes 188 px, and 4230 becomes 282.
    return {toPixels(screen.clientLeft), toPixels(screen.clientTop), toPixels(screen.clientWidth),
            toPixels(screen.clientHeight)};
}

bool usesManualPlacement(const ScreenDescription& screen) {
    // No stored position, or position 0, means manual placement; 3 hands the placement to the
    // window system.
    return !screen.startUpPosition || *screen.startUpPosition == 0;
}

PixelRect controlRect(const ControlDescription& control) {
    return {toPixels(control.left), toPixels(control.top), toPixels(control.width),
            toPixels(control.height)};
}

bool canTakeFocus(const ControlDescription& control) {
    return control.type == ControlType::CommandButton || control.type == ControlType::OptionButton;
}

std::vector<std::size_t> tabOrder(const ScreenDescription& screen) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        if (canTakeFocus(screen.controls[i])) order.push_back(i);
    }
    // Stable sorting keeps description order among equal tab indices, and an index of -1 sorts
    // before 0.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return screen.controls[a].tabIndex < screen.controls[b].tabIndex;
    });
    return order;
}

std::optional<std::size_t> initialFocus(const ScreenDescription& screen) {
    const auto order = tabOrder(screen);
    if (order.empty()) return std::nullopt;
    return order.front();
}

}  // namespace forms
