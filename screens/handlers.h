#pragma once
// The program's own code: the Click of Command1 on screens 1 to 5.
namespace forms {
class Form;
}

namespace screens {

void Form1_Command1_Click(forms::Form& me);
void Form2_Command1_Click(forms::Form& me);
void Form3_Command1_Click(forms::Form& me);
void Form4_Command1_Click(forms::Form& me);
void Form5_Command1_Click(forms::Form& me);

}  // namespace screens
