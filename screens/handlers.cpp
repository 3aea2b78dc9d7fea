#include "screens/handlers.h"

#include "runtime/project.h"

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

void Form1_Command1_Click(Form& me) { advance(me, forms::Form2, forms::Form2Class); }
void Form2_Command1_Click(Form& me) { advance(me, forms::Form3, forms::Form3Class); }
void Form3_Command1_Click(Form& me) { advance(me, forms::Form4, forms::Form4Class); }
void Form4_Command1_Click(Form& me) { advance(me, forms::Form5, forms::Form5Class); }
void Form5_Command1_Click(Form& me) { advance(me, forms::Form6, forms::Form6Class); }

}  // namespace screens
