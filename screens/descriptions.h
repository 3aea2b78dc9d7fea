#pragma once
// The six screens of the trick, as the data their windows are built from.
#include "runtime/screen_description.h"

namespace screens {

extern const forms::ScreenDescription Form1Description;  // Start
extern const forms::ScreenDescription Form2Description;  // pick a two-digit number
extern const forms::ScreenDescription Form3Description;  // subtract the sum of its digits
extern const forms::ScreenDescription Form4Description;  // the symbol grid
extern const forms::ScreenDescription Form5Description;  // the answer symbol
extern const forms::ScreenDescription Form6Description;  // "Was This Correct?"

}  // namespace screens
