#pragma once
// The program as the run time knows it: the project header, one class record
// per screen, and the program-wide reference of each screen instance.
#include "runtime/forms_runtime.h"

namespace forms {

// Empty until the screen's first use; filled once, then kept until the end.
extern Form* Form1;
extern Form* Form2;
extern Form* Form3;
extern Form* Form4;
extern Form* Form5;
extern Form* Form6;

extern const ClassRecord Form1Class;
extern const ClassRecord Form2Class;
extern const ClassRecord Form3Class;
extern const ClassRecord Form4Class;
extern const ClassRecord Form5Class;
extern const ClassRecord Form6Class;

// Form1 is the start-up screen; one thread.
extern const ProjectHeader Project;

}  // namespace forms
