/*
 * Defines the six program-wide screen references, all starting null, and one class record per
 * screen. Each record joins the screen's description, the address of its reference, an interface
 * identifier and its Click bindings. Project points the run time at Form1Class as the start-up
 * screen and lists all six records.
 */
#include "screens/project.h"

#include "screens/descriptions.h"
#include "screens/handlers.h"

namespace screens {

using forms::ClassRecord;
using forms::Form;

// Stays null until the screen's instance is created; for Form2 to Form6, vbaNew2 does this in the
// previous screen's Click.
Form* Form1 = nullptr;
Form* Form2 = nullptr;
Form* Form3 = nullptr;
Form* Form4 = nullptr;
Form* Form5 = nullptr;
Form* Form6 = nullptr;

// The binding's name must match the button name Command1 in the description. The second field must
// be this screen's own reference, the same variable the previous screen's handler passes to
// vbaNew2.
const ClassRecord Form1Class{&Form1Description, &Form1,
                             {0x32, 0xce, 0xa6, 0x3b, 0x5e, 0xa8, 0x4c, 0xc9, 0xa0, 0x62, 0x47, 0xb5, 0xa8, 0x3a, 0xf5, 0x2e},
                             {{"Command1", &Form1_Command1_Click}}};
const ClassRecord Form2Class{&Form2Description, &Form2,
                             {0xf2, 0x0e, 0xb6, 0x3a, 0x18, 0x97, 0x47, 0x1b, 0xa8, 0x7a, 0x7c, 0xa4, 0xf2, 0x0d, 0x91, 0x6b},
                             {{"Command1", &Form2_Command1_Click}}};
const ClassRecord Form3Class{&Form3Description, &Form3,
                             {0xd6, 0xaa, 0xdd, 0xd3, 0x5a, 0x3d, 0x43, 0xf1, 0xbf, 0x3e, 0xca, 0x2e, 0x73, 0xaf, 0x30, 0x55},
                             {{"Command1", &Form3_Command1_Click}}};
const ClassRecord Form4Class{&Form4Description, &Form4,
                             {0x37, 0xd9, 0x95, 0xa7, 0x5f, 0xa9, 0x4d, 0x4a, 0x8a, 0x31, 0x94, 0x28, 0xd6, 0xaa, 0x1b, 0x33},
                             {{"Command1", &Form4_Command1_Click}}};
const ClassRecord Form5Class{&Form5Description, &Form5,
                             {0xb9, 0x5f, 0xb6, 0x6d, 0x9a, 0x8f, 0x46, 0x8a, 0x8c, 0x2f, 0x6b, 0x8c, 0x17, 0x23, 0x8a, 0x4f},
                             {{"Command1", &Form5_Command1_Click}}};
// The last screen: its choices "Yes" and "No" are bound to no code.
const ClassRecord Form6Class{&Form6Description, &Form6,
                             {0x5f, 0xb1, 0xd6, 0xaa, 0x9a, 0xe8, 0x41, 0x69, 0x8f, 0x11, 0xc3, 0x70, 0x2f, 0x49, 0x62, 0xe7},
                             {}};

// The title heads the run-time error report.
const forms::ProjectHeader Project{"Zorvandel", &Form1Class,
                                   {&Form1Class, &Form2Class, &Form3Class, &Form4Class, &Form5Class, &Form6Class}};

}  // namespace screens
