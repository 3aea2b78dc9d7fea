#include "screens/handlers.h"

#include "screens/project.h"

namespace screens {
namespace {

using forms::Form;

// The advance from a screen to the next: make sure the next screen exists,
// show it, then hide this one, so that a screen is on display at every moment.
void advance(Form& me, Form*& next, const forms::ClassRecord& nextClass) {
    if (!next) forms::vbaNew2(nextClass, &next);
    forms::HResult hr = next->Show();
    if (forms::failed(hr)) {
        forms::vbaHresultCheckObj(hr, next, nextClass.interfaceId, forms::FormOperation::Show);
    }
    hr = me.Hide();
    if (forms::failed(hr)) {
        forms::vbaHresultCheckObj(hr, &me, me.classRecord().interfaceId, forms::FormOperation::Hide);
    }
}

}  // namespace

void Form1_Command1_Click(Form& me) { advance(me, Form2, Form2Class); }
void Form2_Command1_Click(Form& me) { advance(me, Form3, Form3Class); }
void Form3_Command1_Click(Form& me) { advance(me, Form4, Form4Class); }
void Form4_Command1_Click(Form& me) { advance(me, Form5, Form5Class); }
void Form5_Command1_Click(Form& me) { advance(me, Form6, Form6Class); }

}  // namespace screens
