#pragma once
#include <QColor>

#include "runtime/screen_description.h"

namespace qt_platform {

// A description's colour: fixed RGB, or a system colour taken from the
// application's current palette.
QColor resolveColour(forms::Colour colour);

}  // namespace qt_platform
