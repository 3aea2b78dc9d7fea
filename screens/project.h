#pragma once
// The program as it is handed to the forms run time: the project header, one
// class record per screen, and the program-wide reference of each screen
// instance.
#include "runtime/forms_runtime.h"

namespace screens {

// Empty until the screen's first use; filled once, then kept until the end.
extern forms::Form* Form1;
extern forms::Form* Form2;
extern forms::Form* Form3;
extern forms::Form* Form4;
extern forms::Form* Form5;
extern forms::Form* Form6;

extern const forms::ClassRecord Form1Class;
extern const forms::ClassRecord Form2Class;
extern const forms::ClassRecord Form3Class;
extern const forms::ClassRecord Form4Class;
extern const forms::ClassRecord Form5Class;
extern const forms::ClassRecord Form6Class;

// Form1 is the start-up screen.
extern const forms::ProjectHeader Project;

}  // namespace screens
